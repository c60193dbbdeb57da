#include "ofImage.h"

#include <FreeImage.h>
#include <uriparser/Uri.h>

#include <atomic>
#include <memory>

#include "ofBaseRenderer.h"
#include "ofLoadFailure.h"
#include "ofLog.h"
#include "ofReadFileBytes.h"
#include "ofUtils.h"

namespace {

// The first thing FreeImage says while this thread decodes a file, for the one line that reports
// the file: a broken file may make it say something for every row.
thread_local std::string* firstDecodeMessage = nullptr;

void keepFreeImageMessage(FREE_IMAGE_FORMAT, const char* message) {
    if (firstDecodeMessage && message && firstDecodeMessage->empty()) {
        *firstDecodeMessage = message;
    }
}

// Keeps FreeImage's first message in the string for as long as it lives.
class FirstMessageInto {
public:
    explicit FirstMessageInto(std::string& message) { firstDecodeMessage = &message; }
    ~FirstMessageInto() { firstDecodeMessage = nullptr; }
    FirstMessageInto(const FirstMessageInto&) = delete;
    FirstMessageInto& operator=(const FirstMessageInto&) = delete;
};

// The local file that a path names. A "file:" URI becomes its file name; a text that is no URI
// or has no scheme is a name in the data folder. Other schemes name no local file.
bool localFileOf(const std::string& path, std::string& file) {
    UriUriA uri;
    const char* errorPos = nullptr;
    if (uriParseSingleUriA(&uri, path.c_str(), &errorPos) != URI_SUCCESS) {
        file = ofToDataPath(path);
        return true;
    }
    std::unique_ptr<UriUriA, void (*)(UriUriA*)> owned(&uri, uriFreeUriMembersA);
    const std::string scheme(uri.scheme.first ? uri.scheme.first : "",
                             uri.scheme.first ? uri.scheme.afterLast - uri.scheme.first : 0);
    if (scheme.empty()) {
        file = ofToDataPath(path);
        return true;
    }
    if (scheme != "file") {
        return false;
    }
    std::string name(path.size() + 1, '\0');
    if (uriUriStringToUnixFilenameA(path.c_str(), &name[0]) != URI_SUCCESS) {
        return false;
    }
    file = name.c_str();
    return true;
}

using BitmapPtr = std::unique_ptr<FIBITMAP, void (*)(FIBITMAP*)>;
using MemoryPtr = std::unique_ptr<FIMEMORY, void (*)(FIMEMORY*)>;

// 4096 x 4096 pixels (64 MB once decoded to RGBA) is far beyond any icon or picture the program
// draws; a file that claims more is refused before its pixels are decoded.
constexpr unsigned long long maxPixels = 4096ull * 4096ull;

bool sizeIsSensible(FIBITMAP* bitmap) {
    return static_cast<unsigned long long>(FreeImage_GetWidth(bitmap)) *
               FreeImage_GetHeight(bitmap) <=
           maxPixels;
}

// Whether the header alone shows a sensible size; formats that cannot be read without their
// pixels are checked after decoding.
bool headerIsSensible(FREE_IMAGE_FORMAT format, FIMEMORY* memory) {
    if (!FreeImage_FIFSupportsNoPixels(format)) {
        return true;
    }
    BitmapPtr header(FreeImage_LoadFromMemory(format, memory, FIF_LOAD_NOPIXELS), FreeImage_Unload);
    FreeImage_SeekMemory(memory, 0, SEEK_SET);
    return header && sizeIsSensible(header.get());
}

// The file decoded to 32 bits, with the first thing FreeImage said meanwhile in firstMessage.
BitmapPtr decode(const std::string& file, std::string& firstMessage) {
    const FirstMessageInto keeping(firstMessage);
    BitmapPtr none(nullptr, FreeImage_Unload);
    std::string bytes;
    if (!ofReadFileBytes(file, bytes, ofMaxImageFileBytes)) {
        return none;
    }
    MemoryPtr memory(
        FreeImage_OpenMemory(reinterpret_cast<BYTE*>(&bytes[0]), static_cast<DWORD>(bytes.size())),
        FreeImage_CloseMemory);
    if (!memory) {
        return none;
    }
    FREE_IMAGE_FORMAT format = FreeImage_GetFileTypeFromMemory(memory.get(), 0);
    if (format == FIF_UNKNOWN) {
        format = FreeImage_GetFIFFromFilename(file.c_str());
    }
    if (format == FIF_UNKNOWN || !FreeImage_FIFSupportsReading(format)) {
        return none;
    }
    if (!headerIsSensible(format, memory.get())) {
        return none;
    }
    BitmapPtr loaded(FreeImage_LoadFromMemory(format, memory.get(), 0), FreeImage_Unload);
    if (!loaded || !sizeIsSensible(loaded.get())) {
        return none;
    }
    return BitmapPtr(FreeImage_ConvertTo32Bits(loaded.get()), FreeImage_Unload);
}

}  // namespace

ofImage::ofImage() = default;
ofImage::~ofImage() = default;

bool ofImage::load(const std::string& path) {
    static const bool messagesRouted = (FreeImage_SetOutputMessage(keepFreeImageMessage), true);
    (void)messagesRouted;

    width = height = 0;
    rgba.clear();
    rendererCache.reset();

    std::string file;
    if (!localFileOf(path, file)) {
        ofLogLoadFailure("ofImage", "load(): \"" + path + "\" names no local file");
        return false;
    }
    std::string message;
    const BitmapPtr bitmap = decode(file, message);
    if (!bitmap) {
        ofLogLoadFailure("ofImage", "load(): couldn't load image from \"" + file + "\"" +
                                        (message.empty() ? "" : ": " + message));
        return false;
    }
    if (!message.empty()) {
        ofLogWarning("ofImage") << "FreeImage: " << message;
    }
    const int w = static_cast<int>(FreeImage_GetWidth(bitmap.get()));
    const int h = static_cast<int>(FreeImage_GetHeight(bitmap.get()));
    std::vector<unsigned char> pixels(static_cast<size_t>(w) * h * 4);
    for (int row = 0; row < h; ++row) {
        // FreeImage keeps rows bottom-up.
        const BYTE* src = FreeImage_GetScanLine(bitmap.get(), h - 1 - row);
        unsigned char* dst = &pixels[static_cast<size_t>(row) * w * 4];
        for (int col = 0; col < w; ++col, src += 4, dst += 4) {
            dst[0] = src[FI_RGBA_RED];
            dst[1] = src[FI_RGBA_GREEN];
            dst[2] = src[FI_RGBA_BLUE];
            dst[3] = src[FI_RGBA_ALPHA];
        }
    }
    width = w;
    height = h;
    rgba = std::move(pixels);
    return true;
}

bool ofImage::isAllocated() const { return width > 0 && height > 0; }
float ofImage::getWidth() const { return static_cast<float>(width); }
float ofImage::getHeight() const { return static_cast<float>(height); }

void ofImage::draw(float x, float y) const { draw(x, y, getWidth(), getHeight()); }

void ofImage::draw(float x, float y, float w, float h) const {
    if (!isAllocated()) {
        // Said once: an icon is drawn in every frame of a drag, and the failed load has already
        // named the file.
        static std::atomic<bool> said{false};
        if (!said.exchange(true)) {
            ofLogWarning("ofImage") << "draw(): image not allocated";
        }
        return;
    }
    ofGetCurrentRenderer().drawImage(*this, x, y, w, h);
}

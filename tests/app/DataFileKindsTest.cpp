// Only regular files of sensible size are read. A FIFO, a device or a folder where a data file
// should be counts as a missing file, at once: the program must start as usual.
#include <FreeImage.h>
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <chrono>
#include <cstdio>
#include <filesystem>
#include <functional>
#include <iterator>
#include <thread>
#include <vector>

#include "TempFolder.h"
#include "ofImage.h"
#include "ofReadFileBytes.h"
#include "ofReplaceFile.h"
#include "ofStopRequest.h"
#include "ofTrueTypeFont.h"
#include "ofXml.h"
#include "ofxXmlSettings.h"

namespace {

namespace fs = std::filesystem;

enum class Outcome { Refused, Read, Blocked, Crashed };

// AddressSanitizer reserves terabytes of address space for its shadow memory, so a cap on the
// address space would stop every allocation of a sanitized child.
#if defined(__SANITIZE_ADDRESS__)
constexpr bool addressSpaceCanBeCapped = false;
#else
constexpr bool addressSpaceCanBeCapped = true;
#endif

// Runs the load in a child process with 512 MB of address space, so that a load that blocks or
// reads without end fails the test instead of hanging it or filling the machine's memory.
Outcome loadInChild(const std::function<bool()>& load) {
    std::fflush(nullptr);
    const pid_t child = fork();
    if (child < 0) return Outcome::Crashed;
    if (child == 0) {
        if (addressSpaceCanBeCapped) {
            const rlimit memory{512u << 20, 512u << 20};
            setrlimit(RLIMIT_AS, &memory);
        }
        try {
            _exit(load() ? 1 : 0);
        } catch (...) {
            _exit(2);
        }
    }
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(20);
    int status = 0;
    while (waitpid(child, &status, WNOHANG) == 0) {
        if (std::chrono::steady_clock::now() > deadline) {
            kill(child, SIGKILL);
            waitpid(child, &status, 0);
            return Outcome::Blocked;
        }
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
    }
    if (!WIFEXITED(status) || WEXITSTATUS(status) > 1) return Outcome::Crashed;
    return WEXITSTATUS(status) == 0 ? Outcome::Refused : Outcome::Read;
}

const char* describe(Outcome outcome) {
    switch (outcome) {
        case Outcome::Refused:
            return "refused";
        case Outcome::Read:
            return "read";
        case Outcome::Blocked:
            return "blocked";
        case Outcome::Crashed:
            break;
    }
    return "crashed";
}

struct Loader {
    const char* what;
    std::function<bool(const std::string&)> load;
};

const Loader loaders[] = {
    {"bytes",
     [](const std::string& p) {
         std::string bytes;
         return ofReadFileBytes(p, bytes, ofMaxSettingsFileBytes);
     }},
    {"position file", [](const std::string& p) { return ofxXmlSettings().loadFile(p); }},
    {"panel settings", [](const std::string& p) { return ofXml().load(p); }},
    {"font",
     [](const std::string& p) { return ofTrueTypeFont().load(p, 12, true, true, false, 0.3f, 0); }},
    {"icon", [](const std::string& p) { return ofImage().load(p); }},
};

// Three files that are not regular files: a FIFO, a link to linkTarget and a folder.
std::vector<std::string> wrongKinds(const TempFolder& folder, const std::string& linkTarget) {
    const std::vector<std::string> paths = {
        folder.path() + "/fifo.xml", folder.path() + "/link.xml", folder.path() + "/directory.xml"};
    mkfifo(paths[0].c_str(), 0600);
    fs::create_symlink(linkTarget, paths[1]);
    fs::create_directory(paths[2]);
    return paths;
}

TEST(DataFileKindsTest, AFifoADeviceAndAFolderCountAsMissing) {
    TempFolder folder;
    const std::vector<std::string> paths = wrongKinds(folder, "/dev/zero");
    for (const Loader& loader : loaders) {
        for (const std::string& path : paths) {
            const Outcome outcome = loadInChild([&] { return loader.load(path); });
            EXPECT_EQ(outcome, Outcome::Refused)
                << loader.what << " from " << path << ": " << describe(outcome);
        }
    }
}

// A read in progress when the program is asked to stop gives up: the program is ending. That is
// no fault of the file, so nothing is said about it.
TEST(DataFileKindsTest, AStopRequestAbandonsTheReadSilently) {
    TempFolder folder;
    const std::string settings = folder.write("settings.xml", "<settings/>");
    const std::string data = TAPSWIPE_DATA_DIR;
    const std::string goodFiles[] = {settings, settings, settings, data + "ofxStripChart/font.ttf",
                                     data + "ofxStripChart/move.png"};
    static_assert(std::size(goodFiles) == std::size(loaders));
    for (std::size_t i = 0; i < std::size(loaders); ++i) {
        ASSERT_TRUE(loaders[i].load(goodFiles[i])) << loaders[i].what;
        const Outcome outcome = loadInChild([&] {
            ofRequestStop(SIGINT);
            testing::internal::CaptureStderr();
            testing::internal::CaptureStdout();
            const bool loaded = loaders[i].load(goodFiles[i]);
            const std::string said =
                testing::internal::GetCapturedStderr() + testing::internal::GetCapturedStdout();
            return loaded || !said.empty();
        });
        EXPECT_EQ(outcome, Outcome::Refused)
            << loaders[i].what << ": " << describe(outcome) << " (read, or said something)";
    }
}

TEST(DataFileKindsTest, AFileBeyondItsBoundIsRefused) {
    TempFolder folder;
    const std::string settings = folder.write("settings.xml", "<settings/>");
    fs::resize_file(settings, ofMaxSettingsFileBytes + 1);
    std::string bytes;
    EXPECT_FALSE(ofReadFileBytes(settings, bytes, ofMaxSettingsFileBytes));
    EXPECT_TRUE(bytes.empty());
    EXPECT_TRUE(ofReadFileBytes(settings, bytes, ofMaxSettingsFileBytes + 1));
    EXPECT_EQ(bytes.size(), ofMaxSettingsFileBytes + 1);
}

// Whatever the string held before, a read leaves the file's bytes or none, and no read keeps
// its file open.
TEST(DataFileKindsTest, AReadLeavesOnlyTheFilesBytesAndNoFileOpen) {
    TempFolder folder;
    const std::string settings = folder.write("settings.xml", "<settings/>");
    const auto openFiles = [] {
        return std::distance(fs::directory_iterator("/proc/self/fd"), fs::directory_iterator());
    };
    const auto before = openFiles();
    for (int i = 0; i < 50; ++i) {
        std::string bytes = "left over";
        ASSERT_TRUE(ofReadFileBytes(settings, bytes, ofMaxSettingsFileBytes));
        EXPECT_EQ(bytes, "<settings/>");
        bytes = "left over";
        EXPECT_FALSE(
            ofReadFileBytes(folder.path() + "/missing.xml", bytes, ofMaxSettingsFileBytes));
        EXPECT_TRUE(bytes.empty());
    }
    EXPECT_EQ(openFiles(), before);

    // An interrupted call earlier in the program leaves EINTR in errno; the read must not take
    // it for its own.
    const Outcome outcome = loadInChild([&] {
        std::string bytes;
        errno = EINTR;
        return ofReadFileBytes(settings, bytes, ofMaxSettingsFileBytes) && bytes == "<settings/>";
    });
    EXPECT_EQ(outcome, Outcome::Read) << describe(outcome);
}

// 10000 x 10000 pixels take a few kilobytes as a one-bit PNG and 400 MB decoded.
TEST(DataFileKindsTest, AnImageOfAbsurdSizeIsRefusedBeforeDecoding) {
    TempFolder folder;
    const std::string huge = folder.path() + "/huge.png";
    FIBITMAP* bitmap = FreeImage_Allocate(10000, 10000, 1);
    ASSERT_NE(bitmap, nullptr);
    ASSERT_TRUE(FreeImage_Save(FIF_PNG, bitmap, huge.c_str(), 0));
    FreeImage_Unload(bitmap);
    ASSERT_LT(fs::file_size(huge), 1u << 20);

    const Outcome outcome = loadInChild([&] { return ofImage().load(huge); });
    EXPECT_EQ(outcome, Outcome::Refused) << describe(outcome);
}

TEST(DataFileKindsTest, ASaveNeverReplacesAFifoOrAFolder) {
    TempFolder folder;
    const std::vector<std::string> paths = wrongKinds(folder, "fifo.xml");
    for (const std::string& path : paths) {
        testing::internal::CaptureStderr();
        EXPECT_FALSE(ofReplaceFile(path, "<settings/>")) << path;
        EXPECT_EQ(testing::internal::GetCapturedStderr(),
                  "[ error ] ofFile: couldn't save \"" + path + "\": not a regular file\n");
    }
    EXPECT_TRUE(fs::is_fifo(paths[0]));
    EXPECT_TRUE(fs::is_symlink(paths[1]));
    EXPECT_TRUE(fs::is_directory(paths[2]));
}

}  // namespace

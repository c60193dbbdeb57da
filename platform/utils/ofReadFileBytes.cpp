#include "ofReadFileBytes.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>

#include "ofStopRequest.h"

namespace {

bool isSmallRegularFile(const struct stat& info, std::size_t maxBytes) {
    return S_ISREG(info.st_mode) && static_cast<unsigned long long>(info.st_size) <= maxBytes;
}

bool readUpTo(int fd, std::string& bytes, std::size_t maxBytes) {
    char chunk[65536];
    while (true) {
        // Asked to stop: the program is ending and no longer wants the file.
        if (ofGetStopRequest() != 0) {
            return false;
        }
        const ssize_t got = read(fd, chunk, sizeof chunk);
        if (got < 0 && errno == EINTR) {
            continue;
        }
        if (got < 0) {
            return false;
        }
        if (got == 0) {
            return true;
        }
        // The file may have grown since it was measured.
        if (bytes.size() + static_cast<std::size_t>(got) > maxBytes) {
            return false;
        }
        bytes.append(chunk, static_cast<std::size_t>(got));
    }
}

}  // namespace

bool ofReadFileBytes(const std::string& path, std::string& bytes, std::size_t maxBytes) {
    bytes.clear();
    // Checked before opening: opening a FIFO for reading waits for a writer, and a device such as
    // /dev/zero never ends.
    struct stat info {};
    if (stat(path.c_str(), &info) != 0 || !isSmallRegularFile(info, maxBytes)) {
        return false;
    }
    // Non-blocking, in case the name now stands for a FIFO; checked again on what was opened.
    const int fd = open(path.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
    if (fd < 0) {
        return false;
    }
    bool ok = fstat(fd, &info) == 0 && isSmallRegularFile(info, maxBytes);
    if (ok) {
        bytes.reserve(static_cast<std::size_t>(info.st_size));
        ok = readUpTo(fd, bytes, maxBytes);
    }
    close(fd);
    if (!ok) {
        bytes.clear();
    }
    return ok;
}

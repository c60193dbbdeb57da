#include "ofReplaceFile.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <random>

#include "ofLog.h"
#include "ofStopRequest.h"

namespace {

// As many links as the kernel follows before it gives up with ELOOP.
constexpr int maxLinksFollowed = 40;

std::string folderOf(const std::string& path) {
    const std::size_t slash = path.rfind('/');
    if (slash == std::string::npos) {
        return ".";
    }
    return slash == 0 ? "/" : path.substr(0, slash);
}

std::string nameOf(const std::string& path) {
    const std::size_t slash = path.rfind('/');
    return slash == std::string::npos ? path : path.substr(slash + 1);
}

// The file a path finally names: symbolic links followed one by one, so a link whose target
// does not exist yet still leads to where that target is to be created.
bool resolveLinks(std::string& path) {
    for (int i = 0; i < maxLinksFollowed; ++i) {
        struct stat info {};
        if (lstat(path.c_str(), &info) != 0 || !S_ISLNK(info.st_mode)) {
            return true;
        }
        std::string target(static_cast<std::size_t>(info.st_size > 0 ? info.st_size : 4096) + 1,
                           '\0');
        const ssize_t length = readlink(path.c_str(), &target[0], target.size());
        if (length < 0) {
            return false;
        }
        target.resize(static_cast<std::size_t>(length));
        path = !target.empty() && target[0] == '/' ? target : folderOf(path) + "/" + target;
    }
    errno = ELOOP;
    return false;
}

// A new file beside the target, readable and writable as the old file was (or as a new file
// would be under the process's umask).
int createSibling(const std::string& target, std::string& siblingPath) {
    struct stat old {};
    const bool existed = stat(target.c_str(), &old) == 0;
    std::random_device seed;
    std::mt19937 random(seed());
    for (int attempt = 0; attempt < 100; ++attempt) {
        siblingPath =
            folderOf(target) + "/." + nameOf(target) + ".tmp" + std::to_string(random() % 1000000);
        const int fd = open(siblingPath.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0666);
        if (fd < 0 && errno == EEXIST) {
            continue;
        }
        if (fd >= 0 && existed) {
            fchmod(fd, old.st_mode & 07777);
        }
        return fd;
    }
    errno = EEXIST;
    return -1;
}

// In pieces, so that a request to stop is seen within one piece; the save is then abandoned and
// the old file stays.
constexpr std::size_t writePiece = std::size_t(1) << 20;

bool writeAll(int fd, const std::string& bytes) {
    std::size_t done = 0;
    while (done < bytes.size()) {
        if (ofGetStopRequest() != 0) {
            errno = ECANCELED;
            return false;
        }
        const ssize_t wrote =
            write(fd, bytes.data() + done, std::min(bytes.size() - done, writePiece));
        if (wrote < 0 && errno == EINTR) {
            continue;
        }
        if (wrote < 0) {
            return false;
        }
        done += static_cast<std::size_t>(wrote);
    }
    return true;
}

// The rename itself is made durable too: a crash right after it must not bring back the old
// file with the new one gone.
void syncFolder(const std::string& folder) {
    const int fd = open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd < 0) {
        return;
    }
    fsync(fd);
    close(fd);
}

bool failed(const std::string& path, const char* step) {
    const int error = errno;
    if (error != ENOENT && error != EACCES && error != EPERM && error != ECANCELED) {
        ofLogError("ofFile") << "couldn't save \"" << path << "\": " << step << ": "
                             << std::strerror(error);
    }
    return false;
}

}  // namespace

bool ofReplaceFile(const std::string& path, const std::string& bytes) {
    std::string target = path;
    if (!resolveLinks(target)) {
        return failed(path, "following the link");
    }
    struct stat old {};
    if (lstat(target.c_str(), &old) == 0) {
        // A folder, a FIFO or a device in the file's place is not the user's file to replace.
        if (!S_ISREG(old.st_mode)) {
            ofLogError("ofFile") << "couldn't save \"" << path << "\": not a regular file";
            return false;
        }
        if (access(target.c_str(), W_OK) != 0) {
            return failed(path, "checking the permission");
        }
    }
    std::string sibling;
    const int fd = createSibling(target, sibling);
    if (fd < 0) {
        return failed(path, "creating a new file");
    }
    bool written = writeAll(fd, bytes) && fsync(fd) == 0;
    int error = errno;
    if (close(fd) != 0 && written) {
        written = false;
        error = errno;
    }
    if (!written) {
        unlink(sibling.c_str());
        errno = error;
        return failed(path, "writing");
    }
    if (rename(sibling.c_str(), target.c_str()) != 0) {
        error = errno;
        unlink(sibling.c_str());
        errno = error;
        return failed(path, "replacing the old file");
    }
    syncFolder(folderOf(target));
    return true;
}

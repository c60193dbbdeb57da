#include "ofReplaceFile.h"

#include <dirent.h>
#include <fcntl.h>
#include <sys/file.h>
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

// This program's temporary files beside a target: "." + the target's name + ".tmp" + digits.
std::string temporaryName(const std::string& target, std::mt19937& random) {
    return folderOf(target) + "/." + nameOf(target) + ".tmp" + std::to_string(random() % 1000000);
}

bool isTemporaryNameOf(const std::string& entry, const std::string& target) {
    const std::string prefix = "." + nameOf(target) + ".tmp";
    return entry.size() > prefix.size() && entry.compare(0, prefix.size(), prefix) == 0 &&
           std::all_of(entry.begin() + static_cast<long>(prefix.size()), entry.end(),
                       [](char c) { return c >= '0' && c <= '9'; });
}

// The temporary files of earlier saves of the same file that were killed before their rename
// (or saved by an older version of this program, which named its files in the same way). A
// save in progress holds a lock on its file, so only a file whose save has ended is removed.
void removeLeftTemporaryFiles(const std::string& target) {
    const std::string folder = folderOf(target);
    DIR* listing = opendir(folder.c_str());
    if (!listing) {
        return;
    }
    while (const dirent* entry = readdir(listing)) {
        if (!isTemporaryNameOf(entry->d_name, target)) {
            continue;
        }
        const std::string path = folder + "/" + entry->d_name;
        const int fd = open(path.c_str(), O_RDONLY | O_NONBLOCK | O_NOFOLLOW | O_CLOEXEC);
        if (fd < 0) {
            continue;
        }
        struct stat opened {
        }, named{};
        if (fstat(fd, &opened) == 0 && S_ISREG(opened.st_mode) &&
            flock(fd, LOCK_EX | LOCK_NB) == 0 && lstat(path.c_str(), &named) == 0 &&
            named.st_dev == opened.st_dev && named.st_ino == opened.st_ino) {
            unlink(path.c_str());
        }
        close(fd);
    }
    closedir(listing);
}

// A new named file beside the target, locked. A file that another save's clean-up removed
// between its creation and the lock is given up for a new one.
int createNamed(const std::string& target, std::string& name) {
    std::random_device seed;
    std::mt19937 random(seed());
    for (int attempt = 0; attempt < 100; ++attempt) {
        name = temporaryName(target, random);
        const int fd = open(name.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0666);
        if (fd < 0 && errno == EEXIST) {
            continue;
        }
        if (fd < 0) {
            return -1;
        }
        struct stat opened {
        }, named{};
        if (flock(fd, LOCK_EX) == 0 && fstat(fd, &opened) == 0 &&
            lstat(name.c_str(), &named) == 0 && named.st_ino == opened.st_ino &&
            named.st_dev == opened.st_dev) {
            return fd;
        }
        close(fd);
    }
    errno = EEXIST;
    return -1;
}

// Gives the unnamed file a temporary name beside the target. It goes through /proc, so false
// where /proc is not mounted.
bool nameUnnamed(int fd, const std::string& target, std::string& name) {
    const std::string self = "/proc/self/fd/" + std::to_string(fd);
    std::random_device seed;
    std::mt19937 random(seed());
    for (int attempt = 0; attempt < 100; ++attempt) {
        name = temporaryName(target, random);
        if (linkat(AT_FDCWD, self.c_str(), AT_FDCWD, name.c_str(), AT_SYMLINK_FOLLOW) == 0) {
            return true;
        }
        if (errno != EEXIST) {
            return false;
        }
    }
    return false;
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

// The bytes on the disk, readable and writable as the old file was (or as a new file would be
// under the process's umask).
bool writeAndSync(int fd, const std::string& target, const std::string& bytes) {
    if (!writeAll(fd, bytes)) {
        return false;
    }
    struct stat old {};
    if (stat(target.c_str(), &old) == 0 && fchmod(fd, old.st_mode & 07777) != 0) {
        return false;
    }
    return fsync(fd) == 0;
}

void closeKeepingErrno(int fd) {
    const int error = errno;
    close(fd);
    errno = error;
}

// The clean-up after a failed step must not replace the reason that step failed.
void unlinkKeepingErrno(const std::string& name) {
    const int error = errno;
    unlink(name.c_str());
    errno = error;
}

// A new file beside the target that holds the bytes, flushed to the disk, under a temporary name
// and locked. It is written unnamed (O_TMPFILE) and named only once it is complete, so that a
// kill in the middle of the write leaves nothing behind; where the file system cannot make
// unnamed files, or /proc is missing to name one, it is written under its name. Returns its
// descriptor, or -1 with errno set and nothing left behind.
int writeBeside(const std::string& target, const std::string& bytes, std::string& name) {
    int fd = open(folderOf(target).c_str(), O_TMPFILE | O_WRONLY | O_CLOEXEC, 0666);
    if (fd >= 0) {
        if (flock(fd, LOCK_EX) != 0 || !writeAndSync(fd, target, bytes)) {
            closeKeepingErrno(fd);
            return -1;
        }
        if (nameUnnamed(fd, target, name)) {
            return fd;
        }
        close(fd);
    }
    fd = createNamed(target, name);
    if (fd < 0) {
        return -1;
    }
    if (!writeAndSync(fd, target, bytes)) {
        unlinkKeepingErrno(name);
        closeKeepingErrno(fd);
        return -1;
    }
    return fd;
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
    removeLeftTemporaryFiles(target);
    std::string temporary;
    const int fd = writeBeside(target, bytes, temporary);
    if (fd < 0) {
        return failed(path, "writing a new file");
    }
    // The lock is held until the rename: no other save takes the file for one left behind.
    const bool replaced = rename(temporary.c_str(), target.c_str()) == 0;
    if (!replaced) {
        unlinkKeepingErrno(temporary);
    }
    closeKeepingErrno(fd);
    if (!replaced) {
        return failed(path, "replacing the old file");
    }
    syncFolder(folderOf(target));
    return true;
}

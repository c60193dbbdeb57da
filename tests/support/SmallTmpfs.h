#pragma once

#include <sys/mount.h>

#include <cerrno>
#include <cstring>
#include <fstream>
#include <string>

#include "TempFolder.h"

// A file system of a few pages mounted on a fresh temporary folder, for running out of space on
// purpose. Mounting needs root (CAP_SYS_ADMIN); error() says why when it could not be mounted.
class SmallTmpfs {
public:
    explicit SmallTmpfs(const std::string& size = "64k") {
        if (folder.path().empty()) {
            why = "no temporary folder";
        } else if (mount("tmpfs", folder.path().c_str(), "tmpfs", MS_NOSUID | MS_NODEV,
                         ("size=" + size + ",mode=0700").c_str()) != 0) {
            why = std::string("mounting a tmpfs: ") + std::strerror(errno);
        } else {
            mounted = true;
        }
    }
    ~SmallTmpfs() {
        if (mounted) umount2(folder.path().c_str(), MNT_DETACH);
    }
    SmallTmpfs(const SmallTmpfs&) = delete;
    SmallTmpfs& operator=(const SmallTmpfs&) = delete;

    bool ok() const { return mounted; }
    const std::string& error() const { return why; }
    const std::string& path() const { return folder.path(); }

    // Takes every free byte left, so that the next write that needs a new block fails.
    void fill() const {
        std::ofstream filler(path() + "/filler", std::ios::binary);
        const std::string block(512, 'f');
        while (filler.write(block.data(), block.size())) filler.flush();
        std::ofstream last(path() + "/filler-tail", std::ios::binary);
        while (last.put('f')) last.flush();
    }

private:
    TempFolder folder;
    std::string why;
    bool mounted = false;
};

/*
 * Turns relative data paths into paths under a root folder: one set through ofSetDataPathRoot,
 * else one derived from the executable's folder. The override is guarded by a mutex; the derived
 * root is computed on first use and kept for the process.
 */
#include <boost/filesystem.hpp>
#include <mutex>

#include "ofUtils.h"

namespace fs = boost::filesystem;

namespace {

std::mutex rootMutex;
std::string rootOverride;

fs::path executableFolder() {
    boost::system::error_code error;
    fs::path exe = fs::read_symlink("/proc/self/exe", error);
    if (error) {
        // Where /proc/self/exe cannot be read, the current folder is used instead.
        return fs::current_path();
    }
    return exe.parent_path();
}

std::string defaultRoot() {
    // Three levels above the executable's folder: /a/b/c/d/bin/app gives /a/b/data/.
    fs::path root = executableFolder() / "../../../data/";
    boost::system::error_code error;
    fs::path canonical = fs::canonical(root, error);
    // canonical drops the trailing separator; keep it so the root reads as a folder.
    return error ? root.string() : canonical.string() + "/";
}

}  // namespace

void ofSetDataPathRoot(const std::string& root) {
    std::lock_guard<std::mutex> lock(rootMutex);
    rootOverride = root;
}

std::string ofGetDataPathRoot() {
    {
        std::lock_guard<std::mutex> lock(rootMutex);
        // An empty override counts as none, so setting "" returns to the derived root.
        if (!rootOverride.empty()) {
            return rootOverride;
        }
    }
    // Computed once; a later override still wins, because it is checked first.
    static const std::string root = defaultRoot();
    return root;
}

std::string ofToDataPath(const std::string& path, bool makeAbsolute) {
    fs::path given(path);
    if (given.is_absolute()) {
        // Returned unchanged, without the root.
        return path;
    }
    fs::path full = fs::path(ofGetDataPathRoot()) / given;
    // The root itself may be relative, when canonical failed or the override is relative.
    if (makeAbsolute && !full.is_absolute()) {
        full = fs::absolute(full);
    }
    return full.string();
}

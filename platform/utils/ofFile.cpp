/*
 * Opens an ofFile's own fstream on a path resolved under the data root, mapping each Mode to
 * iostream flags, with a retry that lets ReadWrite create a missing file.
 */
#include "ofFile.h"

#include "ofUtils.h"

ofFile::ofFile(const std::string& path, Mode mode, bool binary) { open(path, mode, binary); }

bool ofFile::open(const std::string& path, Mode mode, bool binary) {
    if (is_open()) close();
    // Clears any failbit left by an earlier failed open or read, so the new open's state is its
    // own.
    clear();
    filePath = ofToDataPath(path);
    std::ios_base::openmode flags{};
    switch (mode) {
        case ReadOnly:
            flags = std::ios_base::in;
            break;
        case WriteOnly:
            flags = std::ios_base::out | std::ios_base::trunc;
            break;
        case ReadWrite:
            flags = std::ios_base::in | std::ios_base::out;
            break;
        case Append:
            flags = std::ios_base::out | std::ios_base::app;
            break;
    }
    if (binary) flags |= std::ios_base::binary;
    std::fstream::open(filePath, flags);
    if (!is_open() && mode == ReadWrite) {
        // in|out refuses a missing file: create it, then open it again for both.
        std::ofstream(filePath, std::ios_base::out | std::ios_base::binary);
        // The failed open set failbit; clearing it lets is_open and later reads reflect the second
        // open.
        clear();
        std::fstream::open(filePath, flags);
    }
    return is_open();
}

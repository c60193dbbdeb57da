#pragma once

#include <fstream>
#include <string>

// A file that is itself its stream: open it, then read or write it with << and >>. It closes
// when the object ends.
class ofFile : public std::fstream {
public:
    enum Mode { ReadOnly, WriteOnly, ReadWrite, Append };

    ofFile() = default;
    ofFile(const std::string& path, Mode mode = ReadOnly, bool binary = true);

    // WriteOnly creates the file or empties it; ReadWrite creates it when missing and keeps its
    // contents; Append writes at its end. Returns whether the file is open.
    bool open(const std::string& path, Mode mode = ReadOnly, bool binary = true);

    const std::string& path() const { return filePath; }

private:
    std::string filePath;
};

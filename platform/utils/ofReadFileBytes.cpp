#include "ofReadFileBytes.h"

#include <cstdio>

bool ofReadFileBytes(const std::string& path, std::string& bytes) {
    bytes.clear();
    // C stdio reads in chunks: a folder or a device reports an error instead of a size.
    FILE* file = std::fopen(path.c_str(), "rb");
    if (!file) return false;
    char chunk[65536];
    std::size_t got;
    while ((got = std::fread(chunk, 1, sizeof chunk, file)) > 0) bytes.append(chunk, got);
    const bool ok = !std::ferror(file);
    std::fclose(file);
    return ok;
}

#pragma once

#include <string>

// The whole content of a regular file. False when it cannot be opened or read (a missing file,
// a folder, a read error); never throws.
bool ofReadFileBytes(const std::string& path, std::string& bytes);

#pragma once

#include <string>

// Replaces the file at path by the bytes, whole or not at all: they go into a new file in the
// same folder, which is flushed to the disk and then renamed over the old one, so a crash, a
// kill or a full disk in the middle leaves the old file as it was. The new file has no name
// until it is complete where the file system allows, so a kill leaves nothing else behind
// either; a temporary file that a killed save did leave is removed by the next save of the same
// file. A symbolic link stays a link:
// the file it points to is replaced, and a replaced file keeps its permissions. A file the
// process may not write is left alone. Returns whether the bytes were saved. A missing folder
// or a missing permission fails silently (callers rely on that to skip optional files), and so
// does a save abandoned because the program was asked to stop (ofStopRequest); every other
// failure is logged as one error line.
bool ofReplaceFile(const std::string& path, const std::string& bytes);

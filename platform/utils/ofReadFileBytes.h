#pragma once

#include <cstddef>
#include <string>

// The whole content of a regular file of at most maxBytes bytes. False, with no bytes, for
// anything else: a missing file, a folder, a FIFO, a device such as /dev/zero, a file larger
// than maxBytes, a read error. Never blocks on a FIFO and never throws.
bool ofReadFileBytes(const std::string& path, std::string& bytes, std::size_t maxBytes);

// Bounds far above any real file of each kind, so that a wrong file is refused at once instead
// of filling the memory: the largest fonts (CJK) take about 20 MB, and an image file stays below
// its decoded size (ofImage bounds that on its own). The settings files hold a few hundred bytes;
// their bound is also what a save may write, and keeps a load within tens of milliseconds
// (TinyXML checks each attribute against all those before it on the element).
constexpr std::size_t ofMaxSettingsFileBytes = std::size_t(32) << 10;
constexpr std::size_t ofMaxFontFileBytes = std::size_t(64) << 20;
constexpr std::size_t ofMaxImageFileBytes = std::size_t(64) << 20;

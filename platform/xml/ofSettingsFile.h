#pragma once

#include <functional>
#include <string>

#include "ofReadFileBytes.h"

// The settings files (the graphs' position files and the panel settings file) as both readers
// take them: at most ofMaxSettingsFileBytes, elements nested at most ofMaxSettingsFileDepth deep.
// A save prints one element a line, indented by its depth, so it may grow a compact file; within
// these limits loading or saving any accepted file takes a few tens of milliseconds and a few
// megabytes, and a stop request is seen between its steps.

// Eight times as deep as the files the program writes (two levels), shallow enough that the
// indentation of a save stays a small multiple of the file.
constexpr int ofMaxSettingsFileDepth = 16;

// Writes the printed document with ofReplaceFile, but only when the reader takes it back
// (loadsBack): a file that the next load would refuse is never written. Then the old file stays
// and one error line says why. A program asked to stop saves nothing and says nothing.
bool ofSaveSettingsFile(const std::string& path, const std::string& printed,
                        const std::function<bool(const std::string&)>& loadsBack);

// The one error line of a save that keeps the old file: couldn't save "<path>": <reason>.
// False, the result of such a save.
bool ofRefuseSettingsSave(const std::string& path, const std::string& reason);

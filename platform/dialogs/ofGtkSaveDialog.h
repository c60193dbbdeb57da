#pragma once

#include <functional>
#include <string>

#include "ofSystemUtils.h"

// The GTK 3 file chooser in save mode. shouldCancel, when set, is polled while the dialog is open
// and cancels it once it returns true. Afterwards the window of the calling thread's GL context,
// if any, is focused again.
ofFileDialogResult ofGtkSaveDialog(const std::string& defaultName, const std::string& title,
                                   const std::function<bool()>& shouldCancel);

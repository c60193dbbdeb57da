#pragma once

#include <functional>
#include <string>

// What a file dialog returns: the full path of the chosen file and its last component, both
// empty when the user cancelled.
struct ofFileDialogResult {
    bool bSuccess = false;
    std::string filePath;
    std::string fileName;

    std::string getName() const { return fileName; }
    std::string getPath() const { return filePath; }
};

// Shows a modal save dialog titled with the message and with the proposed name in its name field;
// the main thread waits until it closes, and the program's window is brought to the front again.
ofFileDialogResult ofSystemSaveDialog(std::string defaultName, std::string messageName);

// Replaces the dialog, for tests; an empty function restores the GTK dialog.
using ofSaveDialogHandler =
    std::function<ofFileDialogResult(const std::string& defaultName, const std::string& message)>;
void ofSetSaveDialogHandler(ofSaveDialogHandler handler);

// Polled while the dialog is open: when it returns true the dialog is cancelled. By default it is
// a signal asking the program to stop, so that the signal still ends the program while the frame
// loop stands still; an empty function restores that.
void ofSetSaveDialogCancelCheck(std::function<bool()> shouldCancel);

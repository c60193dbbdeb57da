/*
 * Routes save dialogs to a replaceable handler, or, when none is set, to the GTK dialog with a
 * cancel check. By default the check fires once an exit signal has arrived. Both settings are
 * function-local statics built on first use.
 */
#include "ofSystemUtils.h"

#include "ofExitSignals.h"
#include "ofGtkSaveDialog.h"

namespace {
ofSaveDialogHandler& saveDialogHandler() {
    static ofSaveDialogHandler handler;
    return handler;
}

bool exitRequested() { return ofGetExitSignal() != 0; }

std::function<bool()>& cancelCheck() {
    static std::function<bool()> check = exitRequested;
    return check;
}
}  // namespace

ofFileDialogResult ofSystemSaveDialog(std::string defaultName, std::string messageName) {
    if (saveDialogHandler()) {
        return saveDialogHandler()(defaultName, messageName);
    }
    return ofGtkSaveDialog(defaultName, messageName, cancelCheck());
}

void ofSetSaveDialogHandler(ofSaveDialogHandler handler) {
    saveDialogHandler() = std::move(handler);
}

void ofSetSaveDialogCancelCheck(std::function<bool()> shouldCancel) {
    cancelCheck() = shouldCancel ? std::move(shouldCancel) : exitRequested;
}

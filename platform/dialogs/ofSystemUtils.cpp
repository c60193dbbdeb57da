#include "ofSystemUtils.h"

#include "ofGtkSaveDialog.h"

namespace {
ofSaveDialogHandler& saveDialogHandler() {
    static ofSaveDialogHandler handler;
    return handler;
}

std::function<bool()>& cancelCheck() {
    static std::function<bool()> check;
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
    cancelCheck() = std::move(shouldCancel);
}

/*
 * Guards a settings save: a pending stop, a print too large to load, or a print the reader refuses
 * each ends the save before ofReplaceFile, the last two with one error line.
 */
#include "ofSettingsFile.h"

#include "ofLog.h"
#include "ofReplaceFile.h"
#include "ofStopRequest.h"

bool ofSaveSettingsFile(const std::string& path, const std::string& printed,
                        const std::function<bool(const std::string&)>& loadsBack) {
    // Checked first, so a stop ends the save before any check or log.
    if (ofGetStopRequest() != 0) {
        return false;
    }
    if (printed.size() > ofMaxSettingsFileBytes) {
        return ofRefuseSettingsSave(path, "checking the size: " + std::to_string(printed.size()) +
                                              " bytes, more than the " +
                                              std::to_string(ofMaxSettingsFileBytes) +
                                              " a load reads");
    }
    if (!loadsBack(printed)) {
        // A stop that came during the check made the reader give up; the file is not at fault.
        if (ofGetStopRequest() != 0) {
            return false;
        }
        return ofRefuseSettingsSave(path, "checking the document: it would not load again");
    }
    return ofReplaceFile(path, printed);
}

bool ofRefuseSettingsSave(const std::string& path, const std::string& reason) {
    ofLogError("ofFile") << "couldn't save \"" << path << "\": " << reason;
    return false;
}

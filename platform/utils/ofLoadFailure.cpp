#include "ofLoadFailure.h"

#include <mutex>
#include <set>

#include "ofLog.h"
#include "ofStopRequest.h"

namespace {

std::mutex loggedMutex;
// One entry per broken file that the program names: a handful.
std::set<std::string> logged;

}  // namespace

void ofLogLoadFailure(const std::string& module, const std::string& message) {
    if (ofGetStopRequest() != 0) {
        return;
    }
    {
        std::lock_guard<std::mutex> lock(loggedMutex);
        if (!logged.insert(module + ": " + message).second) {
            return;
        }
    }
    ofLogError(module) << message;
}

#pragma once

#include <sstream>
#include <string>

enum ofLogLevel { OF_LOG_NOTICE, OF_LOG_WARNING, OF_LOG_ERROR };

// One log line, written when the object ends: "[notice ] module: message" and
// "[warning] module: message" on standard output, "[ error ] module: message" on standard error,
// each flushed. Use as a temporary: ofLogError("ofImage") << "load(): cannot open " << path;
class ofLog {
public:
    ofLog(ofLogLevel level, const std::string& module);
    ~ofLog();
    ofLog(const ofLog&) = delete;
    ofLog& operator=(const ofLog&) = delete;

    template <typename T>
    ofLog& operator<<(const T& value) {
        message << value;
        return *this;
    }

private:
    ofLogLevel level;
    std::string module;
    std::ostringstream message;
};

class ofLogNotice : public ofLog {
public:
    explicit ofLogNotice(const std::string& module) : ofLog(OF_LOG_NOTICE, module) {}
};

class ofLogWarning : public ofLog {
public:
    explicit ofLogWarning(const std::string& module) : ofLog(OF_LOG_WARNING, module) {}
};

class ofLogError : public ofLog {
public:
    explicit ofLogError(const std::string& module) : ofLog(OF_LOG_ERROR, module) {}
};

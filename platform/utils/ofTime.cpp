/*
 * Supplies the current time, from the system clock or a test override, and prints it as a local
 * timestamp with milliseconds; one mutex guards the override for both setting and reading.
 */
#include <cstdio>
#include <ctime>
#include <mutex>

#include "ofUtils.h"

namespace {

std::mutex clockMutex;
ofClock clockOverride;

}  // namespace

void ofSetClockForTesting(ofClock clock) {
    std::lock_guard<std::mutex> lock(clockMutex);
    clockOverride = std::move(clock);
}

std::chrono::system_clock::time_point ofGetCurrentTime() {
    std::lock_guard<std::mutex> lock(clockMutex);
    // The lock is held while the override runs, so an override must not call back into these
    // functions. An empty function is false here, which restores the system clock.
    return clockOverride ? clockOverride() : std::chrono::system_clock::now();
}

std::string ofGetTimestampString() {
    using namespace std::chrono;
    system_clock::time_point now = ofGetCurrentTime();
    std::time_t seconds = system_clock::to_time_t(now);
    // to_time_t may round; take the milliseconds from the whole second that it names.
    auto millis = duration_cast<milliseconds>(now - system_clock::from_time_t(seconds)).count();
    // A to_time_t that rounded up, for example 12.7 s to 13, leaves -300 ms; stepping back one
    // second gives 12 s and 700 ms.
    if (millis < 0) {
        seconds -= 1;
        millis += 1000;
    }
    std::tm local{};
    localtime_r(&seconds, &local);
    char text[64];
    std::snprintf(text, sizeof text, "%04d-%02d-%02d-%02d-%02d-%02d-%03d", local.tm_year + 1900,
                  local.tm_mon + 1, local.tm_mday, local.tm_hour, local.tm_min, local.tm_sec,
                  static_cast<int>(millis));
    return text;
}

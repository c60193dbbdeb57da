/*
 * Setting a device also switches the interface to the device's own.
 */
#include "ofSoundStreamSettings.h"

void ofSoundStreamSettings::setInDevice(const ofSoundDevice& device) {
    inDevice = device;
    bInDeviceSet = true;
    api = device.api;
}

/*
 * Replaces characters that cannot appear in an XML element name with underscores.
 */
#include "ofAbstractParameter.h"

std::string ofAbstractParameter::escape(const std::string& name) {
    static const std::string replaced = " <>{}[],()/\\.#";
    std::string escaped = name;
    for (char& c : escaped) {
        // For example, "Gain (dB)" becomes "Gain__dB_".
        if (replaced.find(c) != std::string::npos) {
            c = '_';
        }
    }
    return escaped;
}

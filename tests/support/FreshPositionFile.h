#pragma once

#include <string>

// The position file of a graph set up at (234, 300), 500 x 250, byte for byte as it is written.
inline const std::string kFreshPositionFile =
    "<settings>\n"
    "    <x>234.000000000</x>\n"
    "    <y>300.000000000</y>\n"
    "    <w>500.000000000</w>\n"
    "    <h>250.000000000</h>\n"
    "</settings>\n";

/*
 * Gives the named ofColor constants declared in ofColor.h their one definition; each passes red,
 * green and blue to the float constructor, which sets alpha to 255.
 */
#include "ofColor.h"

template <>
const ofColor ofColor::white(255, 255, 255);
template <>
const ofColor ofColor::black(0, 0, 0);
template <>
const ofColor ofColor::red(255, 0, 0);
template <>
const ofColor ofColor::lightBlue(172, 216, 230);
template <>
const ofColor ofColor::lightPink(255, 182, 193);
template <>
const ofColor ofColor::lightGreen(144, 237, 144);
template <>
const ofColor ofColor::lightSalmon(255, 160, 121);
template <>
const ofColor ofColor::lightYellow(255, 255, 223);
template <>
const ofColor ofColor::lightSeaGreen(31, 177, 170);
template <>
const ofColor ofColor::lightGray(211, 211, 211);
template <>
const ofColor ofColor::lightGoldenRodYellow(249, 249, 209);
// Same channels as lightGray, so the two names compare equal.
template <>
const ofColor ofColor::lightGrey(211, 211, 211);

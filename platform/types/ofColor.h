#pragma once

#include <cstdint>

// An RGBA colour with one PixelType per channel; the program uses ofColor (8 bits a channel).
template <typename PixelType>
class ofColor_ {
public:
    ofColor_() = default;
    ofColor_(float gray, float alpha = 255) { set(gray, gray, gray, alpha); }
    ofColor_(float red, float green, float blue, float alpha = 255) {
        set(red, green, blue, alpha);
    }

    // Each channel is truncated toward zero.
    void set(float red, float green, float blue, float alpha = 255) {
        r = static_cast<PixelType>(red);
        g = static_cast<PixelType>(green);
        b = static_cast<PixelType>(blue);
        a = static_cast<PixelType>(alpha);
    }

    // Red, green and blue replaced by 255 minus them; alpha kept.
    ofColor_ getInverted() const {
        ofColor_ c = *this;
        c.r = static_cast<PixelType>(255 - r);
        c.g = static_cast<PixelType>(255 - g);
        c.b = static_cast<PixelType>(255 - b);
        return c;
    }

    // Per channel, alpha included: (1 - t) * own + t * other in single precision, truncated.
    ofColor_ getLerped(const ofColor_& other, float t) const {
        ofColor_ c;
        c.r = static_cast<PixelType>((1.0f - t) * r + t * other.r);
        c.g = static_cast<PixelType>((1.0f - t) * g + t * other.g);
        c.b = static_cast<PixelType>((1.0f - t) * b + t * other.b);
        c.a = static_cast<PixelType>((1.0f - t) * a + t * other.a);
        return c;
    }

    bool operator==(const ofColor_& o) const {
        return r == o.r && g == o.g && b == o.b && a == o.a;
    }
    bool operator!=(const ofColor_& o) const { return !(*this == o); }

    PixelType r = 255, g = 255, b = 255, a = 255;

    static const ofColor_ white, black, red, lightBlue, lightPink, lightGreen, lightSalmon,
        lightYellow, lightSeaGreen, lightGray, lightGoldenRodYellow, lightGrey;
};

using ofColor = ofColor_<unsigned char>;

// The named colours are defined once, in ofColor.cpp.
template <>
const ofColor ofColor::white;
template <>
const ofColor ofColor::black;
template <>
const ofColor ofColor::red;
template <>
const ofColor ofColor::lightBlue;
template <>
const ofColor ofColor::lightPink;
template <>
const ofColor ofColor::lightGreen;
template <>
const ofColor ofColor::lightSalmon;
template <>
const ofColor ofColor::lightYellow;
template <>
const ofColor ofColor::lightSeaGreen;
template <>
const ofColor ofColor::lightGray;
template <>
const ofColor ofColor::lightGoldenRodYellow;
template <>
const ofColor ofColor::lightGrey;

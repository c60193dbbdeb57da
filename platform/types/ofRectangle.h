#pragma once

#include <algorithm>

// Left, top, width and height; a negative size is stored as given.
class ofRectangle {
public:
    ofRectangle() = default;
    ofRectangle(float x_, float y_, float w, float h) : x(x_), y(y_), width(w), height(h) {}

    void set(float x_, float y_, float w, float h) {
        x = x_;
        y = y_;
        width = w;
        height = h;
    }

    // Strictly between the lesser and the greater edge on both axes.
    bool inside(float px, float py) const {
        return px > std::min(x, x + width) && px < std::max(x, x + width) &&
               py > std::min(y, y + height) && py < std::max(y, y + height);
    }

    float getWidth() const { return width; }
    float getHeight() const { return height; }
    bool operator==(const ofRectangle& o) const {
        return x == o.x && y == o.y && width == o.width && height == o.height;
    }

    float x = 0, y = 0, width = 0, height = 0;
};

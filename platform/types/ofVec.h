/*
 * Plain two- and three-component float vectors: members start at zero, set replaces them all, and
 * == compares each component exactly, with no tolerance.
 */
#pragma once

struct ofVec2f {
    ofVec2f() = default;
    ofVec2f(float x_, float y_) : x(x_), y(y_) {}
    void set(float x_, float y_) {
        x = x_;
        y = y_;
    }
    bool operator==(const ofVec2f& o) const { return x == o.x && y == o.y; }

    float x = 0, y = 0;
};

struct ofVec3f {
    ofVec3f() = default;
    /* z defaults to 0, so a point can be given with two arguments. */
    ofVec3f(float x_, float y_, float z_ = 0) : x(x_), y(y_), z(z_) {}
    void set(float x_, float y_, float z_ = 0) {
        x = x_;
        y = y_;
        z = z_;
    }
    bool operator==(const ofVec3f& o) const { return x == o.x && y == o.y && z == o.z; }

    float x = 0, y = 0, z = 0;
};

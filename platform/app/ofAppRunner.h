#pragma once

#include "ofBaseApp.h"

enum ofWindowMode { OF_WINDOW = 0, OF_FULLSCREEN = 1, OF_GAME_MODE = 2 };

// Creates the (hidden) window and installs the signal handlers.
void ofSetupOpenGL(int width, int height, ofWindowMode mode);
// Owns the app: runs setup, the frame loop until told to end, deletes the app, closes the window.
// Returns 0 after Esc or a close request, the signal's number after a signal.
int ofRunApp(ofBaseApp* app);

// Resizes the window so that its framebuffer has this size; without a window it only sets what
// ofGetWidth and ofGetHeight report.
void ofSetWindowShape(int width, int height);
// The framebuffer's current size in pixels.
int ofGetWidth();
int ofGetHeight();

/*
 * A renderer that draws nothing. Each drawing call, and each beginFbo or endFbo, appends one
 * ofDrawCommand to commands, carrying the call's arguments and the style in force at the call, so
 * a test can check the sequence afterwards. allocateFbo and releaseFbo record nothing and leave
 * the fbo untouched.
 */
#include "ofRecordingRenderer.h"

#include "ofFbo.h"
#include "ofImage.h"
#include "ofTrueTypeFont.h"

namespace {

// The style is copied into the command, so later style changes leave recorded commands as they
// were.
ofDrawCommand command(ofDrawCommand::Kind kind, const ofStyle& style) {
    ofDrawCommand c;
    c.kind = kind;
    c.style = style;
    return c;
}

// A command about an image, off-screen image or font, with the rectangle it covers.
ofDrawCommand placed(ofDrawCommand::Kind kind, const ofStyle& style, const ofRectangle& rect,
                     const void* target) {
    ofDrawCommand c = command(kind, style);
    c.rect = rect;
    c.target = target;
    return c;
}

// The fbo's whole area at the origin, for its begin and end commands.
ofRectangle frameOf(const ofFbo& fbo) { return ofRectangle(0, 0, fbo.getWidth(), fbo.getHeight()); }

}  // namespace

void ofRecordingRenderer::drawLine(float x1, float y1, float x2, float y2) {
    ofDrawCommand c = command(ofDrawCommand::Line, style());
    c.points = {{x1, y1}, {x2, y2}};
    commands.push_back(c);
}

void ofRecordingRenderer::drawRectangle(const ofRectangle& rect) {
    ofDrawCommand c = command(ofDrawCommand::Rectangle, style());
    c.rect = rect;
    commands.push_back(c);
}

void ofRecordingRenderer::drawCircle(float x, float y, float radius) {
    ofDrawCommand c = command(ofDrawCommand::Circle, style());
    c.points = {{x, y}};
    c.radius = radius;
    commands.push_back(c);
}

void ofRecordingRenderer::drawPolyline(const std::vector<ofVec2f>& vertices, bool closed) {
    ofDrawCommand c = command(ofDrawCommand::Polyline, style());
    c.points = vertices;
    c.closed = closed;
    commands.push_back(c);
}

void ofRecordingRenderer::clear(float r, float g, float b, float a) {
    ofDrawCommand c = command(ofDrawCommand::Clear, style());
    c.clearColor.set(r, g, b, a);
    commands.push_back(c);
}

void ofRecordingRenderer::drawText(const ofTrueTypeFont& font, const std::string& text, float x,
                                   float y) {
    ofDrawCommand c = command(ofDrawCommand::Text, style());
    c.points = {{x, y}};
    // The box is computed now from the font's layout. target keeps only the font's address;
    // nothing keeps the font alive.
    c.rect = font.getStringBoundingBox(text, x, y);
    c.text = text;
    c.target = &font;
    commands.push_back(c);
}

void ofRecordingRenderer::drawImage(const ofImage& image, float x, float y, float w, float h) {
    // The destination is recorded as given, without checking whether the image is allocated.
    commands.push_back(placed(ofDrawCommand::Image, style(), ofRectangle(x, y, w, h), &image));
}

void ofRecordingRenderer::allocateFbo(ofFbo&) {}

void ofRecordingRenderer::releaseFbo(ofFbo&) {}

void ofRecordingRenderer::beginFbo(ofFbo& fbo) {
    // Begin and end carry the same frame and target, so a test can pair them.
    commands.push_back(placed(ofDrawCommand::BeginFbo, style(), frameOf(fbo), &fbo));
}

void ofRecordingRenderer::endFbo(ofFbo& fbo) {
    commands.push_back(placed(ofDrawCommand::EndFbo, style(), frameOf(fbo), &fbo));
}

void ofRecordingRenderer::drawFbo(const ofFbo& fbo, float x, float y, float w, float h) {
    commands.push_back(placed(ofDrawCommand::Fbo, style(), ofRectangle(x, y, w, h), &fbo));
}

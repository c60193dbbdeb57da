#include "ofRecordingRenderer.h"

#include "ofFbo.h"
#include "ofImage.h"
#include "ofTrueTypeFont.h"

namespace {

ofDrawCommand command(ofDrawCommand::Kind kind, const ofStyle& style) {
    ofDrawCommand c;
    c.kind = kind;
    c.style = style;
    return c;
}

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
    c.rect = font.getStringBoundingBox(text, x, y);
    c.text = text;
    c.target = &font;
    commands.push_back(c);
}

void ofRecordingRenderer::drawImage(const ofImage& image, float x, float y, float w, float h) {
    ofDrawCommand c = command(ofDrawCommand::Image, style());
    c.rect.set(x, y, w, h);
    c.target = &image;
    commands.push_back(c);
}

void ofRecordingRenderer::allocateFbo(ofFbo&) {}

void ofRecordingRenderer::releaseFbo(ofFbo&) {}

void ofRecordingRenderer::beginFbo(ofFbo& fbo) {
    ofDrawCommand c = command(ofDrawCommand::BeginFbo, style());
    c.rect.set(0, 0, fbo.getWidth(), fbo.getHeight());
    c.target = &fbo;
    commands.push_back(c);
}

void ofRecordingRenderer::endFbo(ofFbo& fbo) {
    ofDrawCommand c = command(ofDrawCommand::EndFbo, style());
    c.rect.set(0, 0, fbo.getWidth(), fbo.getHeight());
    c.target = &fbo;
    commands.push_back(c);
}

void ofRecordingRenderer::drawFbo(const ofFbo& fbo, float x, float y, float w, float h) {
    ofDrawCommand c = command(ofDrawCommand::Fbo, style());
    c.rect.set(x, y, w, h);
    c.target = &fbo;
    commands.push_back(c);
}

/*
 * Checks ofxStripChart::draw command by command through the fixture's recorder: the outline, the
 * title, the traces, the marker and sample circles, the hover readout with its leader line, the
 * label boxes, the size lines and the pinned "Options" panel. drawAt moves the pointer and draws
 * one frame. When the pointer is inside the frame, it cuts the panel's commands off the end of the
 * list, counting them by drawing the panel alone. Tests then pick commands by kind or text and
 * compare their positions with the value mapping worked out from the samples. Some tests also
 * follow the style that draw leaves set, because fill and winding mode carry over to the next
 * graph.
 */
#include <string>
#include <vector>

#include "StripChartFixture.h"
#include "ofGraphics.h"

namespace {

// A graph at (100, 100), 500 x 250, in black as the application colours it, with the font and
// icons; the pointer rests outside the window unless a test moves it.
class DrawRender : public StripChartFixture {
protected:
    void SetUp() override {
        StripChartFixture::SetUp();
        installAssets();
        graph.setup(100, 100, 500, 250);
        graph.setColor(ofColor::black);
        // The pointer starts outside the frame, so no readout and no panel are recorded until a
        // test moves it.
        setMouse(-50, -50, false);
    }

    // Draws one frame with the pointer at (x, y) and returns the graph's own commands, without
    // those of its "Options" panel.
    std::vector<ofDrawCommand> drawAt(int x, int y) {
        setMouse(x, y, false);
        recorder.commands.clear();
        graph.draw();
        std::vector<ofDrawCommand> drawn = recorder.commands;
        // The panel is only recorded while the pointer is inside the frame. Its commands are taken
        // to be the last ones recorded.
        if (graph.graphRect.inside(x, y)) {
            const size_t panel = panelCommandCount();
            EXPECT_GE(drawn.size(), panel);
            drawn.resize(drawn.size() - panel);
        }
        return drawn;
    }

    size_t panelCommandCount() {
        // A separate recorder counts the panel's commands on their own. The fixture's recorder is
        // made current again afterwards so later drawing is still captured.
        ofRecordingRenderer panelRecorder;
        ofSetCurrentRenderer(&panelRecorder);
        graph.gui.draw();
        ofSetCurrentRenderer(&recorder);
        return panelRecorder.commands.size();
    }

    static std::vector<ofDrawCommand> ofKind(const std::vector<ofDrawCommand>& commands,
                                             ofDrawCommand::Kind kind) {
        std::vector<ofDrawCommand> found;
        for (const ofDrawCommand& c : commands) {
            if (c.kind == kind) {
                found.push_back(c);
            }
        }
        return found;
    }

    static const ofDrawCommand* textCommand(const std::vector<ofDrawCommand>& commands,
                                            const std::string& text) {
        for (const ofDrawCommand& c : commands) {
            if (c.kind == ofDrawCommand::Text && c.text == text) {
                return &c;
            }
        }
        return nullptr;
    }

    // Oldest first: 0, -4, 2, 4. Scale 4; the newest (4) stands at x 100, 10% below the top.
    void addFourSamples(int markOldest = 2) {
        graph.add(0.0f, markOldest);
        graph.add(-4.0f);
        graph.add(2.0f, 1);
        graph.add(4.0f);
    }

    ofxStripChart graph;
};

TEST_F(DrawRender, OutlineAndTitleWithFillOff) {
    ofFill();
    ofSetLineWidth(3);
    const std::vector<ofDrawCommand> drawn = drawAt(-50, -50);

    ASSERT_EQ(drawn.size(), 2u) << "no series: outline and title only";
    EXPECT_EQ(drawn[0].kind, ofDrawCommand::Rectangle);
    EXPECT_EQ(drawn[0].rect, ofRectangle(100, 100, 500, 250));
    // The outline is unfilled and one pixel wide, even though the test turned fill on and set
    // width 3 before drawing.
    EXPECT_FALSE(drawn[0].style.bFill);
    EXPECT_EQ(drawn[0].style.lineWidth, 1);
    EXPECT_EQ(drawn[0].style.color, ofColor::black);
    // With no name set, the title reads "noname" and is drawn at the frame's top-left corner in
    // nameFont.
    EXPECT_EQ(drawn[1].text, "noname");
    EXPECT_EQ(drawn[1].points[0], ofVec2f(100, 100));
    EXPECT_EQ(drawn[1].target, &graph.nameFont);
}

TEST_F(DrawRender, HoveredEmptyGraphAddsOnlyThePanel) {
    const std::vector<ofDrawCommand> drawn = drawAt(300, 200);
    // After the panel is cut off, the two commands remain, while the full recording holds more.
    EXPECT_EQ(drawn.size(), 2u);
    EXPECT_GT(recorder.commands.size(), 2u);
}

TEST_F(DrawRender, TraceRunsFromNewestOnTheLeftWithTheValueMapping) {
    addFourSamples();
    // The test sets nonzero winding, but the trace is recorded with odd winding, and draw leaves
    // that mode set.
    ofSetPolyMode(OF_POLY_WINDING_NONZERO);
    const std::vector<ofDrawCommand> traces = ofKind(drawAt(-50, -50), ofDrawCommand::Polyline);

    ASSERT_EQ(traces.size(), 1u);
    // The largest magnitude is 4, so y = 225 - 25 x value, with the centre line at 225 and 4
    // landing at 125. Four samples sit 125 apart from x 100, newest first: 4 at (100, 125), 2 at
    // (225, 175), -4 at (350, 325) and 0 at (475, 225).
    const std::vector<ofVec2f> expected = {{100, 125}, {225, 175}, {350, 325}, {475, 225}};
    EXPECT_EQ(traces[0].points, expected);
    EXPECT_FALSE(traces[0].closed);
    EXPECT_FALSE(traces[0].style.bFill);
    EXPECT_EQ(traces[0].style.color, ofColor::black);
    EXPECT_EQ(traces[0].style.polyMode, OF_POLY_WINDING_ODD);
    EXPECT_EQ(ofGetStyle().polyMode, OF_POLY_WINDING_ODD) << "the winding mode stays set";
}

TEST_F(DrawRender, OnlyNegativeValuesLieInTheLowerHalf) {
    graph.add(-1.0f);
    graph.add(-3.0f);
    const std::vector<ofDrawCommand> traces = ofKind(drawAt(-50, -50), ofDrawCommand::Polyline);
    ASSERT_EQ(traces.size(), 1u);
    // Scaling uses the largest magnitude, 3, and zero stays on the centre line. The newest sample,
    // -3, reaches 225 + 100 = 325, and -1 reaches 225 + 100/3, leaving the upper half empty.
    EXPECT_FLOAT_EQ(traces[0].points[0].y, 325);
    EXPECT_FLOAT_EQ(traces[0].points[1].y, 225 + 100.0f / 3);
}

TEST_F(DrawRender, AllZeroValuesAndLabelsSitOnTheCentreLine) {
    graph.add(0.0f);
    graph.add(0.0f);
    const std::vector<ofDrawCommand> drawn = drawAt(300, 200);

    // With every value zero there is no magnitude to scale by, yet the points and the "0" label
    // still land on the centre line. The label's baseline sits half its box height below 225.
    const std::vector<ofVec2f> points = ofKind(drawn, ofDrawCommand::Polyline)[0].points;
    for (const ofVec2f& p : points) {
        EXPECT_EQ(p.y, 225);
    }
    const ofDrawCommand* label = textCommand(drawn, "0");
    ASSERT_NE(label, nullptr);
    const ofRectangle box = graph.labelFont.getStringBoundingBox("0", 0, 0, true);
    EXPECT_FLOAT_EQ(label->points[0].y, 225 + box.height / 2);
}

TEST_F(DrawRender, OldestSampleSitsOneStepShortOfTheRightEdge) {
    for (int i = 0; i < 7; ++i) {
        graph.add(static_cast<float>(i));
    }
    const std::vector<ofVec2f> points = ofKind(drawAt(-50, -50), ofDrawCommand::Polyline)[0].points;
    ASSERT_EQ(points.size(), 7u);
    EXPECT_EQ(points.front().x, 100);
    // The step is 500/7, so the oldest of seven samples lands at 100 + 6 x 500/7, which is 600 -
    // 500/7.
    EXPECT_NEAR(points.back().x, 600 - 500.0f / 7, 1e-3);
}

TEST_F(DrawRender, RedCirclesComeBeforeTheirSeriesTrace) {
    graph.add({1.0f, 2.0f}, 1);
    graph.add({3.0f, 4.0f}, 2);
    const std::vector<ofDrawCommand> drawn = drawAt(-50, -50);

    std::vector<ofDrawCommand::Kind> order;
    // Indices 0 and 1 are the outline and title.
    for (size_t i = 2; i < drawn.size(); ++i) {
        order.push_back(drawn[i].kind);
    }
    EXPECT_EQ(order,
              (std::vector<ofDrawCommand::Kind>{ofDrawCommand::Circle, ofDrawCommand::Polyline,
                                                ofDrawCommand::Circle, ofDrawCommand::Polyline}));
    const ofDrawCommand& circle = drawn[2];
    EXPECT_EQ(circle.radius, 8);
    EXPECT_EQ(circle.style.color, ofColor::red);
    EXPECT_FALSE(circle.style.bFill);
    // Series 0 holds 1 (oldest) and 3 (newest). With two samples the step is 250, which puts the
    // oldest at x 350. Its y is 225 - 1 x 25, because the largest magnitude across both series is
    // 4.
    EXPECT_EQ(circle.points[0], ofVec2f(350, 200));
    EXPECT_EQ(drawn[3].style.color, ofColor::black) << "a marked sample leaves the trace colour";
    // The second series' trace takes the palette's second entry.
    EXPECT_EQ(drawn[5].style.color, ofColor::lightBlue);
}

TEST_F(DrawRender, HoverReadoutShowsTheNearestSample) {
    addFourSamples();
    // The sample nearest to (226, 180) is (225, 175), index 1 with value 2. The readout ":1, 2" is
    // placed 10 pixels right of the pointer, and the leader line runs from there to that sample.
    const std::vector<ofDrawCommand> drawn = drawAt(226, 180);

    const std::vector<ofDrawCommand> circles = ofKind(drawn, ofDrawCommand::Circle);
    // One radius-8 ring, then one radius-2 circle for each of series 0's four samples when
    // hovered.
    ASSERT_EQ(circles.size(), 1u + 4u);
    for (size_t i = 1; i < circles.size(); ++i) {
        EXPECT_EQ(circles[i].radius, 2);
        EXPECT_FALSE(circles[i].style.bFill) << "series 0's sample circles are outlines";
    }

    const ofDrawCommand* readout = textCommand(drawn, ":1, 2");
    ASSERT_NE(readout, nullptr);
    EXPECT_EQ(readout->points[0], ofVec2f(236, 180));
    EXPECT_EQ(readout->style.color, ofColor::black);
    EXPECT_EQ(readout->target, &graph.labelFont);

    const std::vector<ofDrawCommand> lines = ofKind(drawn, ofDrawCommand::Line);
    ASSERT_FALSE(lines.empty());
    EXPECT_EQ(lines[0].points, (std::vector<ofVec2f>{{236, 180}, {225, 175}}));

    const std::vector<ofDrawCommand> boxes = ofKind(drawn, ofDrawCommand::Rectangle);
    ASSERT_GE(boxes.size(), 2u);
    // Rectangle 0 is the outline and rectangle 1 is the readout's translucent grey backing box.
    EXPECT_EQ(boxes[1].rect, graph.labelFont.getStringBoundingBox(":1, 2", 236, 180, true));
    EXPECT_TRUE(boxes[1].style.bFill);
    EXPECT_EQ(boxes[1].style.color, ofColor(127, 127, 127, 160));
}

TEST_F(DrawRender, MaxAndMinLabelsWithTicksAndSizeLine) {
    addFourSamples();
    const std::vector<ofDrawCommand> drawn = drawAt(226, 180);

    struct Label {
        const char* text;
        float centre;
    };
    // The labels are centred on the rows of the extremes, 4 at 125 and -4 at 325. Each text
    // baseline is half the box height below that row at x 110, and each tick crosses the left edge
    // from x 95 to 105.
    for (const Label& label : {Label{"4", 125}, Label{"-4", 325}}) {
        SCOPED_TRACE(label.text);
        const ofRectangle size = graph.labelFont.getStringBoundingBox(label.text, 0, 0, true);
        const ofDrawCommand* text = textCommand(drawn, label.text);
        ASSERT_NE(text, nullptr);
        EXPECT_EQ(text->points[0], ofVec2f(110, label.centre + size.height / 2));
        EXPECT_EQ(text->style.color, ofColor::black);

        bool boxFound = false;
        bool tickFound = false;
        for (const ofDrawCommand& c : drawn) {
            boxFound |= c.kind == ofDrawCommand::Rectangle &&
                        c.rect == ofRectangle(110, label.centre - size.height / 2, size.width,
                                              size.height) &&
                        c.style.bFill && c.style.color == graph.fillColor;
            tickFound |= c.kind == ofDrawCommand::Line &&
                         c.points == std::vector<ofVec2f>{{95, label.centre}, {105, label.centre}};
        }
        EXPECT_TRUE(boxFound);
        EXPECT_TRUE(tickFound);
    }

    const ofDrawCommand* sizeLine = textCommand(drawn, "data size[0]: 4");
    ASSERT_NE(sizeLine, nullptr);
    // The first size line sits at the frame's bottom-left corner, (100, 350).
    EXPECT_EQ(sizeLine->points[0], ofVec2f(100, 350));
    EXPECT_EQ(sizeLine->style.color, ofColor::black);
    // This relies on the size line's filled box being recorded directly before its text.
    const ofDrawCommand& sizeBox = *(sizeLine - 1);
    EXPECT_EQ(sizeBox.kind, ofDrawCommand::Rectangle);
    EXPECT_EQ(sizeBox.rect,
              graph.labelFont.getStringBoundingBox("data size[0]: 4", 100, 350, true));
    EXPECT_TRUE(sizeBox.style.bFill);
    EXPECT_EQ(sizeBox.style.color, graph.fillColor);
    EXPECT_EQ(ofGetStyle().color, ofColor::black);
    EXPECT_TRUE(ofGetStyle().bFill) << "a readout leaves fill on";
}

TEST_F(DrawRender, SeveralSeriesStackReadoutsUpAndSizeLinesDown) {
    graph.add({1.0f, 2.0f}, 2);
    graph.add({3.0f, 4.0f}, 2);
    const std::vector<ofDrawCommand> drawn = drawAt(300, 200);

    ASSERT_NE(textCommand(drawn, "data size[1]: 2"), nullptr);
    // Each further size line goes 12 pixels lower, and each further readout goes 12 pixels higher
    // from the pointer's y, in its series' palette colour.
    EXPECT_EQ(textCommand(drawn, "data size[1]: 2")->points[0], ofVec2f(100, 362));
    int readouts = 0;
    for (const ofDrawCommand& c : ofKind(drawn, ofDrawCommand::Text)) {
        if (!c.text.empty() && c.text[0] == ':') {
            EXPECT_EQ(c.points[0], ofVec2f(310, 200 - 12.0f * readouts));
            EXPECT_EQ(c.style.color, graph.colors[readouts]);
            ++readouts;
        }
    }
    EXPECT_EQ(readouts, 2);
    const std::vector<ofDrawCommand> traces = ofKind(drawn, ofDrawCommand::Polyline);
    ASSERT_EQ(traces.size(), 2u);
    EXPECT_EQ(traces[0].style.color, ofColor::black);
    EXPECT_EQ(traces[1].style.color, ofColor::lightBlue);
    const std::vector<ofDrawCommand> circles = ofKind(drawn, ofDrawCommand::Circle);
    ASSERT_EQ(circles.size(), 4u);
    EXPECT_FALSE(circles[1].style.bFill);
    // Series 0's circles are outlines. Fill, once turned on during series 0's readout, stays on
    // for series 1's circles.
    EXPECT_TRUE(circles[2].style.bFill) << "later series' circles come after fill is turned on";
    for (size_t i = 0; i < 4; ++i) {
        EXPECT_EQ(circles[i].style.color, graph.colors[i / 2]) << "sample circle " << i;
    }
}

// Series i is drawn in palette entry i % 10: the eleventh in the main colour again.
TEST_F(DrawRender, EleventhSeriesTakesThePalettesFirstEntryAgain) {
    // A single add of eleven values creates eleven series, one trace each.
    graph.add(std::vector<float>(11, 1.0f), 2);
    const std::vector<ofDrawCommand> traces = ofKind(drawAt(-50, -50), ofDrawCommand::Polyline);
    ASSERT_EQ(traces.size(), 11u);
    for (size_t i = 0; i < 11; ++i) {
        EXPECT_EQ(traces[i].style.color, graph.colors[i % 10]) << "series " << i;
    }
}

// A series emptied by a limit of 0 has no nearest sample: no sample circles and no readout
// text, but fill is turned on for it and its labels and size line are drawn as for any other.
TEST_F(DrawRender, AnEmptySeriesKeepsItsLabelsAndSizeLine) {
    graph.add({1.0f, 2.0f}, 2);
    graph.setBufSize(0);
    graph.add(5.0f);  // empties series 0 only; the extremes stay 2 and 1
    const std::vector<ofDrawCommand> drawn = drawAt(300, 200);

    int readouts = 0;
    for (const ofDrawCommand& c : ofKind(drawn, ofDrawCommand::Text)) {
        // A readout is any text starting with ':', so this counts one per series that has a
        // nearest sample.
        readouts += !c.text.empty() && c.text[0] == ':';
    }
    EXPECT_EQ(readouts, 1) << "series 0 has no readout";
    // Series 1's readout shows its only sample, index 0, with value 2.
    EXPECT_NE(textCommand(drawn, ":0, 2"), nullptr);
    EXPECT_NE(textCommand(drawn, "data size[0]: 0"), nullptr);
    EXPECT_NE(textCommand(drawn, "data size[1]: 1"), nullptr);
    const std::vector<ofDrawCommand> boxes = ofKind(drawn, ofDrawCommand::Rectangle);
    ASSERT_GE(boxes.size(), 2u);
    EXPECT_TRUE(boxes[1].style.bFill) << "series 0's max label box";
    const std::vector<ofDrawCommand> circles = ofKind(drawn, ofDrawCommand::Circle);
    ASSERT_EQ(circles.size(), 1u);
    EXPECT_TRUE(circles[0].style.bFill) << "series 1's sample circle comes after fill is on";
}

TEST_F(DrawRender, EqualDistancesChooseTheNewerSample) {
    graph.add(0.0f);
    graph.add(0.0f);
    // Samples at x 100 (newest) and 350 (oldest), both on the centre line.
    const std::vector<ofDrawCommand> drawn = drawAt(225, 225);
    // Both samples are 125 pixels from the pointer, and the tie goes to index 0, the newest.
    EXPECT_NE(textCommand(drawn, ":0, 0"), nullptr);
    EXPECT_EQ(textCommand(drawn, ":1, 0"), nullptr);
}

// A sample 1000 pixels or more from the pointer is never the nearest. With none nearer the
// readout falls back to the newest sample, which is also where the leader line ends.
TEST_F(DrawRender, SamplesAThousandPixelsAwayAreNeverChosen) {
    // A 3000-pixel frame puts the two samples 1500 apart. At x 2500 the oldest is exactly 1000
    // away and is rejected, so index 0 is shown. At 2499 it is 999 away and is chosen.
    graph.graphRect.set(0, 0, 3000, 250);
    graph.add(5.0f);
    graph.add(5.0f);  // the newest at x 0, the oldest at x 1500, both at y 25
    const struct {
        int x;
        const char* readout;
        ofVec2f lineEnd;
    } pointers[] = {{2500, ":0, 5", {0, 25}}, {2499, ":1, 5", {1500, 25}}};
    for (const auto& p : pointers) {
        SCOPED_TRACE(p.x);
        const std::vector<ofDrawCommand> drawn = drawAt(p.x, 25);
        EXPECT_NE(textCommand(drawn, p.readout), nullptr);
        EXPECT_EQ(ofKind(drawn, ofDrawCommand::Line)[0].points[1], p.lineEnd);
    }
}

TEST_F(DrawRender, EdgeOfTheFrameIsOutsideOnePixelInIsInside) {
    addFourSamples();
    const size_t panel = panelCommandCount();

    // x 100 lies on the left edge, which counts as outside, so no readout and no panel are drawn.
    // At x 101 both appear.
    setMouse(100, 200, false);
    recorder.commands.clear();
    graph.draw();
    const size_t onEdge = recorder.commands.size();
    EXPECT_EQ(textCommand(recorder.commands, ":0, 4"), nullptr);

    const std::vector<ofDrawCommand> inside = drawAt(101, 200);
    EXPECT_NE(textCommand(inside, ":0, 4"), nullptr);
    // The full recording equals the graph's own commands plus the panel's count, which shows the
    // panel's commands come last.
    EXPECT_EQ(recorder.commands.size(), inside.size() + panel);
    EXPECT_GT(inside.size(), onEdge);
}

TEST_F(DrawRender, NoDrawKeepsOutlineTitleAndPanelOnly) {
    addFourSamples();
    // noDrawToggle suppresses the traces, circles, labels and readout even with the pointer
    // inside, but not the panel.
    graph.noDrawToggle = true;
    const std::vector<ofDrawCommand> drawn = drawAt(226, 180);

    ASSERT_EQ(drawn.size(), 2u);
    EXPECT_EQ(drawn[0].kind, ofDrawCommand::Rectangle);
    EXPECT_EQ(drawn[1].kind, ofDrawCommand::Text);
    EXPECT_GT(recorder.commands.size(), 2u) << "the panel still shows";
}

TEST_F(DrawRender, NextGraphStartsWithFillOff) {
    addFourSamples(1);
    ofxStripChart next;
    next.setup(700, 100, 300, 200);
    next.add(1.0f, 1);
    drawAt(226, 180);
    // The hovered draw leaves fill turned on globally.
    ASSERT_TRUE(ofGetStyle().bFill);

    recorder.commands.clear();
    next.draw();
    // The next graph's outline and ring are still unfilled, so its draw turns fill off before
    // drawing.
    EXPECT_FALSE(recorder.commands[0].style.bFill);
    EXPECT_FALSE(ofKind(recorder.commands, ofDrawCommand::Circle)[0].style.bFill);
}

// The mouse handling comes after the outline, title, panel place and traces: in a frame in
// which the graph moves, those still use the frame as it was, the readout the frame as moved.
TEST_F(DrawRender, AMovingGraphsReadoutIsAheadByOneFrame) {
    addFourSamples();
    // With the button held, the second frame's pointer is (10, 15) further on, and the frame moves
    // by that offset.
    setMouse(200, 200, true);
    graph.draw();
    setMouse(210, 215, true);
    recorder.commands.clear();
    graph.draw();

    const std::vector<ofDrawCommand>& drawn = recorder.commands;
    EXPECT_EQ(drawn[0].rect, ofRectangle(100, 100, 500, 250));
    EXPECT_EQ(ofKind(drawn, ofDrawCommand::Polyline)[0].points[0], ofVec2f(100, 125));
    // The panel is still placed from the frame as it was before the move, while the size line
    // already sits at (100 + 10, 350 + 15).
    EXPECT_EQ(graph.gui.getPosition().x, 500);
    const ofDrawCommand* sizeLine = textCommand(drawn, "data size[0]: 4");
    ASSERT_NE(sizeLine, nullptr);
    EXPECT_EQ(sizeLine->points[0], ofVec2f(110, 365));
    // The button is released and the graph drawn once more, so the drag ends within the test.
    setMouse(210, 215, false);
    graph.draw();
}

// A position file may put the frame anywhere an int reaches, its place and size taken as they
// are: with the pointer inside, the graph and its panel are drawn where the frame is (to the
// precision of a float out there).
TEST_F(DrawRender, AFrameAtTheEndsOfTheIntRangeIsDrawnWhereItIs) {
    const struct {
        const char* file;
        int mouseX, mouseY;
    } cases[] = {
        {"<settings><x>100</x><y>2147483647</y><w>500</w><h>-2147483648</h></settings>", 300, 200},
        {"<settings><x>2147483647</x><y>2147483647</y><w>-2147483648</w><h>-2147483648</h>"
         "</settings>",
         300, 200},
        {"<settings><x>-2147483648</x><y>-2147483648</y><w>2147483647</w><h>2147483647</h>"
         "</settings>",
         -10, -10},
    };
    addFourSamples();
    for (const auto& c : cases) {
        writeFile(positionFile("far"), c.file);
        testing::internal::CaptureStdout();
        graph.setName("far");
        // setName reads the position file of that name, which prints "load settings" and replaces
        // graphRect with the stored values as they are.
        ASSERT_EQ(testing::internal::GetCapturedStdout(), "load settings\n") << c.file;
        const ofRectangle frame = graph.graphRect;
        // This makes sure the chosen pointer lies within the loaded frame, whatever signs its
        // width and height have.
        ASSERT_TRUE(frame.inside(c.mouseX, c.mouseY)) << c.file;

        setMouse(c.mouseX, c.mouseY, false);
        recorder.commands.clear();
        graph.draw();

        EXPECT_EQ(ofKind(recorder.commands, ofDrawCommand::Rectangle)[0].rect, frame) << c.file;
        const ofDrawCommand* readout = textCommand(recorder.commands, ":0, 4");
        ASSERT_NE(readout, nullptr) << c.file;
        EXPECT_EQ(readout->points[0], ofVec2f(c.mouseX + 10, c.mouseY)) << c.file;
        const ofDrawCommand* header = textCommand(recorder.commands, "Options");
        ASSERT_NE(header, nullptr) << c.file;
        EXPECT_NEAR(header->rect.y, frame.y, 1024) << c.file << ": the panel's header text";
    }
}

TEST_F(DrawRender, PanelIsPinnedToTheTopRightCornerEveryFrame) {
    // The panel's position is overwritten on every draw and pinned to the frame's top, at y 100,
    // and to x 500.
    graph.gui.setPosition(5, 5);
    drawAt(-50, -50);
    EXPECT_EQ(graph.gui.getPosition().x, 500);
    EXPECT_EQ(graph.gui.getPosition().y, 100);
}

}  // namespace

#include <string>

#include "StripChartFixture.h"
#include "ofSystemUtils.h"

namespace {

// Clicks on the "Options" panel of a hovered graph reach the graph's own operations.
class OptionsPanel : public StripChartFixture {
protected:
    void SetUp() override {
        StripChartFixture::SetUp();
        installAssets();
        graph.setup(100, 100, 500, 250);
        ofSetSaveDialogHandler([this](const std::string& proposed, const std::string&) {
            ++dialogsShown;
            lastProposal = proposed;
            return ofFileDialogResult();
        });
    }

    void TearDown() override {
        ofSetSaveDialogHandler(nullptr);
        StripChartFixture::TearDown();
    }

    // Draws a frame with the pointer inside the graph, so that its panel takes clicks, then
    // presses and releases on the control between two frames, at the given fraction of its width
    // and half its height.
    void click(const ofxBaseGui& control, float across = 0.5f) {
        setMouse(300, 200, false);
        graph.draw();
        const ofRectangle& shape = control.getShape();
        const float x = shape.x + shape.width * across;
        const float y = shape.y + shape.height / 2;
        ofMouseEventArgs press{ofMouseEventArgs::Pressed, x, y, 0};
        ofNotifyMouseEvent(press);
        ofMouseEventArgs release{ofMouseEventArgs::Released, x, y, 0};
        ofNotifyMouseEvent(release);
    }

    ofxStripChart graph;
    int dialogsShown = 0;
    std::string lastProposal;
};

TEST_F(OptionsPanel, SaveCsvButtonOpensTheDialogOncePerClick) {
    ::testing::internal::CaptureStdout();
    click(graph.saveCsvButton);
    EXPECT_EQ(dialogsShown, 1);
    click(graph.saveCsvButton);
    EXPECT_EQ(::testing::internal::GetCapturedStdout(), "\n\n\n\n");
    EXPECT_EQ(dialogsShown, 2);
    EXPECT_EQ(lastProposal.rfind("noname-", 0), 0u);
}

TEST_F(OptionsPanel, ClearPauseAndNoDrawWorkFromThePanel) {
    graph.add(1.0f);
    click(graph.clearButton);
    EXPECT_TRUE(graph.data.empty());

    click(graph.pauseToggle);
    EXPECT_TRUE(graph.pauseToggle);
    graph.add(1.0f);
    EXPECT_TRUE(graph.data.empty());

    click(graph.noDrawToggle);
    EXPECT_TRUE(graph.noDrawToggle);
}

// The slider spans 32 to 512 over its width, so a click a quarter, half and three quarters
// across sets 152, 272 and 392.
TEST_F(OptionsPanel, BufSizeSliderSetsTheLimit) {
    const struct {
        float across;
        int limit;
    } clicks[] = {{0.25f, 152}, {0.5f, 272}, {0.75f, 392}};
    for (const auto& c : clicks) {
        click(graph.bufSizeSlider, c.across);
        EXPECT_EQ(static_cast<int>(graph.bufSizeSlider), c.limit) << c.across;
        EXPECT_EQ(graph.maxLengthOfData, c.limit) << c.across;
    }
}

// The panel as the user meets it: its header text, its controls' labels top to bottom, and
// where each sits once the panel is pinned to the graph's top-right corner (the first graph of
// a process has an 18-pixel header, each control is 100 x 16 with one pixel between). A press on
// each place reaches the control that the label names.
TEST_F(OptionsPanel, FiveLabelledControlsInOrderEachClickReachingItsOwn) {
    setMouse(300, 200, false);
    graph.draw();
    EXPECT_EQ(graph.gui.getName(), "Options");
    EXPECT_EQ(graph.gui.getShape(), ofRectangle(500, 100, 100, 104));
    const char* labels[] = {"BufSize", "Save CSV", "Pause", "No draw", "Clear"};
    ASSERT_EQ(graph.gui.getNumControls(), 5u);
    for (std::size_t i = 0; i < 5; ++i) {
        EXPECT_EQ(graph.gui.getControl(i)->getName(), labels[i]) << i;
        EXPECT_EQ(graph.gui.getControl(i)->getShape(), ofRectangle(500, 119 + 17 * i, 100, 16))
            << labels[i];
    }

    const auto clickRow = [&](int row) {
        setMouse(300, 200, false);
        graph.draw();
        const float y = 119 + 17 * row + 8;
        ofMouseEventArgs press{ofMouseEventArgs::Pressed, 575, y, 0};
        ofNotifyMouseEvent(press);
        ofMouseEventArgs release{ofMouseEventArgs::Released, 575, y, 0};
        ofNotifyMouseEvent(release);
    };
    clickRow(0);
    EXPECT_EQ(graph.maxLengthOfData, 392) << "three quarters across BufSize";
    ::testing::internal::CaptureStdout();
    clickRow(1);
    ::testing::internal::GetCapturedStdout();
    EXPECT_EQ(dialogsShown, 1) << "Save CSV";
    clickRow(2);
    EXPECT_TRUE(graph.pauseToggle);
    EXPECT_FALSE(graph.noDrawToggle);
    clickRow(3);
    EXPECT_TRUE(graph.noDrawToggle);
    graph.pauseToggle = false;
    graph.add(1.0f);
    clickRow(4);
    EXPECT_TRUE(graph.data.empty()) << "Clear";
}

}  // namespace

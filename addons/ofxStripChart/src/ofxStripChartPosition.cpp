/*
 * Places a graph by name and keeps its frame in an XML file named after it in the data folder, so
 * the graph reopens where it was left. saveSettings runs on each mouse release.
 */
#include <iostream>

#include "ofUtils.h"
#include "ofxStripChart.h"

void ofxStripChart::setup(std::string graphName) {
    // Two separate statements: the x draw must come first.
    const int x = static_cast<int>(ofRandom(300) + 200);
    const int y = static_cast<int>(ofRandom(200) + 200);
    setup(x, y, 500, 250);
    setName(graphName);
}

void ofxStripChart::setName(std::string graphName) {
    name = graphName;
    // If the file is missing or unreadable, the random frame from setup stays.
    if (!settingsXml.loadFile(positionFilePath())) {
        return;
    }
    std::cout << "load settings" << std::endl;
    // Stored values are taken as they are, even below the resize floors or off screen.
    graphRect.x = settingsXml.getValue("settings:x", 0);
    graphRect.y = settingsXml.getValue("settings:y", 0);
    graphRect.width = settingsXml.getValue("settings:w", 0);
    graphRect.height = settingsXml.getValue("settings:h", 0);
}

void ofxStripChart::saveSettings() {
    settingsXml.setValue("settings:x", static_cast<double>(graphRect.x));
    settingsXml.setValue("settings:y", static_cast<double>(graphRect.y));
    settingsXml.setValue("settings:w", static_cast<double>(graphRect.width));
    settingsXml.setValue("settings:h", static_cast<double>(graphRect.height));
    // The path follows the current name, so a renamed graph writes to a new file.
    settingsXml.saveFile(positionFilePath());
}

std::string ofxStripChart::positionFilePath() const {
    return ofToDataPath("ofxStripChart/" + name + ".xml");
}

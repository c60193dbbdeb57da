#include <iostream>
#include <sstream>

#include "ofReplaceFile.h"
#include "ofSystemUtils.h"
#include "ofUtils.h"
#include "ofxStripChart.h"

// One row per sample of series 0, newest first: the age, then the sample at the same index of
// every series, each field followed by a comma. Rows follow series 0; a shorter series leaves its
// field empty rather than reading past its end.
void ofxStripChart::saveCSV() {
    const std::string proposedName = name + "-" + ofGetTimestampString() + ".csv";
    const ofFileDialogResult result = ofSystemSaveDialog(proposedName, "Choose save directory");
    std::cout << result.getName() << std::endl;
    std::cout << result.getPath() << std::endl;
    if (result.getPath().empty()) {
        return;
    }

    // The rows are gathered first so that the chosen file is replaced whole or not at all.
    std::ostringstream csv;
    if (!data.empty()) {
        const size_t rows = data[0].size();
        for (size_t j = rows; j-- > 0;) {
            csv << ofToString(static_cast<float>(rows - 1 - j) * xScale) << ",";
            for (const std::vector<float>& series : data) {
                if (j < series.size()) {
                    csv << ofToString(series[j]);
                }
                csv << ",";
            }
            csv << "\n";
        }
    }
    ofReplaceFile(result.getPath(), csv.str());
}

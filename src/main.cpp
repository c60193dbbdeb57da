#include "ofApp.h"
#include "ofAppRunner.h"

int main() {
    ofSetupOpenGL(1024, 768, OF_WINDOW);
    // Value-initialised: the storage is zero-filled before the implicit constructor runs, so
    // whatever no constructor sets starts at zero, false or null.
    ofRunApp(new ofApp());
    return 0;
}

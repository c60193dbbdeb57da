// Prints the first random draw of a process that never seeds the generator itself, so that a
// test can compare the draws of separate runs.
#include <cstdio>

#include "ofUtils.h"

int main() {
    std::printf("%.9g\n", ofRandom(300));
    return 0;
}

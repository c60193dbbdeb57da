// saveFileProgram PATH TEXT: one save of TEXT into PATH, for tests that kill a save from outside
// (strace stops it at a chosen system call). Exits 0 when the file was saved.
#include "ofReplaceFile.h"

int main(int argc, char** argv) {
    if (argc != 3) {
        return 2;
    }
    return ofReplaceFile(argv[1], argv[2]) ? 0 : 1;
}

// The program's entry point: it runs the one application object, theApp.
#include "app/SkyraidApp.h"

int main(int argc, char** argv) {
    if (!theApp.ParseCommandLine(argc, argv)) return 2;
    return AfxWinMain();
}

// The program's entry point: it runs the one application object, theApp.
#include "platform/dialog.h"

int main() { return AfxWinMain(); }

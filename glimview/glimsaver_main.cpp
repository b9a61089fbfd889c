// The presentation player as a screensaver.
#include "glimview/GlimsaverProgram.h"

int main(int argc, char** argv) { return GlimsaverMain(argc, argv); }

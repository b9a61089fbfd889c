// The presentation player as a screensaver.
#include "programs/glimview/GlimsaverProgram.h"

int main(int argc, char** argv) { return GlimsaverMain(argc, argv); }

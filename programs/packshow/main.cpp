// The slideshow packager.
#include "programs/packshow/PackshowProgram.h"

int main(int argc, char** argv) { return PackshowMain(argc, argv); }

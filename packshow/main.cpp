// The slideshow packager.
#include "packshow/PackshowProgram.h"

int main(int argc, char** argv) { return PackshowMain(argc, argv); }

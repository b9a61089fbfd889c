// The stand-alone presentation player.
#include "programs/glimview/GlimviewProgram.h"

int main(int argc, char** argv) { return GlimviewMain(argc, argv); }

// The stand-alone presentation player.
#include "glimview/GlimviewProgram.h"

int main(int argc, char** argv) { return GlimviewMain(argc, argv); }

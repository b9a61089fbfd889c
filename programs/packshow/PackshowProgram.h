#pragma once
// The packager program: reads its command line and the description, shows
// the create-slideshow dialog, and removes the description once it is used.

// `argv` as the process got it; always 0.
int PackshowMain(int argc, char** argv);

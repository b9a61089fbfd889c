#pragma once
// Makes the normalising reader the maker of CACMFile sources, so that the
// packed in-memory audio and every later caller open real files, and the
// readers the file model's measure of songs. Called by the program entry
// at start.

void RegisterACMFileReader();

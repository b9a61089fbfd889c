#pragma once
// Makes the normalising reader the maker of CACMFile sources, so that the
// packed in-memory audio and every later caller open real files. Called by
// the program entry at start.

void RegisterACMFileReader();

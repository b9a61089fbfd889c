#pragma once
// Where the byte-identical copy of a photo, kept before its edits were first
// written into it, lies: under the user's data folder ("Originals"), in a
// folder named after the photo's exact path, under the photo's file name.
// The copy is found by the name the photo has now, so the file operations
// move it whenever they move or rename the photo.

#include <string>

// `photo` in drive form, exactly as spelled; empty when there is no data
// folder or no file name.
std::string KeptOriginalPath(const std::string& photo);

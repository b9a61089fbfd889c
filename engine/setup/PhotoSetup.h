#pragma once
// The slideshow source's setup that shows one photo: layer 16 draws the
// picture (a picture layer of kind 3) and its active mask selects the
// photo's tone and colour edits, which then render live over the picture.
// The build writes it into the program's data folder.

#include <cstdint>
#include <vector>

namespace photosetup {

constexpr int kPictureLayer = 16;

// The setup as a song file.
std::vector<uint8_t> MakePhotoSetup();
// Writes them to `path` (drive form), replacing the file in one step.
bool WritePhotoSetup(const char* path);

}  // namespace photosetup

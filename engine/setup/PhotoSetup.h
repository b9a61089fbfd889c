#pragma once
// The slideshow source's setup that shows one photo: layer 16 draws the
// picture (a picture layer of kind 3) and its active mask selects the
// photo's tone and colour edits, which then render live over the picture.
// The build writes it into the program's data folder.

#include <cstdint>
#include <functional>
#include <vector>

class CEffectSetupRecord;

namespace photosetup {

constexpr int kPictureLayer = 16;

// A song file whose one layer, `layer`, is in use with the source `flags`
// and not yet shown; `fill` sets its further words.
std::vector<uint8_t> MakeOneLayerSetup(int layer, uint32_t flags, const std::function<void(CEffectSetupRecord&)>& fill);
// The setup as a song file.
std::vector<uint8_t> MakePhotoSetup();
// Writes them to `path` (drive form), replacing the file in one step.
bool WritePhotoSetup(const char* path);

}  // namespace photosetup

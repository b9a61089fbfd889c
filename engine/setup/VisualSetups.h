#pragma once
// The visual setups the program ships: one for each built-in visualiser
// in the visualisers' folder, named so that the power meter, which shows
// its dial even in silence, comes first, and the analyser's and the power
// meter's setups of the fixed folder. Each draws its visualiser on layer
// 16. The build writes them into the program's data folder.

#include <cstdint>
#include <string>
#include <vector>

namespace visualsetups {

constexpr int kVisualLayer = 16;

struct VisualSetupFile {
  const char* name;  // file name below its folder
  bool fixed;        // in "Fixed" below the visualisers' folder
  int renderer;
  uint32_t options;
};

const std::vector<VisualSetupFile>& ShippedSetups();
// A setup whose layer 16 draws `renderer` with `options`, as a song file.
std::vector<uint8_t> MakeVisualSetup(int renderer, uint32_t options);
// Writes every shipped setup below `visualsFolder` (drive form, ending
// with a backslash; it and its "Fixed\" must exist), each replaced in one
// step. False when one could not be written.
bool WriteVisualSetups(const std::string& visualsFolder);

}  // namespace visualsetups

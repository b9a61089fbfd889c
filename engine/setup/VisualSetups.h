#pragma once
// The visual setups the program ships: one for each built-in visualiser
// in the visualisers' folder, named so that the power meter, which shows
// its dial even in silence, comes first, and the analyser's and the power
// meter's setups of the fixed folder. Each draws its visualiser on layer
// 16. The video file sources have one setup each, whose layer 16 plays the
// file. The build writes them into the program's data folder.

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
// The setup of the video file and movie sources: layer 16 takes the chosen
// file and plays it over and over.
std::vector<uint8_t> MakeVideoFileSetup();
// Writes it as "Video.vis" into "Movies\" and "QZMovies\" below
// `vazazorFolder` (drive form, ending with a backslash; both folders must
// exist). False when one could not be written.
bool WriteVideoFileSetups(const std::string& vazazorFolder);
// Writes every shipped setup below `visualsFolder` (drive form, ending
// with a backslash; it and its "Fixed\" must exist), each replaced in one
// step. False when one could not be written.
bool WriteVisualSetups(const std::string& visualsFolder);

}  // namespace visualsetups

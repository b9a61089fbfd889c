/*
 * Turns a fixed table of visualisers into one-layer song files and writes them below folders the
 * caller names. WriteVisualSetups makes one file per table row, while the video file setup is
 * built once and written twice. Both kinds go through photosetup::MakeOneLayerSetup, which sets
 * the source flags before the lambdas here add their words. Folder and file name are joined
 * without a separator, so a folder must end with a backslash.
 */
#include "engine/setup/VisualSetups.h"

#include "effects/core/CEffectBlock.h"
#include "engine/setup/CEffectSetupRecord.h"
#include "engine/setup/PhotoSetup.h"
#include "engine/setup/SongEnvelope.h"

namespace visualsetups {

namespace {

// The analyser's bars in their palette's colours, both channels.
constexpr uint32_t kAnalyzerLook = 0x10000 | 0x2;

}  // namespace

// Built on the first call and kept. The two fixed rows repeat renderers 1 and 6 with the same
// options as their numbered rows.
const std::vector<VisualSetupFile>& ShippedSetups() {
  static const std::vector<VisualSetupFile> setups = {
      {"01_Powermeter.vis", false, 6, 0},
      {"02_Analyzer.vis", false, 1, kAnalyzerLook},
      {"03_Spectrograph.vis", false, 4, 0},
      {"04_Frequency circle.vis", false, 5, 0x10000 | 0x1},
      {"05_Frequency line.vis", false, 7, 0},
      {"06_Waveform.vis", false, 8, 0},
      {"07_Snowflake.vis", false, 9, 0},
      {"08_Fractal Tree.vis", false, 10, 0},
      {"09_Dummy 1.vis", false, 2, 0},
      {"10_Dummy 2.vis", false, 3, 0},
      {"Analyzer.vis", true, 1, kAnalyzerLook},
      {"PowerOut.vis", true, 6, 0},
  };
  return setups;
}

std::vector<uint8_t> MakeVisualSetup(int renderer, uint32_t options) {
  return photosetup::MakeOneLayerSetup(kVisualLayer, effectblock::kSourceVisualiser,
                                       [renderer, options](CEffectSetupRecord& layer) {
                                         layer.block[effectblock::kVisualRenderer] = renderer;
                                         layer.block[effectblock::kVisualKeepBackground] = 0;
                                         layer.block[effectblock::kVisualOptions] = static_cast<int32_t>(options);
                                       });
}

std::vector<uint8_t> MakeVideoFileSetup() {
  return photosetup::MakeOneLayerSetup(kVisualLayer, effectblock::kSourceVideoFile | effectblock::kFlagLoop,
                                       [](CEffectSetupRecord& layer) {
                                         layer.block[effectblock::kTakesSourceFile] = 1;
                                       });
}

bool WriteVideoFileSetups(const std::string& vazazorFolder) {
  const std::vector<uint8_t> setup = MakeVideoFileSetup();
  bool written = true;
  // The write stands before `&& written`, so a failure in the first folder is remembered but the
  // second is still tried.
  for (const char* folder : {"Movies\\", "QZMovies\\"})
    written = songenvelope::WriteSongFile((vazazorFolder + folder + "Video.vis").c_str(), setup) && written;
  return written;
}

bool WriteVisualSetups(const std::string& visualsFolder) {
  bool written = true;
  for (const VisualSetupFile& setup : ShippedSetups()) {
    // A fixed row named "Analyzer.vis" ends up as "Fixed\Analyzer.vis" below the folder.
    const std::string path = visualsFolder + (setup.fixed ? "Fixed\\" : "") + setup.name;
    written = songenvelope::WriteSongFile(path.c_str(), MakeVisualSetup(setup.renderer, setup.options)) && written;
  }
  return written;
}

}  // namespace visualsetups

// Feeds arbitrary bytes, as a wave file for an audio CD, to the project as
// the burn builds the disc: the search for its sound (in the bytes alone
// and with a longer file behind them), the track added twice with CD-TEXT
// from a song's tags (here the input's first and last bytes, as any text a
// tag may hold), its sectors, and the BIN and CUE image written for an
// image-file recorder. It must never crash, hang or place the sound outside
// the file; the BIN holds exactly the sound of each track padded to whole
// sectors, and no tag text breaks a line of the CUE sheet.

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <sstream>
#include <string>

#include "burn/dvd/CAudioCDProject.h"
#include "burn/dvd/CdAudioWave.h"
#include "fuzz/FuzzScratch.h"
#include "platform/base/CString.h"
#include "platform/files/PathConversion.h"

namespace {

namespace fs = std::filesystem;

// The head the search walks at most; a longer input only copies more.
constexpr size_t kMostBytes = kCdAudioHeadLimit + 64;
constexpr size_t kTextBytes = 48;

std::string ReadAll(const fs::path& path) {
  std::ifstream in(path, std::ios::binary);
  return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

void CheckCue(const std::string& cue) {
  std::istringstream lines(cue);
  for (std::string line; std::getline(lines, line);) {
    const bool known = line.rfind("REM ", 0) == 0 || line.rfind("TITLE \"", 0) == 0 ||
                       line.rfind("PERFORMER \"", 0) == 0 || line.rfind("FILE \"", 0) == 0 ||
                       line.rfind("  TRACK ", 0) == 0 || line.rfind("    TITLE \"", 0) == 0 ||
                       line.rfind("    PERFORMER \"", 0) == 0 || line.rfind("    INDEX 01 ", 0) == 0;
    if (!known) std::abort();
  }
}

void CheckText(const std::string& text) {
  const std::string latin1 = CdTextLatin1(text);
  if (latin1.size() > 160) std::abort();
  for (char c : latin1)
    if (static_cast<unsigned char>(c) < 0x20) std::abort();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  CdAudioData found;
  if (FindCdAudioData(data, size, size, found) && (found.offset + found.bytes > size || found.bytes == 0)) std::abort();
  // A file longer than what was read: the sound may reach past the head.
  if (FindCdAudioData(data, size, static_cast<uint64_t>(size) * 4, found) && found.offset > size) std::abort();
  if (size > kMostBytes) return 0;

  static const fs::path folder = fuzz::ScratchFolder("lumira-fuzz-cd-audio-wave");
  const fs::path wave = folder / "Track001.wav";
  fuzz::WriteBytes(wave, data, size);
  static const std::string path = platform::ToDrivePath(wave.string());
  const std::string bytes(reinterpret_cast<const char*>(data), size);
  const CAudioCDProject::CdText text{bytes.substr(0, kTextBytes),
                                     bytes.substr(size > kTextBytes ? size - kTextBytes : 0)};
  CheckText(text.title);
  CheckText(text.performer);

  CAudioCDProject project;
  project.SetAlbumText(text);
  if (!project.AddTrack(path.c_str(), text)) return 0;
  if (!FindCdAudioData(data, size, size, found)) std::abort();
  project.AddTrack(path.c_str(), {text.performer, text.title});
  const uint64_t sectors = static_cast<uint64_t>(project.GetTrackSectors(0));
  if (sectors * CAudioCDProject::kSectorBytes < found.bytes ||
      (sectors - 1) * CAudioCDProject::kSectorBytes >= found.bytes ||
      project.GetDiscSectors() != CAudioCDProject::kLeadPregapSectors + 2 * static_cast<long>(sectors))
    std::abort();

  const fs::path cue = folder / "disc.cue";
  CString why;
  if (project.WriteCueImage(cue.string(), why) != 0) return 0;
  const std::string sound = bytes.substr(static_cast<size_t>(found.offset), static_cast<size_t>(found.bytes));
  const std::string track = sound + std::string(sectors * CAudioCDProject::kSectorBytes - sound.size(), '\0');
  if (ReadAll(folder / "disc.bin") != track + track) std::abort();
  CheckCue(ReadAll(cue));
  return 0;
}

// Feeds arbitrary bytes, as found in album and playlist files, to the
// playlist model's reader with every part read. It may neither crash, hang
// nor read past the file; what it read must save and load again.

#include <cstddef>
#include <cstdint>
#include <cstdlib>

#include "fuzz/FuzzScratch.h"
#include "files/model/CFileInfo.h"
#include "playback/playlist/CSetupPlaylist.h"
#include "platform/files/PathConversion.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  static const auto folder = fuzz::ScratchFolder("lumira-fuzz-playlist-file");
  const auto path = folder / "input.alb";
  fuzz::WriteBytes(path, data, size);
  CFileInfo file;
  file.SetPath(platform::ToDrivePath(path.string()).c_str());
  CSetupPlaylist list(100);
  const int flags = CSetupPlaylist::kReadAll | CSetupPlaylist::kSilent;
  if (!list.LoadPlaylistFile(&file, flags, nullptr, nullptr)) return 0;
  const auto saved = folder / "saved.alb";
  if (!list.WritePlaylistFile(platform::ToDrivePath(saved.string()).c_str())) std::abort();
  CFileInfo again;
  again.SetPath(platform::ToDrivePath(saved.string()).c_str());
  CSetupPlaylist back(100);
  if (!back.LoadPlaylistFile(&again, flags, nullptr, nullptr) || back.Count() != list.Count()) std::abort();
  return 0;
}

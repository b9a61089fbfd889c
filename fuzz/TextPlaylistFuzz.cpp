// Feeds arbitrary text, as found in the playlists of other players, to the
// M3U, M3X, PLS and PLV readers. None may crash, hang or read past the file.

#include <cstddef>
#include <cstdint>

#include "fuzz/FuzzScratch.h"
#include "files/model/CFileInfo.h"
#include "playback/playlist/CSetupPlaylist.h"
#include "platform/files/PathConversion.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  static const auto folder = fuzz::ScratchFolder("lumira-fuzz-text-playlist");
  const int flags = CSetupPlaylist::kSilent;
  for (const char* name : {"list.m3u", "list.m3x", "list.pls", "list.plv"}) {
    const auto path = folder / name;
    fuzz::WriteBytes(path, data, size);
    CFileInfo file;
    file.SetPath(platform::ToDrivePath(path.string()).c_str());
    CSetupPlaylist list(100);
    list.LoadFile(&file, flags, nullptr);
  }
  return 0;
}

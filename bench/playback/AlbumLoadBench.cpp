// Loading an album of 10,000 existing songs into the playlist model. No
// peer stands beside it in --compare: a player given the equal list opens
// and probes every song (minutes a round), which is other work than ours.

#include <benchmark/benchmark.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>

#include "bench/support/PeerProgram.h"
#include "bench/support/ScratchFolder.h"
#include "files/model/CFileInfo.h"
#include "files/model/MediaTypes.h"
#include "platform/files/PathConversion.h"
#include "playback/playlist/CSetupPlaylist.h"

namespace {

namespace fs = std::filesystem;

constexpr int kEntries = 10000;

struct Album {
  lumira::bench::ScratchFolder folder{"album-bench"};
  std::string album;

  Album() {
    const int16_t silence[441 * 2] = {};
    const std::string wave = lumira::bench::CdWaveFile(silence, 441);
    CSetupPlaylist list(100);
    for (int i = 0; i < kEntries; ++i) {
      const std::string path = (folder / ("song" + std::to_string(i) + ".wav")).string();
      if (FILE* out = std::fopen(path.c_str(), "wb")) {
        std::fwrite(wave.data(), 1, wave.size(), out);
        std::fclose(out);
      }
      auto* record = new CFileInfo;
      record->AddRef();
      record->SetPath(platform::ToDrivePath(path).c_str());
      record->SetType(GetFileTypeOfExtension(path.c_str()));
      record->SetLen(100000);
      list.AppendFile(record, CSetupPlaylist::kSilent, nullptr);
      record->Release();
    }
    album = (folder / "big.alb").string();
    if (!list.WritePlaylistFile(platform::ToDrivePath(album).c_str())) std::abort();
  }
};

Album& TheAlbum() {
  static Album album;
  return album;
}

void LoadOurs() {
  CFileInfo file;
  file.SetPath(platform::ToDrivePath(TheAlbum().album).c_str());
  CSetupPlaylist list(100);
  if (!list.LoadPlaylistFile(&file, CSetupPlaylist::kSilent, nullptr, nullptr) || list.Count() != kEntries)
    std::abort();
}

void BM_LoadAlbum(benchmark::State& state) {
  TheAlbum();
  for (auto _ : state) LoadOurs();
}
BENCHMARK(BM_LoadAlbum)->Unit(benchmark::kMillisecond);

}  // namespace

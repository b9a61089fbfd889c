// Loading an album of 10,000 existing songs into the playlist model, beside
// mpv reading the same songs from the equal M3U list (without playing a
// frame). Goal: at most 1.0.

#include <benchmark/benchmark.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include "bench/support/Comparison.h"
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
  std::string m3u;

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
    m3u = (folder / "big.m3u").string();
    if (!list.WritePlaylistFile(platform::ToDrivePath(album).c_str())) std::abort();
    list.ExportM3U(platform::ToDrivePath(m3u).c_str(), FALSE, nullptr);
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

bool RunMpv() {
  return lumira::bench::RunPeer({"mpv", "--no-config", "--playlist=" + TheAlbum().m3u, "--frames=0", "--ao=null",
                                 "--vo=null", "--really-quiet"});
}

LUMIRA_COMPARISON([] {
  lumira::bench::Comparison c("playback/CSetupPlaylist load of a 10,000-entry album",
                              "mpv --playlist of the equal M3U, --frames=0", "<= 1.0");
  c.ours.prepare = [] { TheAlbum(); };
  c.ours.run = LoadOurs;
  c.theirs.run = [] { RunMpv(); };
  if (!lumira::bench::RunPeer({"mpv", "--version"})) c.skipped = "mpv is not installed";
  return c;
});

void BM_LoadAlbum(benchmark::State& state) {
  TheAlbum();
  for (auto _ : state) LoadOurs();
}
BENCHMARK(BM_LoadAlbum)->Unit(benchmark::kMillisecond);

}  // namespace

// Decoding five minutes of an MP3 and of an Ogg Vorbis song to 16-bit
// stereo at 44,100 Hz through the normalising reader, beside FFmpeg's own
// program decoding the same file to the same format into a null sink (the
// peer). Goal: at most 1.1 for each. A third line shows the Ogg decode
// beside FFmpeg's program with the same library, libvorbis, as decoder:
// FFmpeg's own Vorbis decoder is much faster than the reference library.

#include <benchmark/benchmark.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include "audio/files/CACMFileReader.h"
#include "bench/support/Comparison.h"
#include "bench/support/PeerProgram.h"
#include "bench/support/ScratchFolder.h"
#include "platform/files/PathConversion.h"

namespace {

namespace fs = std::filesystem;

constexpr DWORD kChunkFrames = 4096;

// A five-minute song of two tones and noise, encoded by FFmpeg once.
struct Song {
  lumira::bench::ScratchFolder folder;
  std::string path;
  std::string drivePath;
  bool made = false;

  Song(const char* name, const std::vector<std::string>& codec) : folder(std::string("song-bench-") + name) {
    path = (folder / name).string();
    std::vector<std::string> arguments = {
        "ffmpeg", "-v", "error", "-y", "-f", "lavfi", "-i",
        "aevalsrc=0.3*sin(2*PI*440*t)+0.2*sin(2*PI*660*t)+0.05*random(0)|0.3*sin(2*PI*550*t)+0.05*random(1):s=44100:d=300"};
    arguments.insert(arguments.end(), codec.begin(), codec.end());
    arguments.push_back(path);
    made = lumira::bench::RunPeer(arguments);
    drivePath = platform::ToDrivePath(path);
  }
};

Song& Mp3() {
  static Song song("song.mp3", {"-c:a", "libmp3lame", "-q:a", "2"});
  return song;
}

Song& Ogg() {
  static Song song("song.ogg", {"-c:a", "libvorbis", "-q:a", "5"});
  return song;
}

void DecodeOurs(const Song& song) {
  CACMFileReader reader;
  if (reader.Open(0, song.drivePath.c_str(), nullptr, nullptr, nullptr, 0) != 0) {
    std::fprintf(stderr, "cannot open %s\n", song.path.c_str());
    std::abort();
  }
  std::vector<int16_t> pcm(kChunkFrames * 2);
  const DWORD frames = reader.GetFrameCount();
  for (DWORD frame = 0; frame < frames; frame += kChunkFrames) reader.ReadFrames(frame, kChunkFrames, pcm.data());
  benchmark::DoNotOptimize(pcm.data());
}

bool DecodeFfmpeg(const Song& song, const char* decoder) {
  std::vector<std::string> arguments = {"ffmpeg", "-v", "error", "-y"};
  if (decoder) arguments.insert(arguments.end(), {"-c:a", decoder});
  arguments.insert(arguments.end(), {"-i", song.path, "-f", "s16le", "-ar", "44100", "-ac", "2", "/dev/null"});
  return lumira::bench::RunPeer(arguments);
}

lumira::bench::Comparison Compare(const char* what, Song& (*song)(), const char* decoder, const char* peer,
                                  const char* goal) {
  lumira::bench::Comparison c(what, peer, goal);
  c.ours.prepare = [song] { song(); };
  c.ours.run = [song] { DecodeOurs(song()); };
  c.theirs.run = [song, decoder] {
    if (!DecodeFfmpeg(song(), decoder)) std::abort();
  };
  if (!song().made || !DecodeFfmpeg(song(), decoder))
    c.skipped = "ffmpeg with libmp3lame and libvorbis is not installed";
  return c;
}

constexpr char kPeer[] = "ffmpeg -f s16le -ar 44100 -ac 2";

LUMIRA_COMPARISON([] {
  return Compare("audio/CACMFileReader 5 min MP3 to 16-bit stereo 44.1 kHz", &Mp3, nullptr, kPeer, "<= 1.1");
});
LUMIRA_COMPARISON([] {
  return Compare("audio/CACMFileReader 5 min Ogg Vorbis to 16-bit stereo 44.1 kHz", &Ogg, nullptr, kPeer, "<= 1.1");
});
LUMIRA_COMPARISON([] {
  return Compare("audio/CACMFileReader 5 min Ogg Vorbis, both through libvorbis", &Ogg, "libvorbis",
                 "ffmpeg -c:a libvorbis -f s16le -ar 44100 -ac 2", "reference");
});

void BM_DecodeMp3(benchmark::State& state) {
  for (auto _ : state) DecodeOurs(Mp3());
}
BENCHMARK(BM_DecodeMp3)->Unit(benchmark::kMillisecond);

void BM_DecodeOgg(benchmark::State& state) {
  for (auto _ : state) DecodeOurs(Ogg());
}
BENCHMARK(BM_DecodeOgg)->Unit(benchmark::kMillisecond);

}  // namespace

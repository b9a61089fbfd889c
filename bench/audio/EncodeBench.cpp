// Encoding five minutes of stereo sound (two tones and noise) to MP3 at
// 192 kbit/s constant rate and to Ogg Vorbis at quality 5, beside the
// command-line encoders of the same libraries on the same input as a WAV
// file: `lame -b 192` and `oggenc -q 5`. Goal: at most 1.05 for each. Both
// MP3 sides use joint stereo without CRC, as `lame` does by default.

#include <benchmark/benchmark.h>
#include <unistd.h>

#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <memory>
#include <random>
#include <string>
#include <vector>

#include "audio/encoders/AudioEncoderFactory.h"
#include "audio/encoders/TEncoderSettings.h"
#include "bench/support/Comparison.h"
#include "bench/support/PeerProgram.h"
#include "bench/support/ScratchFolder.h"
#include "platform/files/PathConversion.h"

namespace {

namespace fs = std::filesystem;

// Makes one stereo signal, keeps it both in memory and as a WAV file, and times two encoders on it
// against their command-line peers. Input() builds the signal on its first call and hands the same
// one to both sides. EncodeOurs feeds the samples from memory to an encoder block by block, while
// LamePeer and OggPeer give command lines that read the WAV file. Compare joins a settings
// function and a peer command into one comparison; the two BM functions time EncodeOurs alone.
constexpr uint32_t kFrames = 5 * 60 * 44100;
constexpr DWORD kBlockFrames = 4096;

struct Source {
  lumira::bench::ScratchFolder folder{"encode-bench"};
  std::vector<int16_t> samples;
  std::string wave;
  Source() {
    samples.resize(static_cast<size_t>(kFrames) * 2);
    // The fixed seed repeats the same noise from run to run. A tone of at most 9000 plus noise of
    // at most 800 peaks at 9800, so the casts to 16 bits cannot overflow.
    std::mt19937 noise(7);
    std::uniform_int_distribution<int> hiss(-800, 800);
    for (uint32_t i = 0; i < kFrames; ++i) {
      const double t = i / 44100.0;
      samples[2 * i] = static_cast<int16_t>(9000 * std::sin(2 * M_PI * 440 * t) + hiss(noise));
      samples[2 * i + 1] = static_cast<int16_t>(9000 * std::sin(2 * M_PI * 660 * t) + hiss(noise));
    }
    wave = (folder / "in.wav").string();
    std::ofstream(wave, std::ios::binary) << lumira::bench::CdWaveFile(samples.data(), kFrames);
  }
};

Source& Input() {
  static Source source;
  return source;
}

void EncodeOurs(DWORD type, const TEncoderSettings& settings, const char* name) {
  Source& source = Input();
  // Open is handed the area of this local copy, so the caller's const record stays as it was.
  TEncoderSettings record = settings;
  std::unique_ptr<CAudioEncoder> encoder = MakeAudioEncoder(type);
  const std::string path = platform::ToDrivePath((source.folder / name).string());
  // PCM in two channels of 16 bits: 4 bytes a frame, and 44100 * 4 = 176400 bytes a second. This
  // has to match the samples that Source makes.
  const WAVEFORMATEX format{1, 2, 44100, 176400, 4, 16, 0};
  if (!encoder->Open(path.c_str(), nullptr, record.area, &format)) std::abort();
  // The 13,230,000 frames give 3229 full blocks and a last one of 4016 frames, passed to Write as
  // 16,064 bytes.
  for (uint32_t done = 0; done < kFrames; done += kBlockFrames) {
    const DWORD frames = std::min<DWORD>(kBlockFrames, kFrames - done);
    if (!encoder->Write(source.samples.data() + static_cast<size_t>(done) * 2, frames * 4)) std::abort();
  }
  // Closing belongs to the measured work, and a failure here ends the bench just as a failed Write
  // does.
  if (!encoder->Close()) std::abort();
}

// The records are written field by field: the settings store would read the
// user's own stored settings.
TEncoderSettings Mp3Settings() {
  TEncoderSettings record;
  record.type = kEncoderLame;
  using namespace lame_area;
  SetAreaInt(record.area, kSampleRate, 44100);
  // These rates are in bit/s, while `lame -b` takes kbit/s: 192000 here is its 192.
  SetAreaInt(record.area, kBitRate, 192000);
  SetAreaInt(record.area, kMaxBitRate, 192000);
  SetAreaInt(record.area, kAverageBitRate, 192000);
  SetAreaInt(record.area, kMode, 2);
  return record;
}

TEncoderSettings OggSettings() {
  TEncoderSettings record;
  record.type = kEncoderOggVorbis;
  record.area[ogg_area::kByQuality] = 1;
  // libvorbis counts quality up to 1.0, so 0.5 is what oggenc calls -q 5.
  SetAreaFloat(record.area, ogg_area::kQuality, 0.5f);
  return record;
}

std::vector<std::string> LamePeer() {
  return {"lame", "--silent", "-b", "192", Input().wave, (Input().folder / "peer.mp3").string()};
}
std::vector<std::string> OggPeer() {
  return {"oggenc", "-Q", "-q", "5", "-o", (Input().folder / "peer.ogg").string(), Input().wave};
}

// The lambdas outlive this call and therefore capture by value. `name` is kept as a bare pointer,
// so it must be a literal or another string that lasts as long as the comparison.
lumira::bench::Comparison Compare(const char* what, const char* peer, DWORD type, TEncoderSettings (*settings)(),
                                  std::vector<std::string> (*peerCommand)(), const char* name) {
  lumira::bench::Comparison c(what, peer, "<= 1.05");
  c.ours.prepare = [] { Input(); };
  c.ours.run = [type, settings, name] { EncodeOurs(type, settings(), name); };
  c.theirs.run = [peerCommand] {
    if (!lumira::bench::RunPeer(peerCommand())) std::abort();
  };
  // The probe is a complete encode by the peer; building its command calls Input(), so the signal
  // exists from here on.
  if (!lumira::bench::RunPeer(peerCommand())) c.skipped = std::string(peer) + " is not installed";
  return c;
}

LUMIRA_COMPARISON([] {
  return Compare("audio/CLameMP3Encoder 5 min stereo to MP3 192 kbit/s CBR", "lame -b 192", kEncoderLame,
                 &Mp3Settings, &LamePeer, "ours.mp3");
});
LUMIRA_COMPARISON([] {
  return Compare("audio/COggVorbisEncoder 5 min stereo to Ogg Vorbis quality 5", "oggenc -q 5", kEncoderOggVorbis,
                 &OggSettings, &OggPeer, "ours.ogg");
});

void BM_EncodeMp3(benchmark::State& state) {
  for (auto _ : state) EncodeOurs(kEncoderLame, Mp3Settings(), "ours.mp3");
}
BENCHMARK(BM_EncodeMp3)->Unit(benchmark::kMillisecond);

void BM_EncodeOgg(benchmark::State& state) {
  for (auto _ : state) EncodeOurs(kEncoderOggVorbis, OggSettings(), "ours.ogg");
}
BENCHMARK(BM_EncodeOgg)->Unit(benchmark::kMillisecond);

}  // namespace

// Converting a minute of 22050 Hz mono to 44100 Hz stereo block by block, as
// the normalising reader does, beside libswresample doing the same with its
// linear interpolation over a filter of length 1 (the peer). Goal: at most
// 1.2.

#include <benchmark/benchmark.h>

extern "C" {
#include <libavutil/channel_layout.h>
#include <libavutil/opt.h>
#include <libswresample/swresample.h>
}

#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <vector>

#include "audio/buffer/CSampleConv.h"
#include "bench/support/Comparison.h"

namespace {

// Doubles the rate of a minute of mono sound and spreads it to two channels, once with CSampleConv
// and once with libswresample. Shared() makes the input on its first call and also owns the output
// buffer that both sides write, so the two must not run at the same time. Ours is led by the
// output, asking how much input a block needs; the peer is led by the input and reports how many
// frames came out.
constexpr int kInputRate = 22050;
constexpr int kInputSamples = kInputRate * 60;
constexpr int kOutputFrames = kInputSamples * 2;
constexpr int kBlockFrames = 4096;

struct Data {
  std::vector<int16_t> input;
  std::vector<int16_t> output;
  // The output has one block of 4096 frames to spare. The peer's last call starts near frame
  // 2,641,920 and is offered room for 4112, which reaches 2,646,032, past the 2,646,000 frames of
  // the minute.
  Data() : input(kInputSamples + 1), output(static_cast<size_t>(kOutputFrames) * 2 + 2 * kBlockFrames) {
    unsigned noise = 1;
    for (int n = 0; n < kInputSamples + 1; ++n) {
      noise = noise * 1103515245u + 12345u;
      const double t = static_cast<double>(n) / kInputRate;
      input[n] = static_cast<int16_t>(12000 * std::sin(2 * M_PI * 440 * t) + static_cast<int>((noise >> 20) % 800));
    }
  }
};

Data& Shared() {
  static Data data;
  return data;
}

void ConvertOurs() {
  Data& data = Shared();
  // One converter serves the whole minute, so the blocks are converted as one continuous stream.
  CSampleConv conv;
  conv.Init(kInputRate, 1);
  size_t consumed = 0;
  for (int done = 0; done < kOutputFrames;) {
    const int frames = std::min(kBlockFrames, kOutputFrames - done);
    int16_t* out = &data.output[static_cast<size_t>(done) * 2];
    const int needed = conv.GetInputBytesNeeded(out, frames);
    if (conv.Convert(&data.input[consumed], needed, out, frames) != frames) std::abort();
    done += frames;
    // `needed` is in bytes and the input is 16-bit mono: 4096 bytes move the position on by 2048
    // samples.
    consumed += static_cast<size_t>(needed) / 2;
  }
  benchmark::DoNotOptimize(data.output.data());
}

void ConvertPeer() {
  Data& data = Shared();
  SwrContext* swr = nullptr;
  AVChannelLayout mono = AV_CHANNEL_LAYOUT_MONO;
  AVChannelLayout stereo = AV_CHANNEL_LAYOUT_STEREO;
  // The options have to be set before swr_init, which builds the filter from them. This setup is
  // repeated in each run and is part of the peer's time.
  if (swr_alloc_set_opts2(&swr, &stereo, AV_SAMPLE_FMT_S16, 44100, &mono, AV_SAMPLE_FMT_S16, kInputRate, 0,
                          nullptr) < 0 ||
      av_opt_set_int(swr, "filter_size", 1, 0) < 0 || av_opt_set_int(swr, "linear_interp", 1, 0) < 0 ||
      swr_init(swr) < 0) {
    std::fprintf(stderr, "libswresample could not be set up\n");
    std::abort();
  }
  int done = 0;
  for (int consumed = 0; consumed < kInputSamples;) {
    // At twice the rate, 2048 samples in give about 4096 frames out; the 16 extra frames of room
    // below allow for a call that gives slightly more.
    const int samples = std::min(kBlockFrames / 2, kInputSamples - consumed);
    const auto* in = reinterpret_cast<const uint8_t*>(&data.input[consumed]);
    auto* out = reinterpret_cast<uint8_t*>(&data.output[static_cast<size_t>(done) * 2]);
    // Packed 16-bit sound has a single plane, so the address of one pointer serves as the plane
    // array on both sides.
    const int got = swr_convert(swr, &out, kBlockFrames + 16, &in, samples);
    if (got < 0) std::abort();
    // The count returned moves the output on, as the delay inside the resampler can make a call
    // give fewer frames than twice its input.
    done += got;
    consumed += samples;
  }
  // The peer keeps a few frames of delay back; anything shorter means it
  // did not do the same work.
  if (done < kOutputFrames - 64) {
    std::fprintf(stderr, "libswresample gave %d of %d frames\n", done, kOutputFrames);
    std::abort();
  }
  benchmark::DoNotOptimize(data.output.data());
  swr_free(&swr);
}

LUMIRA_COMPARISON([] {
  lumira::bench::Comparison c("audio/CSampleConv 60 s 22050 Hz mono to 44100 Hz stereo",
                              "swr_convert, linear, filter length 1", "<= 1.2");
  c.ours.prepare = [] { Shared(); };
  c.ours.run = ConvertOurs;
  c.theirs.run = ConvertPeer;
  return c;
});

void BM_ResampleMinute(benchmark::State& state) {
  Shared();
  for (auto _ : state) ConvertOurs();
}
BENCHMARK(BM_ResampleMinute)->Unit(benchmark::kMillisecond);

void BM_ResampleMinutePeer(benchmark::State& state) {
  Shared();
  for (auto _ : state) ConvertPeer();
}
BENCHMARK(BM_ResampleMinutePeer)->Unit(benchmark::kMillisecond);

}  // namespace

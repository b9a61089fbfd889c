/*
 * Analyses a frame's audio on demand: waveforms, peaks, a banded spectrum, beats and the palette
 * that follows them. BeginFrame must come first, as it clears the done flags and takes new
 * samples; results are then computed at first request and reused until the next frame. Samples in
 * m_audio become band levels in ComputeSpectrum, and these feed both the bars and the beat
 * statistics. Without audio the wave and spectrum steps return early, so their buffers keep the
 * earlier contents.
 */
#include "effects/core/CVidParam.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <numbers>
#include <string>

#include "app/perf/CAsynchPerformanceMeter.h"
#include "effects/core/AudioAnalysis.h"
#include "effects/colour/CVidEffPalette.h"
#include "effects/core/PlayingSong.h"

namespace {

constexpr int kSampleCount = 7;
constexpr int kFadeLength = 100;
constexpr float kDamping = 0.9f;
constexpr float kMaxDb = 40.0f;
constexpr float kBeatThresholdLow = 0.06f;
constexpr int kBeatLong = 100;
constexpr int kSampleRate = 44100;

}  // namespace

CVidParam::CVidParam() : m_palettes(std::make_unique<std::array<CVidEffPalette, kPalettes>>()) {
  // File numbers start at 1: index 0 loads VidPal1.bmp.
  for (int i = 0; i < kPalettes; ++i)
    (*m_palettes)[static_cast<size_t>(i)].Load(("Palette\\VidPal" + std::to_string(i + 1) + ".bmp").c_str());
  // Upper band frequencies, each group laid out downward from its top.
  const auto group = [&](int first, int last, float top, float ratio, float weight) {
    // Stepping down by the ratio makes the groups join: bands 5 to 39 reach down to 2000 / 8 =
    // 250, the top of band 4, and bands 40 to 49 to 14000 / 7 = 2000, the top of band 39.
    float f = top;
    for (int b = last; b >= first; --b) {
      m_bandUpper[static_cast<size_t>(b)] = f;
      m_bandWeight[static_cast<size_t>(b)] = weight;
      f /= ratio;
    }
  };
  group(0, 4, 250.0f, std::pow(250.0f / 30.0f, 1.0f / 5.0f), 0.9f);
  group(5, 39, 2000.0f, std::pow(8.0f, 1.0f / 35.0f), 0.8f);
  group(40, 49, 14000.0f, std::pow(14000.0f * 0.0005f, 1.0f / 10.0f), 1.3f);
  // The second number is exclusive, so the ranges touch without sharing a band.
  const int ranges[kBeatBands][2] = {{0, 4}, {4, 10}, {10, 20}, {20, 50}};
  for (int i = 0; i < kBeatBands; ++i) {
    m_beat[static_cast<size_t>(i)].first = ranges[i][0];
    m_beat[static_cast<size_t>(i)].end = ranges[i][1];
  }
}

CVidParam::~CVidParam() = default;

void CVidParam::BeginFrame() {
  m_wavesDone = m_peaksDone = m_beatDone = m_paletteDone = false;
  m_spectrumDone = {};
  m_barsDone = {};
  m_barCount = 0;
  ClearEffectRegion();
  TakeAudio();
}

void CVidParam::TakeAudio() {
  m_audioValid = effects::TakePlayingAudio(m_audio.data(), kFrames);
  if (!m_audioValid) m_peak = 0;
}

void CVidParam::ComputeWaves() {
  if (m_wavesDone || !m_audioValid) return;
  m_wavesDone = true;
  static CAsynchPerformanceMeter meter("VidParam Aud", 25, "VideoEngine", nullptr, 0);
  CPerformanceMeterScope timing(&meter);
  // Starts at the lowest 16-bit value so that any sample can replace it. The peak is the highest
  // signed sample of both channels, not the largest magnitude.
  int peak = -32768;
  for (int i = 0; i < kFrames; ++i)
    for (int c = 0; c < 2; ++c) {
      const int16_t s = m_audio[static_cast<size_t>(2 * i + c)];
      m_wave16[static_cast<size_t>(c)][static_cast<size_t>(i)] = s;
      // Moves signed samples to unsigned bytes centred on 128: -32768 gives 0, 0 gives 128 and
      // 32767 gives 255.
      m_wave8[static_cast<size_t>(c)][static_cast<size_t>(i)] = static_cast<BYTE>((s >> 8) + 128);
      peak = std::max(peak, static_cast<int>(s));
    }
  m_peak = peak;
}

const int16_t* CVidParam::GetWave16(int channel) {
  if (channel < 0 || channel > 1) return nullptr;
  ComputeWaves();
  return m_wave16[static_cast<size_t>(channel)].data();
}

const BYTE* CVidParam::GetWave8(int channel, int mode, int count, int* values) {
  if (values) *values = 0;
  if (channel < 0 || channel > 1) return nullptr;
  ComputeWaves();
  if (mode == 0) {
    if (values) *values = kFrames;
    return m_wave8[static_cast<size_t>(channel)].data();
  }
  if (mode != 1) return nullptr;
  if (!m_peaksDone && m_audioValid) {
    m_peaksDone = true;
    // The first request of a frame fixes the block length; later callers get the same blocks
    // whatever count they pass. The number of values can exceed the request: 1000 frames and a
    // count of 300 would give b = 3 and 333 values.
    const int b = count < 2 ? kSampleCount : std::max(1, kFrames / count);
    m_peakCount = kFrames / b;
    int stored = 0;
    int high[2] = {m_audio[0] >> 8, m_audio[1] >> 8};
    for (int i = 1; i < kFrames && stored < m_peakCount; ++i) {
      for (int c = 0; c < 2; ++c)
        high[c] = std::max(high[c], (m_audio[static_cast<size_t>(2 * i + c)] >> 8) + 128);
      if (i % b == 0) {
        for (int c = 0; c < 2; ++c) {
          m_peaks[static_cast<size_t>(c)][static_cast<size_t>(stored)] = static_cast<BYTE>(std::clamp(high[c], 0, 255));
          high[c] = 0;
        }
        ++stored;
      }
    }
  }
  if (values) *values = m_peakCount;
  return m_peaks[static_cast<size_t>(channel)].data();
}

int CVidParam::GetPeak() {
  ComputeWaves();
  return m_audioValid ? m_peak : 0;
}

void CVidParam::ComputeSpectrum(int channel) {
  const size_t ch = static_cast<size_t>(channel);
  if (m_spectrumDone[ch] || !m_audioValid) return;
  m_spectrumDone[ch] = true;
  static CAsynchPerformanceMeter meter("VidParam FFT", 25, "VideoEngine", nullptr, 0);
  CPerformanceMeterScope timing(&meter);
  std::array<float, kFftSize> re{}, im{};
  for (int j = 0; j < kFftSize; ++j) re[static_cast<size_t>(j)] = m_audio[static_cast<size_t>(2 * j + channel)];
  // Ramps both ends of the block to zero, so that its edges do not spread false energy over the
  // spectrum. Sample 0 is silenced and sample 50 halved.
  for (int j = 0; j < kFadeLength; ++j) {
    const float w = static_cast<float>(j) / kFadeLength;
    re[static_cast<size_t>(j)] *= w;
    re[static_cast<size_t>(kFftSize - 1 - j)] *= w;
  }
  FftMagnitude(re.data(), im.data(), kFftOrder, std::numbers::pi_v<float>);
  std::array<BYTE, kBands>& bands = m_spectrum[ch];
  int band = 0, gap = 0;
  float sum = 0;
  for (int k = 0; k <= kFftSize / 2 && band < kBands; ++k) {
    sum += re[static_cast<size_t>(k)];
    const float frequency = static_cast<float>(k + 1) * kSampleRate / kFftSize;
    // Bins add up until one passes the band's upper edge; that bin still belongs to the band it
    // closes.
    if (frequency <= m_bandUpper[static_cast<size_t>(band)]) continue;
    const float db = std::min(0.0f, 20.0f * std::log10(2.0f * sum / 32768.0f) * m_bandWeight[static_cast<size_t>(band)]);
    // Maps -40..0 dB to 0..255, so -20 dB gives 127. For a zero sum the logarithm is minus
    // infinity and max() picks the old level times 0.9, which lets a band fade rather than drop.
    const float level = (db / kMaxDb + 1) * 255;
    const float kept = static_cast<float>(bands[static_cast<size_t>(band)]) * kDamping;
    const int value = static_cast<int>(std::clamp(std::max(kept, level), 0.0f, 255.0f));
    bands[static_cast<size_t>(band)] = static_cast<BYTE>(value);
    // Fills the skipped bands on a straight line between their neighbours: with one skipped band
    // between 100 and 200, it becomes 150.
    if (gap > 0 && band - gap - 1 >= 0) {
      const float p = bands[static_cast<size_t>(band - gap - 1)];
      for (int m = 1; m <= gap; ++m)
        bands[static_cast<size_t>(band - m)] =
            static_cast<BYTE>(static_cast<int>((p - static_cast<float>(value)) * static_cast<float>(m) /
                                                   static_cast<float>(gap + 1) +
                                               static_cast<float>(value)));
    }
    gap = 0;
    ++band;
    sum = 0;
    // Low bands can be narrower than one bin. Those already passed get the previous level for now,
    // and the next band to close replaces it by interpolation.
    while (band < kBands && m_bandUpper[static_cast<size_t>(band)] < frequency) {
      bands[static_cast<size_t>(band)] = bands[static_cast<size_t>(band - 1)];
      ++gap;
      ++band;
    }
  }
}

const BYTE* CVidParam::GetSpectrum(int channel, int mode, int bars, int* count) {
  if (count) *count = 0;
  if (channel < 0 || channel > 1 || (mode != 0 && mode != 1)) return nullptr;
  ComputeSpectrum(channel);
  const size_t ch = static_cast<size_t>(channel);
  if (mode == 0) {
    if (count) *count = kBands;
    return m_spectrum[ch].data();
  }
  // The first caller of a frame sets the bar count for both channels, so later callers must use
  // the returned count, not the one they asked for.
  if (m_barCount == 0) m_barCount = std::clamp(bars, 1, kBands);
  const int n = m_barCount;
  if (!m_barsDone[ch]) {
    m_barsDone[ch] = true;
    const std::array<BYTE, kBands>& bands = m_spectrum[ch];
    int s = bands[0], j = 0;
    for (int i = 1; i < kBands; ++i) {
      s += bands[static_cast<size_t>(i)];
      if (i * n >= kBands * (j + 1) && j < n) {
        // Bars need not cover equally many bands. With 50 bands and n = 10 the first bar adds
        // bands 0 to 5 but divides by 5, so the result can pass 255 and is capped.
        m_bars[ch][static_cast<size_t>(j)] = static_cast<BYTE>(std::min(255, s * n / kBands));
        s = 0;
        ++j;
      }
    }
    // The last bar would close only at i = kBands, which the loop never reaches, so it is stored
    // here.
    if (j < n) m_bars[ch][static_cast<size_t>(j)] = static_cast<BYTE>(std::min(255, s * n / kBands));
  }
  if (count) *count = n;
  return m_bars[ch].data();
}

void CVidParam::UpdateBeatStatistics() {
  ComputeSpectrum(0);
  const std::array<BYTE, kBands>& bands = m_spectrum[0];
  for (size_t i = 0; i < m_beat.size(); ++i) {
    BeatBand& b = m_beat[i];
    float e = 0;
    for (int k = b.first; k < b.end; ++k) e += bands[static_cast<size_t>(k)];
    const float shortLength = static_cast<float>(b.shortLength), longLength = static_cast<float>(b.longLength);
    // Running averages weighted by length: at length 4, an average of 100 and a new energy of 200
    // give (400 + 200) / 5 = 120, while length 100 gives about 101. The deviation just below uses
    // the updated short average, here |120 - 200| = 80, so the order matters.
    b.energyShort = (shortLength * b.energyShort + e) / (shortLength + 1);
    b.energyLong = (e + longLength * b.energyLong) / (longLength + 1);
    const float d = std::fabs(std::trunc(b.energyShort - e));
    b.deviationShort = (shortLength * b.deviationShort + d) / (shortLength + 1);
    b.deviationLong = (d + longLength * b.deviationLong) / (longLength + 1);
    b.lastEnergy = e;
    b.lastDeviation = d;
    // Set after the averages, so the first update after a reset still runs with the lengths of a
    // fresh BeatBand.
    b.shortLength = i + 1 == m_beat.size() ? 2 : 4;
    b.longLength = kBeatLong;
  }
}

float CVidParam::BeatEnergy() const {
  float e = 0;
  for (const BeatBand& b : m_beat) {
    const float width = static_cast<float>(b.end - b.first);
    const float t1 = std::fabs(b.energyLong - b.energyShort) / (width * 256);
    if (t1 > kBeatThresholdLow) e += t1;
    // A beat is a deviation above its long average: the short average
    // leads. (Long minus short would fire in every calm after a sound.)
    const float t2 = (b.deviationShort - b.deviationLong) / (b.deviationLong + b.deviationShort + 0.01f);
    // Short and long deviations of 30 and 10 add about 0.5. The 0.01 in the divisor avoids 0 / 0
    // in silence.
    if (t2 > kBeatThresholdLow) e += t2;
  }
  return e;
}

bool CVidParam::IsBeat() {
  // The statistics may advance only once a frame, so repeated calls return the stored answer.
  if (m_beatDone) return m_beatResult;
  m_beatDone = true;
  UpdateBeatStatistics();
  m_beatEnergy = BeatEnergy();
  m_beatResult = false;
  // The averages were updated above even during the hold-off; only the verdict is suppressed, for
  // the 250 evaluations after a beat.
  if (m_beatHoldOff > 0) {
    --m_beatHoldOff;
    return false;
  }
  if (m_beatEnergy > m_beatThreshold) {
    m_beatResult = true;
    m_beatHoldOff = 250;
    m_beatThreshold = 2.0f;
    for (BeatBand& b : m_beat) {
      // The fresh BeatBand would wipe the band range as well, so it is saved and put back.
      const int first = b.first, end = b.end;
      b = BeatBand{};
      b.first = first;
      b.end = end;
    }
    return true;
  }
  // The counter runs on below zero to time the easing: every tenth evaluation without a beat
  // lowers the threshold by 1%. From 2.0 it takes 105 such steps to fall below 0.7, where it
  // stops.
  --m_beatHoldOff;
  if (m_beatHoldOff % 10 == 0 && m_beatThreshold > 0.7f) m_beatThreshold *= 0.99f;
  return false;
}

// After a beat m_beatEnergy still holds the value that fired, while BeatEnergy() would read the
// reset averages. Before IsBeat() has run, the answer rests on the statistics of the last update.
bool CVidParam::BeatEnergyAbove(float x) { return x < (m_beatDone ? m_beatEnergy : BeatEnergy()); }

const CVidEffPalette* CVidParam::GetCurrentPalette() {
  // A palette set in m_palette wins and also skips beat detection here.
  if (m_palette) return m_palette;
  if (!m_paletteDone) {
    m_paletteDone = true;
    if (IsBeat()) m_paletteNumber = (m_paletteNumber + 1) % kPalettes;
  }
  // The cast picks the const overload, which only reads; without it this function would call
  // itself.
  return static_cast<const CVidParam*>(this)->GetCurrentPalette();
}

const CVidEffPalette* CVidParam::GetCurrentPalette() const {
  if (m_palette) return m_palette;
  const CVidEffPalette& palette = (*m_palettes)[static_cast<size_t>(m_paletteNumber)];
  // A palette that did not load yields null, so callers must check the result.
  return palette.IsLoaded() ? &palette : nullptr;
}

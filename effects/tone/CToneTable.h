#pragma once
// One tone correction turned into 256-entry lookup tables over 24-bit
// B, G, R pixel rows, with the histogram measurements that estimate
// automatic corrections. The effects keep one per correction and rebuild it
// only when their parameters change (the cache key); the working image and
// the engine use a local one for automatic levels, white balance and the
// automatic gamma estimate.

#include <cstdint>

#include "effects/tone/AutoLevelBlock.h"
#include "platform/base/WinTypes.h"

enum ToneKind : uint32_t {
  ToneLinear = 1,
  ToneGamma = 2,
  ToneSCurve = 3,
  ToneContrast = 4,
  ToneSelective = 5,
  ToneLevels = 7,
  ToneMidtone = 8,
  ToneTint = 9,
  ToneTemperature = 10,
};

// The rows `MeasureLevels` reads and the block it fills; a stride of 0 or
// less means the DIB padding.
struct ToneMeasureRequest {
  const BYTE* bits = nullptr;
  int width = 0;
  int height = 0;
  int stride = 0;
  AutoLevelBlock* block = nullptr;
};

// Applies `table` to the rows: mode 1 every byte, 2 only red (byte 2),
// 3 only green, 4 only blue; other modes do nothing. A stride below the
// pixel bytes of a row means the DIB padding.
void ApplyTable(const BYTE table[256], int mode, BYTE* bits, int width, int height, int stride);

class CToneTable {
 public:
  CToneTable() { Reset(); }

  void Reset();
  // Rebuilds unless kind and parameters equal those of the last build.
  void Build(uint32_t kind, int a, int b, int c);

  void BuildLinear(int a);
  void BuildGamma(int a);
  void BuildSCurve(int a);
  void BuildContrast(int a);
  void BuildSelective(int a, int position, int width);
  void BuildLevels(int black, int white);
  void BuildMidtone(int a);
  void BuildTint(int a, int hue);
  void BuildTemperature(int a);
  // 0 blue, 1 green, 2 red: the gamma table of `a` into that channel.
  void BuildChannelGamma(int channel, int a);
  // `colour` is 0x00BBGGRR: each channel is scaled so the colour turns grey.
  void BuildWhiteBalance(COLORREF colour);

  // The master table over DIB rows.
  void Apply(int mode, BYTE* bits, int width, int height);
  void ApplyChannels(BYTE* bits, int width, int height, int stride);

  // Automatic gamma and contrast for the picture; leaves the master table
  // built from them. False without pixels.
  bool EstimateAutoCorrection(int* gamma, int* contrast, const BYTE* bits, int width, int height);
  // Measures what the block requests; false when nothing was requested or
  // there are no pixels.
  bool MeasureLevels(const ToneMeasureRequest& request);
  // 1 when per-channel levels were applied, else 0 (also after applying
  // the luminance levels).
  int ApplyAutoLevels(BYTE* bits, int width, int height, const AutoLevelBlock& block);

  void BuildHistogram(const BYTE* bits, int width, int height, int stride);
  // Predicts the histogram after the master table.
  void MapHistogram();
  // True when the levels found leave out part of 0..255.
  bool FindLumaRange(int64_t pixelCount, int* low, int* high);
  static void SanitiseChannelRange(int* low, int* high);

  const BYTE* Master() const { return m_master; }
  const BYTE* Channel(int channel) const { return m_channel[channel]; }
  const uint32_t* Histogram(int channel) const { return m_histogram[channel]; }

 private:
  void FindChannelRange(int channel, int64_t threshold, int* low, int* high) const;

  BYTE m_master[256];
  BYTE m_channel[3][256];  // blue, green, red
  uint32_t m_key[4];
  uint32_t m_histogram[3][256];  // blue, green, red
};

#pragma once
// The engine's per-frame context handed to effects and visualisers: the
// effect region (the part of the frame a layer's effects work in), and the
// analysis of the audio playing during the frame (waveforms, peak
// envelopes, a 50-band spectrum per channel, bars, a beat decision and the
// music palette). Each quantity is computed at most once per frame, when
// first asked for; without audio the quantities keep last frame's values.
// Used on the engine thread only.

#include <array>
#include <cstdint>
#include <memory>

#include "platform/base/WinTypes.h"

class CVidEffPalette;

class CVidParam {
 public:
  static constexpr int kPalettes = 9;
  static constexpr int kFrames = 1764;  // one 25 fps frame of 44.1 kHz audio
  static constexpr int kFftOrder = 10;
  static constexpr int kFftSize = 1 << kFftOrder;
  static constexpr int kBands = 50;
  static constexpr int kBeatBands = 4;

  // Loads the nine music palettes ("Palette\VidPal1.bmp" ...); missing
  // files leave them unset.
  CVidParam();
  ~CVidParam();
  CVidParam(const CVidParam&) = delete;
  CVidParam& operator=(const CVidParam&) = delete;

  // Clears the per-frame results and the region; takes the frame's audio.
  void BeginFrame();

  void SetEffectRegion(const RECT& region) {
    m_region = region;
    m_hasRegion = true;
  }
  void ClearEffectRegion() {
    m_region = RECT{};
    m_hasRegion = false;
  }
  // False while the whole frame is the region.
  bool GetEffectRegion(RECT& region) const {
    region = m_region;
    return m_hasRegion;
  }

  // Channel 0 left, 1 right. Mode 0: the 50 bands; mode 1: resampled to
  // `bars` values (the first call of a frame fixes the count). Other modes
  // give null and a count of 0.
  const BYTE* GetSpectrum(int channel, int mode, int bars, int* count);
  // Mode 0: the 1,764 8-bit samples; mode 1: the peak envelope with
  // 1,764 / `count` frames per value.
  const BYTE* GetWave8(int channel, int mode, int count, int* values);
  const int16_t* GetWave16(int channel);
  // The largest sample of the frame; 0 without audio.
  int GetPeak();
  bool IsBeat();
  bool BeatEnergyAbove(float x);
  bool HasAudio() const { return m_audioValid; }
  // The band's upper frequency in Hz.
  float GetBandUpperFrequency(int band) const { return m_bandUpper[static_cast<size_t>(band)]; }

  // The music palette: advances on beats (unless fixed); a palette set from
  // outside takes precedence. Null when none is loaded.
  const CVidEffPalette* GetCurrentPalette();
  const CVidEffPalette* GetCurrentPalette() const;
  void SetCurrentPalette(const CVidEffPalette* palette) { m_palette = palette; }
  int GetPaletteNumber() const { return m_paletteNumber; }
  // Steps through the palettes the analysis switches among, wrapping round.
  void ShiftPaletteNumber(int step) { m_paletteNumber = ((m_paletteNumber + step) % kPalettes + kPalettes) % kPalettes; }

 private:
  struct BeatBand {
    int first, end;  // spectrum bands [first, end)
    float energyLong = 0, deviationLong = 0, energyShort = 0, deviationShort = 0;
    float lastEnergy = 0, lastDeviation = 0;
    int shortLength = 0, longLength = 0;
  };

  void TakeAudio();
  void ComputeWaves();
  void ComputeSpectrum(int channel);
  void UpdateBeatStatistics();
  float BeatEnergy() const;

  std::unique_ptr<std::array<CVidEffPalette, kPalettes>> m_palettes;
  const CVidEffPalette* m_palette = nullptr;
  int m_paletteNumber = 0;
  RECT m_region{};
  bool m_hasRegion = false;

  std::array<int16_t, 2 * kFrames> m_audio{};
  std::array<std::array<int16_t, kFrames>, 2> m_wave16{};
  std::array<std::array<BYTE, kFrames>, 2> m_wave8{};
  std::array<std::array<BYTE, kFrames>, 2> m_peaks{};
  int m_peakCount = 0;
  std::array<std::array<BYTE, kBands>, 2> m_spectrum{};
  std::array<std::array<BYTE, kBands>, 2> m_bars{};
  int m_barCount = 0;
  std::array<float, kBands> m_bandUpper{};
  std::array<float, kBands> m_bandWeight{};
  int m_peak = 0;
  std::array<BeatBand, kBeatBands> m_beat{};
  float m_beatThreshold = 2.0f;
  int m_beatHoldOff = 30;
  bool m_beatResult = false;
  float m_beatEnergy = 0;
  bool m_audioValid = false;
  // Per-frame computed flags.
  bool m_wavesDone = false, m_peaksDone = false, m_beatDone = false, m_paletteDone = false;
  std::array<bool, 2> m_spectrumDone{}, m_barsDone{};
};

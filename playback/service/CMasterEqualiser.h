#pragma once
// What the master equaliser and volume dialogs do to the master output:
// the band faders, the presets (listed with item data 33860 + the preset)
// and the volume fader, kept apart from the dialogs' windows. The volume
// is process-wide, so both dialogs show the same.

#include <array>
#include <string>
#include <utility>
#include <vector>

#include "platform/base/WinTypes.h"

class IMasterSound;

class CMasterEqualiser {
 public:
  static constexpr long kFaderEnd = 126;
  static constexpr long kFaderCentre = 63;
  static constexpr DWORD kFirstPreset = 33860;
  static constexpr UINT kUserText = 40300;
  using TBands = std::array<int, 10>;

  // `sound` may be null (no engine): every change is dropped and the bands
  // show flat.
  explicit CMasterEqualiser(IMasterSound* sound) : m_sound(sound) {}

  // A vertical fader has its least position at the top, where the most
  // boost and the loudest volume must be: the value of its position, and
  // back.
  static long UpwardValue(long position) { return kFaderEnd - position; }
  static float VolumeOfFader(long position);
  static long FaderOfVolume(float volume);
  static float GetVolume();

  TBands GetBands() const;
  // The centre of a band in Hz; 0 without an engine.
  float GetBandFrequency(int band) const;
  // The name of preset `index`, -1 for the one the bands match; "User"
  // when there is none.
  std::string GetPresetName(int index = -1) const;
  // Each preset's name and its item data.
  std::vector<std::pair<std::string, DWORD>> ListPresets() const;
  // Loads the preset of `itemData` (the reset is kFirstPreset); the bands
  // it gave.
  TBands ApplyPreset(DWORD itemData);
  void MoveBand(int band, long position);
  void MoveVolume(long position);

 private:
  IMasterSound* m_sound;
};

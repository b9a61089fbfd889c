/*
 * Moves one slide's settings between the record's fields, a 32-byte chunk body and two settings
 * stores, the program's own and the user's. The sample count is the duration that matters: the
 * whole seconds are derived from it when a chunk is written, and are read back into it only for a
 * short body. Load and save must agree on which store holds which key. The loop flag sits outside
 * the record and travels with the process-wide record alone, which is recognised by its address.
 */
#include "playback/playlist/CSlideshowParameter.h"

#include <cstring>

#include "app/core/CKestruneApp.h"
#include "foundation/config/CConfigurationManager.h"
#include "foundation/config/IApplicationObject.h"
#include "foundation/ini/CRVIniFile.h"
#include "engine/setup/LayerChunks.h"
#include "playback/setup/SongSlot.h"

CSlideshowParameter::CSlideshowParameter(const CSlideshowParameter* other) {
  if (other) *this = *other;
}

void CSlideshowParameter::ReadChunk(const uint8_t* body, size_t size) {
  uint8_t bytes[kBodyBytes] = {};
  const CSlideshowParameter fresh;
  if (!body && size) {
    *this = fresh;
    return;
  }
  // Bytes past the 32nd are ignored, so a longer body still loads.
  std::memcpy(bytes, body, size < kBodyBytes ? size : kBodyBytes);
  // Fields the chunk does not reach keep a new record's values.
  if (size < kBodyBytes) {
    uint8_t defaults[kBodyBytes] = {};
    // KeepProportions is the one field whose new-record value is not zero, so it alone is set
    // here. Another field with a non-zero initial value would need its own line, or short bodies
    // would load it as 0.
    songslot::SetInt(defaults, 4, fresh.KeepProportions);
    std::memcpy(bytes + size, defaults + size, kBodyBytes - size);
  }
  FadeBetweenBitmaps = songslot::GetInt(bytes, 0);
  KeepProportions = songslot::GetInt(bytes, 4);
  DurationInSeconds = songslot::GetInt(bytes, 8);
  FadeTime = songslot::GetInt(bytes, 12);
  SelectedCrossfadeID = songslot::GetInt(bytes, 16);
  Reserved = songslot::GetInt(bytes, 20);
  // Holds for a full body only. A 24-byte body with 7 seconds ends up with 7 * 44100 = 308700
  // samples below.
  DurationInSamples = songslot::GetInt64(bytes, 24);
  // Older files held only whole seconds; the product is taken in 32 bits
  // as they computed it.
  if (size < kBodyBytes)
    DurationInSamples = static_cast<int32_t>(static_cast<uint32_t>(DurationInSeconds) * 44100u);
}

int CSlideshowParameter::WriteChunk(std::vector<uint8_t>& out) {
  // Refreshes the field as well as the chunk, which is why this method is not const. The division
  // drops the fraction: 100000 samples are stored as 2 seconds beside the exact count.
  DurationInSeconds = static_cast<int32_t>(DurationInSamples / kSamplesPerSecond);
  uint8_t bytes[kBodyBytes] = {};
  songslot::SetInt(bytes, 0, FadeBetweenBitmaps);
  songslot::SetInt(bytes, 4, KeepProportions);
  songslot::SetInt(bytes, 8, DurationInSeconds);
  songslot::SetInt(bytes, 12, FadeTime);
  songslot::SetInt(bytes, 16, SelectedCrossfadeID);
  // The reserved number is read but not carried over; a written chunk has 0 there.
  songslot::SetInt(bytes, 20, 0);
  songslot::SetInt64(bytes, 24, DurationInSamples);
  layerchunks::AppendChunk(out, "SLID", bytes, sizeof bytes);
  return 1;
}

// These differ from the member initialisers, which give a new record no fade and no duration.
// 308700 samples are 7 seconds at 44100; DurationInSeconds stays 0 until WriteChunk derives it.
CSlideshowParameter CSlideshowParameter::SettingsDefaults() {
  CSlideshowParameter p;
  p.FadeBetweenBitmaps = 1;
  p.KeepProportions = 1;
  p.FadeTime = 1000;
  p.SelectedCrossfadeID = 1;
  p.DurationInSamples = 308700;
  return p;
}

CSlideshowParameter& CSlideshowParameter::Default() {
  // Built on the first call and holding the built-in defaults until LoadSettings is called on it.
  static CSlideshowParameter record = SettingsDefaults();
  return record;
}

bool& CSlideshowParameter::Loop() {
  static bool loop = true;
  return loop;
}

namespace {

// The duration, fade and proportions are the user's (as the options keep
// them), the rest the program's.
CRVIniFile& UserSettingsOf(CKestruneApp& app, CRVIniFile& file) {
  // Without a manager the file comes back as it was constructed. The result refers to the caller's
  // object, which must outlive it.
  if (CConfigurationManager* manager = app.GetConfigurationManager()) manager->GetUserSettings(file);
  return file;
}

}  // namespace

void CSlideshowParameter::LoadSettings(CKestruneApp* app, const char* section) {
  if (!app) return;
  const CSlideshowParameter d = SettingsDefaults();
  CRVIniFile file;
  CRVIniFile& user = UserSettingsOf(*app, file);
  FadeBetweenBitmaps = app->GetSettingInt(section, "FadeBetweenBitmaps", d.FadeBetweenBitmaps);
  KeepProportions = user.GetInt(section, "KeepProportions", d.KeepProportions);
  FadeTime = user.GetInt(section, "FadeTime", d.FadeTime);
  SelectedCrossfadeID = app->GetSettingInt(section, "SelectedCrossfadeID", d.SelectedCrossfadeID);
  // A stored 0 or -5 is replaced by 308700, just as a missing key is.
  const INT64 samples = user.GetInt64(section, "DurationInSamples", d.DurationInSamples);
  // A slide of no time, or of a negative one, would never let the next come.
  DurationInSamples = samples > 0 ? samples : d.DurationInSamples;
  // Compared by address: loading another record, even from the same section, leaves the
  // process-wide flag alone.
  if (this == &Default()) Loop() = app->GetSettingInt(section, "Loop", 1) != 0;
}

void CSlideshowParameter::StoreDefault() {
  // If the application object is of another class the cast gives null, and SaveSettings then
  // writes nothing.
  Default().SaveSettings(dynamic_cast<CKestruneApp*>(GetApplicationObject()), "Slideshow");
}

void CSlideshowParameter::SaveSettings(CKestruneApp* app, const char* section) const {
  if (!app) return;
  CRVIniFile file;
  CRVIniFile& user = UserSettingsOf(*app, file);
  app->WriteSettingInt(section, "FadeBetweenBitmaps", FadeBetweenBitmaps);
  user.WriteInt(section, "KeepProportions", KeepProportions);
  user.WriteInt(section, "FadeTime", FadeTime);
  app->WriteSettingInt(section, "SelectedCrossfadeID", SelectedCrossfadeID);
  user.WriteInt64(section, "DurationInSamples", DurationInSamples);
  if (this == &Default()) app->WriteSettingInt(section, "Loop", Loop() ? 1 : 0);
  // Has to follow the last write to the user's file.
  user.Flush();
}

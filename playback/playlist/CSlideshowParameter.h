#pragma once
// The settings of one slide: crossfade into it, keep its proportions, how
// long it stays and which crossfade it takes. Stored as the 32-byte body of
// a "SLID" chunk inside an entry's "PLES" list, and as section "Slideshow"
// of the program's settings (the process-wide default record).

#include <cstddef>
#include <cstdint>
#include <vector>

class CKestruneApp;

class CSlideshowParameter {
 public:
  static constexpr size_t kBodyBytes = 32;
  static constexpr int64_t kSamplesPerSecond = 44100;

  CSlideshowParameter() = default;
  // Null gives a new record's defaults.
  explicit CSlideshowParameter(const CSlideshowParameter* other);
  CSlideshowParameter(const CSlideshowParameter&) = default;
  CSlideshowParameter& operator=(const CSlideshowParameter&) = default;
  virtual ~CSlideshowParameter() = default;

  // The body of a "SLID" chunk of any size; a short body takes its
  // duration from the whole seconds it holds.
  void ReadChunk(const uint8_t* body, size_t size);
  // Appends the chunk; 1.
  int WriteChunk(std::vector<uint8_t>& out);

  // The process-wide record the settings hold (section "Slideshow").
  static CSlideshowParameter& Default();
  // The defaults of the settings, before any were read.
  static CSlideshowParameter SettingsDefaults();
  // "Loop": the slideshow starts again after its last slide.
  static bool& Loop();
  // Reads and writes the keys of `section`; without `app` nothing.
  void LoadSettings(CKestruneApp* app, const char* section);
  void SaveSettings(CKestruneApp* app, const char* section) const;
  // Writes the process-wide record into the running program's settings,
  // where the next start reads it.
  static void StoreDefault();

  int32_t FadeBetweenBitmaps = 0;
  int32_t KeepProportions = 1;
  int32_t DurationInSeconds = 0;
  int32_t FadeTime = 0;
  int32_t SelectedCrossfadeID = 0;
  int32_t Reserved = 0;
  int64_t DurationInSamples = 0;
};

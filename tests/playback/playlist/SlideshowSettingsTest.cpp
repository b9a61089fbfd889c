// The process-wide slide settings: what the program stores is what the
// next start reads, in the user's settings where the options keep the
// duration, a duration beyond 32 bits included; the options' duration
// reaches the running program at once.
#include <gtest/gtest.h>

#include <cstdint>
#include <mutex>

#include "app/core/CKestruneApp.h"
#include "foundation/config/CConfigurationManager.h"
#include "foundation/ini/CRVIniFile.h"
#include "playback/playlist/CSlideshowParameter.h"
#include "playback/service/CPlaybackOptions.h"
#include "playback/service/CPlaybackService.h"

namespace {

TEST(SlideshowSettings, TheStoredDefaultIsWhatTheNextStartReads) {
  CKestruneApp app;
  CSlideshowParameter& defaults = CSlideshowParameter::Default();
  const CSlideshowParameter kept = defaults;
  const struct {
    const char* what;
    int64_t stored;
    int64_t read;
  } rows[] = {
      {"two seconds", 88200, 88200},
      // 50,000 s: more than 32 bits hold.
      {"50,000 seconds", int64_t{50000} * 44100, 2205000000},
  };
  for (const auto& row : rows) {
    SCOPED_TRACE(row.what);
    defaults.DurationInSamples = row.stored;
    defaults.FadeTime = 300;
    defaults.KeepProportions = 0;
    CSlideshowParameter::StoreDefault();
    CSlideshowParameter next;
    next.LoadSettings(&app, "Slideshow");
    EXPECT_EQ(next.DurationInSamples, row.read);
    EXPECT_EQ(next.FadeTime, 300);
    EXPECT_EQ(next.KeepProportions, 0);
    CRVIniFile user;
    app.GetConfigurationManager()->GetUserSettings(user);
    EXPECT_EQ(user.GetInt64("Slideshow", "DurationInSamples", 0), row.read) << "where the options read it";
  }
  defaults = kept;
  CSlideshowParameter::StoreDefault();
}

TEST(SlideshowSettings, TheOptionsDurationReachesTheSlideshowAtOnce) {
  CKestruneApp app;
  CSlideshowParameter& defaults = CSlideshowParameter::Default();
  const CSlideshowParameter kept = defaults;
  // As the photo page writes them.
  CRVIniFile user;
  app.GetConfigurationManager()->GetUserSettings(user);
  user.WriteInt64("Slideshow", "DurationInSamples", 132300);
  user.WriteInt("Slideshow", "FadeTime", 0);
  std::recursive_mutex lock;
  CPlaybackService playback{nullptr, lock};
  CPlaybackOptions options{playback};
  options.ApplySlideSettings();
  EXPECT_EQ(defaults.DurationInSamples, 132300);
  EXPECT_EQ(defaults.FadeTime, 0);
  defaults = kept;
  CSlideshowParameter::StoreDefault();
}

}  // namespace

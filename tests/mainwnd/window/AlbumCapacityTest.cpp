// The status bar's measure of the album against the disc it is to be
// burnt to: the meter's level, capped at full, and the label.

#include <gtest/gtest.h>

#include <string>

#include "mainwnd/window/AlbumCapacity.h"

namespace {

TEST(AlbumCapacity, TheMeterFillsAgainstOneAndAHalfDiscs) {
  const struct {
    const char* what;
    int burnType;
    INT64 lengthMs, bytes;
    int level;
    const char* label;
  } cases[] = {
      {"an empty album", AlbumCapacity::kDataCd, 0, 0, 0, "0.0 MB"},
      {"111 minutes fill an audio CD's meter", AlbumCapacity::kAudioCd, 6660000, 0, 1000, "1h:51m:00s"},
      {"more never shows more than full", AlbumCapacity::kAudioCd, 9000000, 0, 1000, "2h:30m:00s"},
      {"half of 111 minutes, rounded half up", AlbumCapacity::kAudioCd, 3330000, 0, 500, "0h:55m:30s"},
      {"a DVD's nominal size is two thirds", AlbumCapacity::kDataDvd, 0, 4700000000LL, 667, "4482.3 MB"},
      {"a data CD by its 975 MB", AlbumCapacity::kDataCd, 0, 975LL * 1048576 / 2, 500, "487.5 MB"},
      {"the length does not count on a data disc", AlbumCapacity::kDataCd, 6660000, 0, 0, "0.0 MB"},
      {"an unknown type measures as a data CD", 7, 0, 975LL * 1048576 * 3, 1000, "2925.0 MB"},
  };
  for (const auto& c : cases) {
    const AlbumCapacity measured = AlbumCapacity::Measure(c.burnType, c.lengthMs, c.bytes);
    EXPECT_EQ(measured.level, c.level) << c.what;
    EXPECT_STREQ(measured.label.GetString(), c.label) << c.what;
  }
}

}  // namespace

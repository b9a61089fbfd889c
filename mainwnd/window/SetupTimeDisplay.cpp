/*
 * Turns song times and fader positions into the seconds, texts and seek fractions a setup shows,
 * and maps crossfade times to menu items. The functions keep no state; a drag of the fader reuses
 * the minutes and seconds format.
 */
#include "mainwnd/window/SetupTimeDisplay.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

namespace setuptime {

namespace {
constexpr int kFaderReleased = 4;
constexpr UINT64 kSampleRate = 44100;
}  // namespace

const TCrossfadeItem kCrossfadeItems[8] = {
    {33993, 0, "None"},      {33994, 1000, "1s"},     {35179, 2000, "2 s"},    {33995, 5000, "5 s"},
    {33996, 10000, "10 s"}, {33997, 15000, "15s"},  {35180, 20000, "20 s"}, {35181, 30000, "30 s"},
};

std::string FormatMinutesSeconds(UINT64 seconds) {
  char text[48];
  // 3725 seconds give "62 : 05", as there are no hours. The cap on the minutes keeps the cast to
  // int in range.
  std::snprintf(text, sizeof text, "%.2d : %.2d", static_cast<int>(std::min<UINT64>(seconds / 60, 999999)),
                static_cast<int>(seconds % 60));
  return text;
}

UINT64 DisplaySeconds(int flag, const TDeckTimes* times, WPARAM samplePosition) {
  // A sample position of 441000 gives 10 seconds. Position 0 cannot be asked for this way, as it
  // means that the flag decides.
  if (samplePosition != 0) return static_cast<UINT64>(samplePosition) / kSampleRate;
  if (!times) return 0;
  switch (flag) {
    case kShowLength:
      return static_cast<UINT64>(std::max<INT64>(times->lengthMs, 0) / 1000);
    case kShowRemaining:
      return static_cast<UINT64>(std::max<INT64>(times->lengthMs - times->positionMs, 0) / 1000);
    default:
      return 0;
  }
}

TFaderStep StepPositionFader(int code, long position, long range, const TDeckTimes* times) {
  TFaderStep step;
  if (!times || !times->seekable || range <= 0) return step;
  // Clamped, so a fader reported outside its range still gives 0 to 100 percent.
  const float percent = static_cast<float>(std::clamp(position, 0L, range)) * 100.0f / static_cast<float>(range);
  if (code == kFaderReleased) {
    step.kind = TFaderStep::kSeek;
    step.fraction = percent / 100.0f;
    return step;
  }
  // At 250 of 1000 in a 240000 ms song, 60000 ms are dragged and "03 : 00" is left; a release
  // there seeks to 0.25.
  const INT64 dragged = static_cast<INT64>(static_cast<double>(times->lengthMs) * percent / 100.0);
  step.kind = TFaderStep::kShowLeft;
  step.text = FormatMinutesSeconds(static_cast<UINT64>(std::max<INT64>(times->lengthMs - dragged, 0) / 1000));
  return step;
}

UINT CrossfadeItemOf(int milliseconds) {
  for (const TCrossfadeItem& item : kCrossfadeItems)
    if (item.milliseconds == milliseconds) return item.id;
  // Distinct from the "None" entry, whose time is 0 but whose id is 33993.
  return 0;
}

}  // namespace setuptime

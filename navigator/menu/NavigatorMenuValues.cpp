#include "navigator/menu/NavigatorMenuValues.h"

#include <cctype>
#include <charconv>
#include <cmath>
#include <cstring>

#include "foundation/settings/CRegBoolListenable.h"
#include "app/skin/SurfaceIni.h"
#include "skin/core/assistant/CRV_AssistantOptions.h"

namespace {
constexpr const char* kNavigatorMenuValuesSection = "Navigator";
// Skin key, default and the record's motion value it sets, in the order
// the values are read.
struct MotionValue {
  const char* key;
  const char* fallback;
  int index;
};
constexpr MotionValue kMotionValues[] = {
    {"ContentSliding", "0.005000", 0},
    {"TopicBounceAcceleration", "0.00250", 3},
    {"TopicBounceFrictionFactor", "0.300000", 4},
    {"SheetRollingAcceleration", "0.000240", 1},
    {"SheetRollingFrictionFactor", "0.625000", 2},
};
// The panel's animation timer ticks every 30 ms.
constexpr double kTickMs = 30.0;
constexpr int kTopicFrictionIndex = 4;
}  // namespace

void SetMenuValue(CRV_AssistantOptions& record, int index, double skinValue) {
  // The skin damps a moving topic once per tick of the panel's timer
  // ("0.3": the speed falls to 30 % in 30 ms), the panel every
  // millisecond. Taken as a factor per millisecond, the skin's value
  // stopped a topic almost at once and let it creep to its place for
  // seconds; as a factor per tick it settles in about a third of a second
  // with a small bounce.
  if (index == kTopicFrictionIndex && skinValue > 0 && skinValue < 1) skinValue = std::pow(skinValue, 1.0 / kTickMs);
  record.SetMotionParam(index, skinValue);
}

bool SkinAsksForMenuValues(const CString& readMenuValues) {
  return !readMenuValues.IsEmpty() && readMenuValues.CompareNoCase("0") != 0;
}

int LeadingNumber(const CString& text) {
  int value = 0;
  for (const char* at = text.GetString(); std::isdigit(static_cast<unsigned char>(*at)); ++at) {
    // A skin's absurd gap stops growing instead of overflowing.
    if (value > 100000) break;
    value = value * 10 + (*at - '0');
  }
  return value;
}

void ReadMenuValues(CRV_AssistantOptions& record) {
  if (!SkinAsksForMenuValues(GetSurfaceString(kNavigatorMenuValuesSection, "ReadMenuValues", ""))) return;
  for (const MotionValue& value : kMotionValues) {
    const CString text = GetSurfaceString(kNavigatorMenuValuesSection, value.key, value.fallback);
    // Skin files are written with a decimal point whatever the user's locale.
    double number = 0;
    const char* begin = text.GetString();
    std::from_chars(begin, begin + std::strlen(begin), number);
    SetMenuValue(record, value.index, number);
  }
}

CRegBoolListenable& NavigatorNoAnimationSetting() {
  static CRegBoolListenable setting("Navigator", "NoAnimation", FALSE, 0);
  return setting;
}

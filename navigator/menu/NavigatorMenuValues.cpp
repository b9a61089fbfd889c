#include "navigator/menu/NavigatorMenuValues.h"

#include <cctype>
#include <charconv>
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
}  // namespace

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
    record.SetMotionParam(value.index, number);
  }
}

CRegBoolListenable& NavigatorNoAnimationSetting() {
  static CRegBoolListenable setting("Navigator", "NoAnimation", FALSE, 0);
  return setting;
}

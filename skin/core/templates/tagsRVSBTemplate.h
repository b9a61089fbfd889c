#pragma once
// The template record of skinned scroll bars: five parts, each naming the
// template of its control.

#include "platform/gdi/GdiTypes.h"
#include "skin/core/templates/tagsRVTemplate.h"

constexpr DWORD RVSB_FLAG_HORIZONTAL = 0x8;
constexpr DWORD RVSB_FLAG_VERTICAL = 0x10;

struct tagsRVSBPart {
  tagsRVTemplate* record = nullptr;  // a record of the same template file
  DWORD style = 0;
  DWORD exStyle = 0;
  RECT offset{0, 0, 0, 0};
  DWORD reserved[2] = {0, 0};
};

struct tagsRVSBTemplate : tagsRVTemplate {
  enum Part { kButtonLess, kButtonMore, kFaderScroll, kStaticLess, kStaticMore, kPartCount };

  DWORD options = 0;
  DWORD flags = 0;
  tagsRVSBPart parts[kPartCount];
};

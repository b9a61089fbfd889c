#pragma once
// The set-up record of a skinned scroll bar and its option and flag words
// (the values of the skin's symbolic names).

#include "platform/gdi/GdiTypes.h"
#include "skin/core/templates/tagsRVSBTemplate.h"

constexpr DWORD RVSB_FLAG_NONE = 0x0;
constexpr DWORD RVSB_FLAG_USERVCONTROLS = 0x1;
constexpr DWORD RVSB_FLAG_DYNAMICHIDE = 0x2;
constexpr DWORD RVSB_FLAG_NOINTERNALUPDATE = 0x4;
constexpr DWORD RVSB_FLAG_NO_MESSAGES = 0x20;
constexpr DWORD RVSB_FLAG_NO_RVCONTROL_MESSAGES = 0x40;

constexpr DWORD RVSB_OPT_NONE = 0x0;
constexpr DWORD RVSB_OPT_SUBCLASS = 0x1;
constexpr DWORD RVSB_OPT_CREATE = 0x2;
constexpr DWORD RVSB_OPT_MOVEWINDOW = 0x4;
constexpr DWORD RVSB_OPT_INIT = 0x8;
constexpr DWORD RVSB_OPT_CREATERVCONTROLS = 0x10;
constexpr DWORD RVSB_OPT_BUTTONLESS = 0x20;
constexpr DWORD RVSB_OPT_BUTTONMORE = 0x40;
constexpr DWORD RVSB_OPT_FADERSCROLL = 0x80;
constexpr DWORD RVSB_OPT_STATICLESS = 0x100;
constexpr DWORD RVSB_OPT_STATICMORE = 0x100;

// The parts, numbered as the bar's operations take them.
enum ScrollBarPart {
  RVSB_PART_ALL = 0,
  RVSB_PART_BUTTONLESS = 1,
  RVSB_PART_BUTTONMORE = 2,
  RVSB_PART_TRACK = 3,
  RVSB_PART_STATICLESS = 4,
  RVSB_PART_STATICMORE = 5,
};

// One part: its id, its own init record (a button template record, the
// slider's init record or the label's; null for the part's default), its
// window styles and rectangle, and an offset from its computed place.
struct ScrollBarPartBlock {
  int id = 0;
  const void* record = nullptr;
  DWORD style = 0;
  DWORD exStyle = 0;
  RECT rect{0, 0, 0, 0};
  RECT offset{0, 0, 0, 0};
};

struct ScrollBarSetup {
  DWORD options = 0;
  DWORD style = 0;
  RECT rect{0, 0, 0, 0};
  DWORD barFlags = 0;
  // Less button, more button, track, less end piece, more end piece.
  ScrollBarPartBlock parts[5];
};

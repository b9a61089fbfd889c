#pragma once
// Records passed between the tree-list control and its owner. The `size`
// fields carry the fixed protocol values below, not sizeof (pointers are
// 8 bytes here); records are passed in memory only, never stored.

#include <cstdint>

#include "platform/base/WinTypes.h"
#include "platform/gdi/GdiTypes.h"

struct TreeElement;

constexpr UINT TLCIF_TEXT = 0x1;
constexpr UINT TLCIF_IMAGE = 0x2;
constexpr UINT TLCIF_DATA = 0x4;
constexpr UINT TLCIF_STATE = 0x8;
constexpr UINT TLCIF_ELEMENT = 0x10;
constexpr UINT TLCIF_SELECTEDIMAGE = 0x20;
constexpr UINT TLCIF_CHILDREN = 0x40;

struct tagsTLCItem {
  UINT mask = 0;
  TreeElement* element = nullptr;
  UINT state = 0;
  DWORD reserved1 = 0;
  char* text = nullptr;
  DWORD reserved2 = 0;
  int32_t image = -1;
  int32_t selectedImage = -1;
  int32_t children = 0;
  int32_t data = 0;
};

constexpr DWORD TLCN_SELECTION_SIZE = 28;
struct tagsTLCNSelection {
  DWORD size = TLCN_SELECTION_SIZE;
  UINT flags = 0;
  int32_t count = 0;
  int32_t x = 0;
  int32_t y = 0;
  TreeElement** elements = nullptr;
  TreeElement* reference = nullptr;
  // The new text of TLCN_ENDLABELEDIT; the 32-bit flags word cannot carry
  // a pointer here.
  const char* text = nullptr;
};

constexpr DWORD TLCN_DRAW_SIZE = 48;
struct tagsTLCNDraw {
  DWORD size = TLCN_DRAW_SIZE;
  HDC hdc = nullptr;
  RECT paintRect{0, 0, 0, 0};
  RECT itemRect{0, 0, 0, 0};
  UINT flags = 0;
  TreeElement* element = nullptr;
};

struct tagsTLCNMeasure {
  DWORD reserved1 = 0;
  DWORD reserved2 = 0;
  TreeElement* element = nullptr;
  int32_t width = -1;
  int32_t height = -1;
  DWORD reserved3 = 0;
};

struct tagsTLCNHitTest {
  TreeElement* element = nullptr;
  int32_t x = 0;
  int32_t y = 0;
  RECT rect{0, 0, 0, 0};
  UINT answer = 0;
};

constexpr DWORD TLCN_KEY_SIZE = 20;
struct tagsTLCNKey {
  DWORD size = TLCN_KEY_SIZE;
  UINT kind = 0;
  UINT virtualKey = 0;
  UINT repeat = 0;
  UINT keyData = 0;
};

constexpr DWORD TLC_HEADERINFO_SIZE = 108;
struct tagsTLCHeaderInfo {
  DWORD size = TLC_HEADERINFO_SIZE;
  UINT flags = 0;
  COLORREF headerLineColor = 0;
  COLORREF headerTextColor = 0;
  int32_t headerShadow = 0;
  COLORREF headerShadowColor = 0;
  int32_t headerValue = 0;
  COLORREF lineColor = 0;
  COLORREF insertMarkColor = 0;
  COLORREF markerColor = 0;
  int32_t markerSize = 0;
  int32_t markerExtra = 0;
  LOGFONT headerFont{};
};

constexpr DWORD TLC_VERSIONINFO_SIZE = 272;
struct tagsTLCVersionInfo {
  DWORD size = TLC_VERSIONINFO_SIZE;
  DWORD version = 0;
  DWORD reserved = 0;
  char modulePath[260] = {};
};

// The object GetMessageData hands out; the value after it is the sixth
// value of the last wrapped notification (the new parent of TLCN_MOVING).
struct tagsTLCNBaseMessageData {
  virtual ~tagsTLCNBaseMessageData() = default;
  TreeElement* lastNotifyExtra = nullptr;
};

/*
 * Paints the system icons by code instead of loading pictures. SystemIcon looks a number up in a
 * map under a mutex; on the first request Draw lets DrawSystemSign paint into a bitmap and makes
 * an icon of it. DrawSystemSign uses no shared state and can paint into any caller's DC at any
 * size.
 */
#include "platform/user/SystemIcons.h"

#include <cstdint>
#include <map>
#include <mutex>

#include "platform/base/DibTypes.h"
#include "platform/gdi/Gdi.h"
#include "platform/user/Controls.h"
#include "platform/user/User.h"

namespace lumira::user {

namespace {

constexpr WORD kFirst = 32512;
constexpr WORD kLast = 32517;
constexpr int kSize = 32;

HICON Draw(WORD id) {
  BITMAPINFO info = Dib32Info(kSize, -kSize);
  void* bits = nullptr;
  HBITMAP color = CreateDIBSection(nullptr, &info, DIB_RGB_COLORS, &bits, nullptr, 0);
  if (!color || !bits) return nullptr;
  HDC hdc = CreateCompatibleDC(nullptr);
  HGDIOBJ old = SelectObject(hdc, color);
  DrawSystemSign(hdc, RECT{0, 0, kSize, kSize}, id);
  SelectObject(hdc, old);
  DeleteDC(hdc);
  // What the sign covered is opaque; the rest stays clear.
  auto* pixels = static_cast<uint32_t*>(bits);
  // 0x001E64C8 becomes 0xFF1E64C8. Pure black counts as untouched and stays clear, so a sign must
  // not rely on black.
  for (int i = 0; i < kSize * kSize; ++i)
    if (pixels[i] & 0x00FFFFFF) pixels[i] |= 0xFF000000;
  HBITMAP mask = CreateBitmap(kSize, kSize, 1, 1, nullptr);
  ICONINFO iconInfo{TRUE, 0, 0, mask, color};
  HICON icon = CreateIconIndirect(&iconInfo);
  // CreateIconIndirect copies both bitmaps, so they are still ours to delete.
  DeleteObject(color);
  DeleteObject(mask);
  return icon;
}

}  // namespace

void DrawSystemSign(HDC hdc, const RECT& r, WORD id) {
  // The blue "i" is the fallback for every number not named below, 32516 among them.
  COLORREF color = RGB(30, 100, 200);
  const char* letter = "i";
  if (id == 32513) color = RGB(200, 30, 30), letter = "X";
  if (id == 32514) letter = "?";
  if (id == 32515) color = RGB(230, 170, 0), letter = "!";
  if (id == 32512 || id == 32517) {
    // A small window for the application.
    RECT frame{r.left + 2, r.top + 4, r.right - 2, r.bottom - 4};
    FillRect(hdc, &frame, GetSysColorBrush(COLOR_ACTIVECAPTION));
    // In a 32 by 32 square this leaves a caption strip 6 high and a border of 2 on the other
    // sides.
    RECT inside{frame.left + 2, frame.top + 6, frame.right - 2, frame.bottom - 2};
    FillRect(hdc, &inside, static_cast<HBRUSH>(GetStockObject(WHITE_BRUSH)));
    return;
  }
  HBRUSH brush = CreateSolidBrush(color);
  HGDIOBJ oldBrush = SelectObject(hdc, brush);
  HGDIOBJ oldPen = SelectObject(hdc, GetStockObject(NULL_PEN));
  Ellipse(hdc, r.left, r.top, r.right, r.bottom);
  SelectObject(hdc, oldPen);
  SelectObject(hdc, oldBrush);
  DeleteObject(brush);
  RECT inner = r;
  SetBkMode(hdc, TRANSPARENT);
  SetTextColor(hdc, RGB(255, 255, 255));
  DrawText(hdc, letter, 1, &inner, DT_CENTER | DT_VCENTER | DT_SINGLELINE | DT_NOPREFIX);
}

HICON SystemIcon(WORD id) {
  if (id < kFirst || id > kLast) return nullptr;
  static std::mutex mutex;
  static auto* icons = new std::map<WORD, HICON>();  // kept as long as the process
  std::lock_guard lock(mutex);
  auto it = icons->find(id);
  if (it != icons->end()) return it->second;
  HICON icon = Draw(id);
  // A failed drawing is not stored, so the next call tries again. A stored handle is shared by
  // later callers, and none of them may destroy it.
  if (icon) (*icons)[id] = icon;
  return icon;
}

}  // namespace lumira::user

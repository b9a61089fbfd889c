// The labels of the main window against their controls, at the skin's size
// and at one and a half times it, measured through the toolkit's own fonts.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include "platform/gdi/Gdi.h"
#include "mainwnd/window/CNavigatorPane.h"
#include "platform/user/User.h"
#include "gfx/dib/CRV_DIB.h"
#include "skin/controls/button/CRV_UniButton.h"
#include "skin/render/CRV_UniButtonGUIBase.h"
#include "skin/core/templates/CRVControlTemplateCacheEntry.h"
#include "skin/core/templates/CRVControlTemplateFiles.h"
#include "skin/core/templates/tagsRVBTemplate.h"
#include "tests/mainwnd/window/MainWindowFixture.h"

namespace mainwnd_test {
namespace {

BOOL CALLBACK Collect(HWND window, LPARAM list) {
  reinterpret_cast<std::vector<HWND>*>(list)->push_back(window);
  return TRUE;
}

int Scaled(int value, double scale) { return static_cast<int>(std::lround(value * scale)); }

// Each skinned button's text, measured in the skin's button font grown
// with the window, lies inside the button less the 3-pixel frame of the
// skin's faces and right of its symbol: the photo buttons (each with its
// symbol), the navigator's topic buttons and the menu bar.
TEST_F(MainWindow, EveryButtonLabelFitsItsButtonAtOneAndAHalfTimesTheSize) {
  Open();
  window_->ShowWindow(SW_SHOW);
  MSG message;
  while (PeekMessage(&message, nullptr, 0, 0, PM_REMOVE)) DispatchMessage(&message);
  std::vector<HWND> windows;
  EnumChildWindows(window_->GetSafeHwnd(), Collect, reinterpret_cast<LPARAM>(&windows));
  // The fonts the skin gives its buttons, as the toolkit read them.
  CRVControlTemplateCacheEntry* file =
      GetControlTemplateFile((std::string(host_.skin.GetString()) + "RVGUI\\").c_str(), "Templates.ini");
  ASSERT_NE(file, nullptr);
  auto fontOf = [&](const char* name) {
    const int index = file->FindTemplate(name);
    const auto* look = index >= 0 ? dynamic_cast<const tagsRVBTemplate*>(file->GetTemplate(index).record) : nullptr;
    EXPECT_NE(look, nullptr) << name;
    LOGFONT font = look ? look->font : LOGFONT{};
    EXPECT_STREQ(font.lfFaceName, "Liberation Sans") << name << ": the skin's one face";
    return font;
  };
  const LOGFONT buttonFont = fontOf("Button"), topicFont = fontOf("TopicButton"), menuFont = fontOf("MenuButton");
  const HWND pane = window_->GetNavigatorPane().GetSafeHwnd();
  HDC dc = CreateCompatibleDC(nullptr);
  int checked = 0, withSymbol = 0;
  for (HWND window : windows) {
    if (!dynamic_cast<CRV_UniButton*>(CWnd::FromHandlePermanent(window)) || !::IsWindowVisible(window)) continue;
    // The menu bar keeps the buttons of menus not built yet out of sight,
    // below its one row.
    RECT place{}, room{};
    ::GetWindowRect(window, &place);
    ::GetWindowRect(::GetParent(window), &room);
    if (place.top >= room.bottom || place.right - place.left <= 1) continue;
    char raw[256] = {};
    ::GetWindowText(window, raw, sizeof raw);
    std::string text;
    for (const char* c = raw; *c; ++c)
      if (*c != '&') text += *c;
    if (text.empty()) continue;
    RECT client{};
    ::GetClientRect(window, &client);
    auto* button = dynamic_cast<CRV_UniButton*>(CWnd::FromHandlePermanent(window));
    const CRVRect<int> margins = button->GetRenderer() ? button->GetRenderer()->GetTextMargins() : CRVRect<int>{};
    int symbolRight = 0;
    RECT symbol{};
    CRVAnimatedIconControl& icon = *button;
    if (icon.GetFrameCount() > 0 && icon.GetBitmap() && icon.GetIconRect(&symbol))
      symbolRight = symbol.left + icon.GetBitmap()->GetWidth() / static_cast<int>(icon.GetFrameCount());
    if (symbolRight > 0) ++withSymbol;
    const HWND parent = ::GetParent(window);
    const LOGFONT font = parent == pane ? topicFont : parent == window_->GetSafeHwnd() ? buttonFont : menuFont;
    for (const double scale : {1.0, 1.5}) {
      LOGFONT grown = font;
      grown.lfHeight = Scaled(font.lfHeight, scale);
      HFONT made = CreateFontIndirect(&grown);
      HGDIOBJ old = SelectObject(dc, made);
      SIZE extent{};
      ASSERT_TRUE(GetTextExtentPoint32(dc, text.c_str(), static_cast<int>(text.size()), &extent));
      SelectObject(dc, old);
      DeleteObject(made);
      // The label stands centred, moved by the text offset, between the
      // symbol (or the frame) and the frame on the right.
      const int width = Scaled(client.right - client.left, scale);
      const int left = width / 2 - extent.cx / 2 + Scaled(margins.left, scale);
      EXPECT_GE(left, Scaled(std::max(3, symbolRight + 2), scale)) << text << " at " << scale * 100 << " %";
      EXPECT_LE(left + extent.cx, width - Scaled(3 + margins.right, scale)) << text << " at " << scale * 100 << " %";
      EXPECT_LE(extent.cy, Scaled(client.bottom - client.top, scale)) << text << " at " << scale * 100 << " %";
    }
    ++checked;
  }
  DeleteDC(dc);
  EXPECT_GE(checked, 7 + 4) << "the photo buttons and the topic buttons at least";
  EXPECT_EQ(withSymbol, 7) << "each photo button shows its symbol";
}

}  // namespace
}  // namespace mainwnd_test

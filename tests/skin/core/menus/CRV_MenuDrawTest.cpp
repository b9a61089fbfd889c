// Items drawn straight into a memory picture, for the variants a tracked
// menu shows only under the mouse: the selected item and the triangle arrow.

#include <gtest/gtest.h>

#include <cstdint>

#include "platform/gdi/Gdi.h"
#include "skin/core/menus/CRV_Menu.h"

namespace {

constexpr COLORREF kText = RGB(255, 255, 255);
constexpr COLORREF kSelectedText = RGB(255, 255, 0);
constexpr COLORREF kBackground = RGB(0, 48, 0);
constexpr COLORREF kSelectedBackground = RGB(0, 0, 255);

// Owns a memory device context with a 32-bit bitmap selected into it, so that drawn pixels can be
// read straight from m_bits. The pixel memory belongs to the bitmap and is valid only as long as
// the bitmap exists.
class Canvas {
 public:
  Canvas(int width, int height) : m_width(width), m_dc(CreateCompatibleDC(nullptr)) {
    BITMAPINFO info{};
    // The negative height asks for a bitmap stored from the top row down. At 32 bits per pixel the
    // rows need no padding, so pixel (x, y) is simply at y * width + x.
    info.bmiHeader = BITMAPINFOHEADER{sizeof(BITMAPINFOHEADER), width, -height, 1, 32, BI_RGB, 0, 0, 0, 0, 0};
    void* bits = nullptr;
    m_bitmap = CreateDIBSection(m_dc, &info, DIB_RGB_COLORS, &bits, nullptr, 0);
    m_bits = static_cast<uint32_t*>(bits);
    m_old = SelectObject(m_dc, m_bitmap);
  }
  ~Canvas() {
    // A bitmap cannot be deleted while it is selected into a device context, so the old one goes
    // back in first.
    SelectObject(m_dc, m_old);
    DeleteObject(m_bitmap);
    DeleteDC(m_dc);
  }
  HDC Dc() const { return m_dc; }
  COLORREF At(int x, int y) const {
    const uint32_t p = m_bits[y * m_width + x];
    // A pixel holds red in bits 16 to 23 and blue in the lowest byte, while a COLORREF has them
    // the other way round. The pixel 0x00FFFF00 is thus returned as RGB(255, 255, 0).
    return RGB((p >> 16) & 0xFF, (p >> 8) & 0xFF, p & 0xFF);
  }

 private:
  int m_width;
  HDC m_dc;
  HBITMAP m_bitmap = nullptr;
  HGDIOBJ m_old = nullptr;
  uint32_t* m_bits = nullptr;
};

class CRV_MenuDrawTest : public ::testing::Test {
 protected:
  void SetUp() override {
    menu_.SetTextColors(kText, kSelectedText);
    menu_.SetBackgroundColors(kBackground, kSelectedBackground);
  }
  // Draws the item at `position` into a 200 × 20 rectangle.
  void Draw(UINT position, UINT id, UINT state) {
    MENUITEMINFO info{};
    info.cbSize = sizeof info;
    // An owner-drawn item's data value is what the system hands on as itemData. Fetching it here
    // gives DrawItem the same input as a real draw message.
    info.fMask = MIIM_DATA;
    GetMenuItemInfo(menu_.m_hMenu, position, TRUE, &info);
    DRAWITEMSTRUCT draw{ODT_MENU, 0, id, ODA_DRAWENTIRE, state, reinterpret_cast<HWND>(menu_.m_hMenu),
                        canvas_.Dc(), RECT{0, 0, 200, 20}, info.dwItemData};
    menu_.DrawItem(&draw);
  }
  CRV_Menu menu_;
  Canvas canvas_{200, 20};
};

TEST_F(CRV_MenuDrawTest, SelectedItemDrawsItsCheckMarkInTheSelectedTextColour) {
  menu_.AppendMenu(MF_STRING | MF_CHECKED, 1, "Checked");
  Draw(0, 1, ODS_SELECTED | ODS_CHECKED);
  EXPECT_EQ(canvas_.At(150, 2), kSelectedBackground);
  // The first bar stands at x 4 from m - 1 to m + 1, m = 10.
  EXPECT_EQ(canvas_.At(4, 9), kSelectedText);
  EXPECT_EQ(canvas_.At(4, 11), kSelectedText);
  EXPECT_EQ(canvas_.At(10, 7), kSelectedText) << "the last bar starts at m - 3";
  // Drawn over the selected version without clearing the canvas, so the item must repaint its
  // whole rectangle to pass.
  Draw(0, 1, ODS_CHECKED);
  EXPECT_EQ(canvas_.At(150, 2), kBackground);
  EXPECT_EQ(canvas_.At(4, 9), kText);
}

TEST_F(CRV_MenuDrawTest, ArrowStyleDrawsATriangleInsteadOfTheArrowText) {
  CMenu source;
  source.CreatePopupMenu();
  source.AppendMenu(MF_STRING, 5, "Inner");
  menu_.AppendSubmenu(&source, "More");
  menu_.SetArrowStyle(true);
  // An item that opens a submenu has no command ID of its own; the submenu's handle, cut down to a
  // UINT, takes its place.
  const UINT id = static_cast<UINT>(reinterpret_cast<UINT_PTR>(menu_.GetSubmenus()[0]->m_hMenu));
  Draw(0, id, 0);
  // d = 20, e = 5: corners (186, 14), (186, 2), (194, 8).
  EXPECT_EQ(canvas_.At(188, 8), kText) << "inside the triangle";
  EXPECT_EQ(canvas_.At(197, 8), kBackground) << "right of its tip";
  EXPECT_EQ(canvas_.At(188, 17), kBackground) << "below it";
  // Columns 100 to 184 end just left of the triangle's edge at x 186. With arrow text drawn near
  // the right edge some pixels here would differ from the background.
  int textRightOfMiddle = 0;
  for (int x = 100; x < 185; ++x)
    for (int y = 0; y < 20; ++y) textRightOfMiddle += canvas_.At(x, y) != kBackground;
  EXPECT_EQ(textRightOfMiddle, 0) << "no \">>\" text";
  Draw(0, id, ODS_SELECTED);
  EXPECT_EQ(canvas_.At(188, 8), kSelectedBackground) << "a selected item has no arrow";
}

}  // namespace

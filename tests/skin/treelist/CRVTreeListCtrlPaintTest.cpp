#include <gtest/gtest.h>

#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

#include "platform/gdi/Gdi.h"
#include "platform/mfc/CImageList.h"
#include "skin/treelist/CRVTreeListCtrlListener.h"
#include "skin/treelist/TileLabel.h"
#include "tests/support/RunProgram.h"
#include "tests/support/TempDir.h"
#include "tests/skin/treelist/TestSurface.h"
#include "tests/skin/treelist/TreeListFixture.h"

namespace treelist_test {
namespace {

using lumira::test::HaveProgram;
using lumira::test::RunProgram;
using lumira::test::TempDir;

// Five 16-px button images: unused, collapsed, expanded, checked, unchecked.
void MakeButtons(CImageList& list) {
  ASSERT_TRUE(list.Create(16, 16, ILC_COLOR32 | ILC_MASK, 5, 4));
  Surface strip(80, 16);
  RECT all{0, 0, 80, 16};
  HBRUSH key = ::CreateSolidBrush(RGB(255, 0, 255));
  ::FillRect(strip.dc(), &all, key);
  ::DeleteObject(key);
  HPEN pen = ::CreatePen(PS_SOLID, 1, RGB(0, 0, 0));
  HGDIOBJ oldPen = ::SelectObject(strip.dc(), pen);
  HGDIOBJ oldBrush = ::SelectObject(strip.dc(), ::GetStockObject(WHITE_BRUSH));
  for (int i = 1; i < 5; ++i) ::Rectangle(strip.dc(), i * 16 + 3, 3, i * 16 + 12, 12);
  auto line = [&](int x0, int y0, int x1, int y1) {
    ::MoveToEx(strip.dc(), x0, y0, nullptr);
    ::LineTo(strip.dc(), x1, y1);
  };
  line(16 + 5, 7, 16 + 10, 7);  // collapsed: plus
  line(16 + 7, 5, 16 + 7, 10);
  line(32 + 5, 7, 32 + 10, 7);  // expanded: minus
  line(48 + 5, 7, 48 + 7, 10);  // checked: a tick
  line(48 + 7, 10, 48 + 11, 4);
  ::SelectObject(strip.dc(), oldPen);
  ::SelectObject(strip.dc(), oldBrush);
  ::DeleteObject(pen);
  HBITMAP copy = static_cast<HBITMAP>(::GetCurrentObject(strip.dc(), OBJ_BITMAP));
  ASSERT_EQ(::ImageList_AddMasked(list.GetSafeHandle(), copy, RGB(255, 0, 255)), 0);
  ASSERT_EQ(list.GetImageCount(), 5);
}

struct DrawListener : CRVTreeListCtrlListener {
  struct Seen {
    TreeElement* element;
    UINT flags;
    RECT item;
  };
  std::vector<Seen> seen;
  void OnDrawElement(const CRV_Sender&, LPARAM argument) override {
    const auto* draw = reinterpret_cast<const tagsTLCNDraw*>(argument);
    seen.push_back(Seen{draw->element, draw->flags, draw->itemRect});
  }
};

using CRVTreeListCtrlPaintTest = TreeListTest;

TEST_F(CRVTreeListCtrlPaintTest, ThreeLevelTreeMatchesTheReferencePicture) {
  if (!HaveProgram("compare")) GTEST_SKIP() << "ImageMagick's compare is missing";
  CRVTreeListCtrl* c = Make(TLCS_HASLINES | TLCS_HASBUTTONS | TLCS_CHECKBOXES);
  CImageList buttons;
  MakeButtons(buttons);
  c->SetImageList(&buttons, 3);
  tagsTLCHeaderInfo info;
  info.flags = 0x20;
  info.lineColor = RGB(128, 128, 128);
  c->SetHeaderInfo(&info);
  c->SetIndent(16);

  TreeElement* pictures = c->InsertTextState("Pictures", 0, TLCIS_VISIBLE | TLCIS_CHECKED, nullptr, nullptr);
  TreeElement* y2024 = c->InsertTextOnly("2024", pictures, nullptr);
  c->InsertTextState("Holiday", 0, TLCIS_VISIBLE | TLCIS_UNCHECKED, y2024, nullptr);
  c->InsertTextState("Garden", 0, TLCIS_VISIBLE | TLCIS_CHECKED, y2024, nullptr);
  c->InsertTextOnly("2025", pictures, nullptr);
  TreeElement* music = c->InsertTextOnly("Music", nullptr, nullptr);
  c->InsertTextOnly("Albums", music, nullptr);
  c->ExpandEx(pictures, 2, 1);

  Surface out(200, 150);
  c->DrawControl(out.dc(), RECT{0, 0, 200, 150});
  TempDir temp;
  const std::string produced = temp.file("TreeRows.png");
  ASSERT_TRUE(::SaveDCToPng(out.dc(), produced.c_str(), FALSE));
  const std::string reference = std::string(LUMIRA_TREELIST_TEST_DATA) + "/TreeRows.png";
  if (std::getenv("LUMIRA_UPDATE_REFERENCES")) {
    RunProgram({"cp", produced, reference});
    GTEST_SKIP() << "reference written: " << reference;
  }
  // compare exits with 0 only when the absolute error (differing pixels) is 0.
  int code = -1;
  RunProgram({"compare", "-metric", "AE", reference, produced, "null:"}, &code);
  EXPECT_EQ(code, 0) << "the picture differs from " << reference << "; see " << produced;
}

TEST_F(CRVTreeListCtrlPaintTest, FullRowSelectionStopsAtTheListEdge) {
  CRVTreeListCtrl* c = Make(TLCS_FULLROWSELECT);
  c->SetSelBkColor(RGB(0, 0, 200));
  TreeElement* e = c->InsertTextOnly("", nullptr, nullptr);
  e->measuredWidth = 500;
  c->SetState(e, TLCIS_SELECTED);
  Surface out(260, 150);
  c->DrawControl(out.dc(), RECT{0, 0, 260, 150});
  EXPECT_EQ(out.At(199, 5), RGB(0, 0, 200)) << "filled up to the list's right edge";
  EXPECT_NE(out.At(210, 5), RGB(0, 0, 200)) << "but not past it";
  EXPECT_EQ(out.At(5, 20), RGB(255, 255, 255)) << "the background below";
}

TEST_F(CRVTreeListCtrlPaintTest, OwnerDrawingGetsRowParityAndTheTileWalkRunsBackwards) {
  CRVTreeListCtrl* c = Make(TLCS_OWNERDRAW);
  DrawListener listener;
  c->RegisterListener(&listener);
  c->SetExStyle(TLCXS_LISTENERS);
  std::vector<TreeElement*> elements;
  for (const char* t : {"a", "b", "c"}) elements.push_back(c->InsertTextOnly(t, nullptr, nullptr));
  c->SetState(elements[1], TLCIS_SELECTED);
  Surface out(200, 150);
  c->DrawControl(out.dc(), RECT{0, 0, 200, 150});
  ASSERT_EQ(listener.seen.size(), 3u);
  EXPECT_EQ(listener.seen[0].flags, 0x81u);
  EXPECT_EQ(listener.seen[1].flags, 0x102u) << "selected, odd row";
  EXPECT_EQ(listener.seen[2].flags, 0x81u);
  EXPECT_EQ(listener.seen[1].item.top, 15);

  listener.seen.clear();
  c->SetViewMode(1);
  c->DrawControl(out.dc(), RECT{0, 0, 200, 150});
  ASSERT_EQ(listener.seen.size(), 3u);
  EXPECT_EQ(listener.seen[0].element, elements[2]) << "the walk starts at the last element";
  EXPECT_EQ(listener.seen[0].flags, 0x189u);
  EXPECT_EQ(listener.seen[1].flags, 0x10Au);
  EXPECT_EQ(listener.seen[2].flags, 0x189u);
  EXPECT_EQ(listener.seen[2].item.left, 64 / 2 - 32 / 2) << "the icon centred in its tile";
  int row = 0, depth = 0;
  c->GetDrawPosition(&row, &depth);
  EXPECT_EQ(row, -1);
  EXPECT_EQ(depth, 255);
  c->UnregisterListener(&listener);
}

}  // namespace
}  // namespace treelist_test

namespace treelist_test {
namespace {

TEST_F(CRVTreeListCtrlPaintTest, MissingBackgroundPicturesAreFilledInstead) {
  control_ = std::make_unique<CRVTreeListCtrl>(parent_.GetSafeHwnd(), 0, 0x000000, 0xFFFFFF, "C:\\no\\such.bmp",
                                               "C:\\no\\other.bmp");
  CRVTreeListCtrl* c = control_.get();
  ASSERT_TRUE(c->CreateControl(&parent_, RECT{0, 0, 200, 150}, 77));
  const RECT arrow{180, 130, 200, 150};
  c->SetPartRect(TLCP_ARROWDOWN | TLCP_APPLYLAYOUT, &arrow);
  c->SendMessage(WM_MOUSEMOVE, 0, MAKELPARAM(190, 140));
  c->SendMessage(WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(190, 140));
  Surface out(200, 150);
  c->DrawControl(out.dc(), RECT{0, 0, 200, 150});
  EXPECT_EQ(out.At(10, 100), RGB(0, 0, 0)) << "the first background: black";
  EXPECT_EQ(out.At(190, 140), RGB(0xC8, 0x64, 0x32)) << "the pressed arrow area shows the second background";
  c->SendMessage(WM_LBUTTONUP, 0, MAKELPARAM(190, 140));
}

}  // namespace
}  // namespace treelist_test

namespace treelist_test {
namespace {

struct MeasureListener : CRVTreeListCtrlListener {
  int asked = 0;
  LRESULT OnMeasure(const CRV_Sender&, LPARAM argument) override {
    auto* measure = reinterpret_cast<tagsTLCNMeasure*>(argument);
    ++asked;
    measure->width = 50;
    measure->height = 20 + measure->element->data;
    return 0;
  }
};

TEST_F(CRVTreeListCtrlPaintTest, OwnerMeasuredRowsAreAskedOnceUntilForgotten) {
  CRVTreeListCtrl* c = Make(TLCS_VARIABLEHEIGHT);
  MeasureListener listener;
  c->RegisterListener(&listener);
  c->SetExStyle(TLCXS_LISTENERS);
  TreeElement* a = c->InsertText("a", 5, nullptr, nullptr);
  TreeElement* b = c->InsertText("b", 10, nullptr, nullptr);
  RECT r{};
  c->GetElementRect(b, &r);
  EXPECT_EQ(r.top, 25);
  EXPECT_EQ(r.bottom, 25 + 30);
  EXPECT_EQ(listener.asked, 2);
  c->SetIndent(12);  // a new layout, the heights are remembered
  c->GetElementRect(b, &r);
  EXPECT_EQ(listener.asked, 2);
  c->InvalidateElementHeight(a);
  c->GetElementRect(b, &r);
  EXPECT_EQ(listener.asked, 3);
  c->UnregisterListener(&listener);
}

TEST_F(CRVTreeListCtrlPaintTest, TheListIsClippedToARoundedOutline) {
  CRVTreeListCtrl* c = Make(TLCS_FULLROWSELECT);
  c->SetSelBkColor(RGB(0, 0, 200));
  c->SetItemHeight(30);
  const RECT outline{0, 0, 200, 150};
  c->SetPartRect(TLCP_REGION, &outline);
  c->SetRegionCorners(SIZE{40, 40});
  TreeElement* e = c->InsertTextOnly("", nullptr, nullptr);
  c->SetState(e, TLCIS_SELECTED);
  Surface out(200, 150);
  c->DrawControl(out.dc(), RECT{0, 0, 200, 150});
  EXPECT_EQ(out.At(1, 1), RGB(0, 0, 200)) << "without the region the corner is filled";
  c->SetExStyle(TLCXS_REGION);
  c->DrawControl(out.dc(), RECT{0, 0, 200, 150});
  EXPECT_NE(out.At(1, 1), RGB(0, 0, 200)) << "the rounded corner is left out";
  EXPECT_EQ(out.At(100, 5), RGB(0, 0, 200));
}

// Under TLCS_LAYERED the owner draws the background once; the later paints
// copy it until the layer is refreshed.
TEST_F(CRVTreeListCtrlPaintTest, LayeredBackgroundIsDrawnOnceUntilRefreshed) {
  for (const bool layered : {true, false}) {
    SCOPED_TRACE(layered ? "layered" : "plain");
    int drawn = 0;
    parent_.onNotice = [&](int code, LPARAM lParam) {
      if (code != TLCN_CUSTOMDRAW) return;
      const auto* draw = reinterpret_cast<const tagsTLCNDraw*>(lParam);
      HBRUSH brush = ::CreateSolidBrush(RGB(0, 120, 0));
      ::FillRect(draw->hdc, &draw->itemRect, brush);
      ::DeleteObject(brush);
      ++drawn;
    };
    CRVTreeListCtrl* c = Make(TLCS_OWNERBACKGROUND | (layered ? TLCS_LAYERED : 0));
    for (int paint = 0; paint < 2; ++paint) {
      Surface out(200, 150);
      c->DrawControl(out.dc(), RECT{0, 0, 200, 150});
      EXPECT_EQ(out.At(100, 140), RGB(0, 120, 0)) << "paint " << paint;
    }
    EXPECT_EQ(drawn, layered ? 1 : 2);
    c->RefreshLayer();
    Surface again(200, 150);
    c->DrawControl(again.dc(), RECT{0, 0, 200, 150});
    EXPECT_EQ(drawn, layered ? 2 : 3);
    parent_.onNotice = nullptr;
    control_.reset();
  }
}

// Tile labels: lines that fit the width, an over-long word cut (with ".."
// where asked), and too many lines folded around "..\n..".
TEST_F(CRVTreeListCtrlPaintTest, TileLabelsBreakCutAndFold) {
  Surface surface(10, 10);
  LOGFONT lf{};
  lf.lfHeight = -12;
  std::strcpy(lf.lfFaceName, "Liberation Sans");
  HFONT font = ::CreateFontIndirect(&lf);
  ::SelectObject(surface.dc(), font);
  SIZE one{};
  ::GetTextExtentPoint32(surface.dc(), "word", 4, &one);
  TEXTMETRIC tm{};
  ::GetTextMetrics(surface.dc(), &tm);
  const int width = one.cx * 2 + one.cx / 2;  // two words and a space fit, three do not
  const int line = tm.tmHeight;

  using tile_label::BreakLines;
  EXPECT_EQ(BreakLines(surface.dc(), "word word word", width, true),
            (std::vector<std::string>{"word word", "word"}));
  const std::vector<std::string> cut = BreakLines(surface.dc(), "wordwordwordwordword x", width, true);
  ASSERT_EQ(cut.size(), 2u);
  EXPECT_EQ(cut[0].substr(cut[0].size() - 2), "..");
  SIZE cutSize{};
  ::GetTextExtentPoint32(surface.dc(), cut[0].c_str(), static_cast<int>(cut[0].size()), &cutSize);
  EXPECT_LE(cutSize.cx, width);
  EXPECT_EQ(BreakLines(surface.dc(), "wordwordwordwordword", width, false)[0].find(".."), std::string::npos);

  struct Case {
    int lines;  // room in lines
    const char* folded;
  } cases[] = {{5, "a\nb\nc\nd"}, {3, "a\nb..\n..d"}, {2, "a..\n..d"}, {1, "a.."}};
  for (const Case& k : cases) {
    SCOPED_TRACE(k.lines);
    EXPECT_EQ(tile_label::Fold(surface.dc(), {"a", "b", "c", "d"}, k.lines * line + line / 2), k.folded);
  }
  ::SelectObject(surface.dc(), ::GetStockObject(SYSTEM_FONT));
  ::DeleteObject(font);
}

}  // namespace
}  // namespace treelist_test

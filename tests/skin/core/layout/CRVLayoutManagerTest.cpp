/*
 * Tests the layout manager on real windows on a headless display, both with rules added directly
 * and with rules read from ini text. The fixture creates a dialog and five controls;
 * ReadAlignmentSections resolves names to control ids and fills a manager, whose Apply then moves
 * the windows. Expected positions are screen rectangles, so the dialog's origin of (100, 100) is
 * part of each number. SetWindow comes before Apply, which needs the dialog to measure against.
 */
#include "skin/core/layout/CRVLayoutManager.h"

#include <gtest/gtest.h>

#include <array>
#include <map>
#include <string>

#include "foundation/ini/CRVIniFileReader.h"
#include "gfx/draw/CRVStringAndIntTable.h"
#include "platform/display/Display.h"
#include "platform/gdi/Gdi.h"
#include "platform/base/Geometry.h"
#include "platform/mfc/CWnd.h"
#include "skin/controls/windowhelpers/WindowAlignment.h"
#include "skin/core/controlbase/CRV_ControlBase.h"
#include "skin/core/layout/ReadAlignmentSections.h"
#include "tests/support/RunProgram.h"
#include "tests/support/TempDir.h"

namespace {

// Rectangles compare and print as CRect.
CRect R(const RECT& r) { return CRect(r); }

// A skinned control: a window that is also a control base.
class SkinnedChild : public CWnd, public CRV_ControlBase {
 public:
  // Only counts calls, so a test can tell that the manager took the control-base route to repaint
  // this window.
  BOOL Redraw() override {
    ++redraws;
    return TRUE;
  }
  int redraws = 0;
};

// A 400 × 300 dialog at (100, 100) with five controls and two rule sets
// read from a layout file.
class CRVLayoutManagerTest : public ::testing::Test {
 protected:
  // The display has to run before any window is created. The pop-up has no frame, so a child at
  // client (10, 40) is at screen (110, 140).
  void SetUp() override {
    lumira::display::StartDisplay(lumira::display::DisplayKind::Headless);
    const char* cls = AfxRegisterWndClass(0, nullptr, static_cast<HBRUSH>(GetStockObject(WHITE_BRUSH)));
    ASSERT_TRUE(dialog_.CreateEx(0, cls, "", WS_POPUP | WS_VISIBLE, 100, 100, 400, 300, nullptr, nullptr));
    Child(ok_, 101, {300, 250, 380, 280});
    Child(list_, 102, {10, 40, 390, 240});
    Child(bar_, 103, {10, 200, 110, 220});
    Child(title_, 104, {10, 10, 110, 30});
    Child(label_, 105, {10, 100, 60, 120});
    names_ = {{"ok", 101}, {"list", 102}, {"bar", 103}, {"title", 104}, {"label", 105}};
  }
  void TearDown() override {
    dialog_.DestroyWindow();
    lumira::display::StopDisplay();
  }
  // Takes the rectangle in client coordinates as edges, while CreateEx wants a width and a height.
  void Child(CWnd& window, int id, RECT r) {
    const char* cls = AfxRegisterWndClass(0, nullptr, static_cast<HBRUSH>(GetStockObject(WHITE_BRUSH)));
    ASSERT_TRUE(window.CreateEx(0, cls, "", WS_CHILD | WS_VISIBLE, r.left, r.top, r.right - r.left,
                                r.bottom - r.top, dialog_.GetSafeHwnd(), reinterpret_cast<HMENU>(id)));
  }
  // The layout file, written key by key with crudini as a skin author's tool would.
  std::string WriteLayout(const std::vector<std::array<std::string, 3>>& entries) {
    const std::string path = dir_.file("layout.ini");
    for (const auto& [section, key, value] : entries) {
      int code = -1;
      lumira::test::RunProgram({"crudini", "--set", path, section, key, value}, &code);
      EXPECT_EQ(code, 0);
    }
    return path;
  }
  // Returns the number of rules taken from the file. The callback answers -1 for a name it does
  // not know.
  int Read(const std::string& path) {
    EXPECT_TRUE(reader_.Load(path.c_str()));
    return ReadAlignmentSections(&reader_, &manager_, &dialog_, &table_, [this](const std::string& name) {
      auto it = names_.find(name);
      return it == names_.end() ? -1 : it->second;
    });
  }
  static CRect ScreenRect(CWnd& window) {
    CRect r;
    window.GetWindowRect(&r);
    return r;
  }

  lumira::test::TempDir dir_;
  CWnd dialog_, bar_, title_, label_, ok_;
  SkinnedChild list_;
  std::map<std::string, int> names_;
  CRVIniFileReader reader_;
  CRVStringAndIntTable table_;
  CRVLayoutManager manager_;
};

TEST_F(CRVLayoutManagerTest, RulesAreCheckedStoredOnceAndInverted) {
  CRVLayoutManager manager;
  CWnd& a = label_;
  CWnd& b = ok_;
  // The arguments are the set, the reference window, the controlled window, the left, top, right
  // and bottom anchors, the flags, and four distances in the same edge order. Each refused call
  // breaks one condition.
  EXPECT_FALSE(manager.AddRule(0, &b, &a, 0, RVGUI_LEFT, 0, 0, 0, 0, 0, 0, 0)) << "a top anchor RVGUI_LEFT";
  EXPECT_FALSE(manager.AddRule(0, &b, &a, RVGUI_BOTTOM, 0, 0, 0, 0, 0, 0, 0, 0)) << "a left anchor RVGUI_BOTTOM";
  EXPECT_FALSE(manager.AddRule(2, &b, &a, RVGUI_LEFT, 0, 0, 0, 0, 0, 0, 0, 0)) << "a set past the next new one";
  // Refused rules leave nothing behind, not even an inverse.
  EXPECT_EQ(manager.GetLayoutSet(0).size(), 0u);

  ASSERT_TRUE(manager.AddRule(0, &b, &a, RVGUI_RIGHT, RVGUI_BOTTOM, RVGUI_LEFT, RVGUI_TOP, RVGUI_SIZEX, 1, 2, 3, 4));
  ASSERT_TRUE(manager.AddRule(0, &b, &a, RVGUI_RIGHT, RVGUI_BOTTOM, RVGUI_LEFT, RVGUI_TOP, RVGUI_SIZEX, 1, 2, 3, 4));
  const auto& entries = manager.GetLayoutSet(0);
  ASSERT_EQ(entries.size(), 2u) << "the duplicate is stored once, with one inverse";
  // A rule is followed by its inverse, in which control and reference change places.
  const tagsRVAlignmentRule& inverse = entries[1];
  EXPECT_EQ(inverse.control, b.GetSafeHwnd());
  EXPECT_EQ(inverse.reference, a.GetSafeHwnd());
  EXPECT_EQ(inverse.flags, RVGUI_SIZEX);
  // Each anchor lands on the edge it named: left→right edge 2 becomes a right
  // anchor on LEFT, top→bottom becomes a bottom anchor on TOP, and so on.
  EXPECT_EQ(inverse.LeftAnchor(), RVGUI_RIGHT);
  EXPECT_EQ(inverse.TopAnchor(), RVGUI_BOTTOM);
  EXPECT_EQ(inverse.RightAnchor(), RVGUI_LEFT);
  EXPECT_EQ(inverse.BottomAnchor(), RVGUI_TOP);
  // Distances move with their anchors and change sign: the left distance 1 was measured to the
  // reference's right edge, so it returns as -1 in the right slot, index 2, and the right distance
  // 3 as -3 in the left slot.
  EXPECT_EQ(inverse.distances[0], -3);
  EXPECT_EQ(inverse.distances[1], -4);
  EXPECT_EQ(inverse.distances[2], -1);
  EXPECT_EQ(inverse.distances[3], -2);

  // This rule and its inverse become entries 2 and 3. The percent anchor drops out of the inverse,
  // while the top anchor stays and its distance 6 becomes -6.
  ASSERT_TRUE(manager.AddRule(0, nullptr, &a, RVGUI_PERCENT_WIDTH, RVGUI_TOP, 0, 0, 0, 5, 6, 0, 0));
  EXPECT_EQ(entries[3].anchors, tagsRVAlignmentRule::PackAnchors(0, RVGUI_TOP, 0, 0)) << "percent has no inverse";
  EXPECT_EQ(entries[3].distances[1], -6);

  EXPECT_FALSE(manager.SetActiveLayoutSet(1)) << "only set 0 exists";
  EXPECT_EQ(manager.GetActiveLayoutSet(), 0u);
  EXPECT_TRUE(manager.AddRule(1, nullptr, &a, RVGUI_LEFT, 0, 0, 0, 0, 0, 0, 0, 0)) << "the next set is appended";
  EXPECT_TRUE(manager.SetActiveLayoutSet(1));
  // A null window is refused and leaves the active set as it was.
  EXPECT_FALSE(manager.SetWindow(nullptr));
  EXPECT_EQ(manager.GetActiveLayoutSet(), 1u);
}

TEST_F(CRVLayoutManagerTest, ResizedDialogIsLaidOutByEitherSet) {
  // The fields are control, reference, four anchors, flags and four distances; an empty reference
  // means the dialog. Controls may be given by name or by number, as in the label's 105.
  const std::string path = WriteLayout({
      {"ALIGNMENT1", "a_list", "list, , RVGUI_LEFT, RVGUI_TOP, RVGUI_RIGHT, RVGUI_BOTTOM, "
                               "RVGUI_SIZEX|RVGUI_SIZEY, -10, -10, 10, 60"},
      {"ALIGNMENT1", "b_label", "105, list, 0, RVGUI_BOTTOM, 0, 0, 0, 0, -5, 0, 0"},
      {"ALIGNMENT1", "c_ok", "ok,,RVGUI_RIGHT,RVGUI_BOTTOM,0,0,0,100,50,0,0"},
      {"ALIGNMENT1", "d_bar", "bar, , RVGUI_PERCENT_WIDTH, 0, RVGUI_PERCENT_WIDTH, 0, RVGUI_SIZEX, 50, 0, 100, 0"},
      {"ALIGNMENT1", "e_title", "title, , 0, 0, 0, 0, RVGUI_CENTERX"},
      {"ALIGNMENT2", "ok", "ok, , RVGUI_LEFT, RVGUI_BOTTOM, 0, 0, 0, -10, 50, 0, 0"},
  });
  ASSERT_EQ(Read(path), 6);
  ASSERT_TRUE(manager_.SetWindow(&dialog_));
  ASSERT_EQ(manager_.GetLayoutSetCount(), 2u);

  dialog_.SetWindowPos(nullptr, 0, 0, 500, 400, SWP_NOMOVE | SWP_NOZORDER);  // client (100, 100, 600, 500)
  // Handles the pending paint messages first, so that an update region found after Apply can only
  // come from Apply.
  MSG message;
  while (PeekMessage(&message, nullptr, 0, 0, PM_REMOVE)) DispatchMessage(&message);
  ASSERT_FALSE(GetUpdateRect(ok_.GetSafeHwnd(), nullptr, FALSE)) << "painted before the layout";
  EXPECT_TRUE(manager_.Apply());
  EXPECT_TRUE(GetUpdateRect(ok_.GetSafeHwnd(), nullptr, FALSE)) << "a plain window is invalidated";
  // A distance is subtracted from the reference edge: the list's left is 100 + 10 = 110 and its
  // bottom 500 - 60 = 440. The label's top is then 440 + 5 = 445, and its height of 20 is kept.
  // The bar starts at 100 + 50 % of 500 = 350, and the title's 100 pixels are centred on 350.
  struct Expect {
    const char* what;
    CWnd* window;
    RECT rect;
  } first[] = {
      {"stretched between the dialog's edges", &list_, {110, 110, 590, 440}},
      {"below the list it follows", &label_, {110, 445, 160, 465}},
      {"kept at the bottom right", &ok_, {500, 450, 580, 480}},
      {"from 50 % to 100 % of the width", &bar_, {350, 300, 600, 320}},
      {"centred horizontally", &title_, {300, 110, 400, 130}},
  };
  for (const Expect& e : first) EXPECT_EQ(ScreenRect(*e.window), R(e.rect)) << "set 1: " << e.what;
  EXPECT_GE(list_.redraws, 1) << "a skinned control is redrawn through Redraw";

  // Only the active set is applied. The OK button goes to 100 + 10 = 110 and 450 - 50 = 400, while
  // the list keeps its right edge at 590 although the dialog now ends at 550.
  ASSERT_TRUE(manager_.SetActiveLayoutSet(1));
  dialog_.SetWindowPos(nullptr, 0, 0, 450, 350, SWP_NOMOVE | SWP_NOZORDER);  // client (100, 100, 550, 450)
  manager_.Apply();
  EXPECT_EQ(ScreenRect(ok_), CRect(110, 400, 190, 430)) << "set 2: bottom left";
  EXPECT_EQ(ScreenRect(list_), CRect(110, 110, 590, 440)) << "set 2 has no rule for the list";
}

TEST_F(CRVLayoutManagerTest, BadRulesAreSkippedWhileReading) {
  // Unknown names differ by role: as a reference they fall back to the dialog, as a control they
  // reject the rule. The inverse negates distances, and -2147483648 has no positive counterpart in
  // 32 bits, so the range limit also keeps that negation from overflowing.
  struct Case {
    const char* what;
    const char* rule;
    bool accepted;
  } cases[] = {
      {"by name, no distances", "ok, , RVGUI_LEFT, 0, 0, 0, 0", true},
      {"by identifier, reference by identifier", "101, 102, RVGUI_LEFT, 0, 0, 0, RVGUI_SIZEX, 1, 2, 3, 4", true},
      {"unknown reference stands for the dialog", "bar, nothere, RVGUI_LEFT, 0, 0, 0, 0", true},
      {"a number adds nothing to an anchor", "title, , 1, 0, 0, 0, 0", true},
      {"a top anchor RVGUI_LEFT", "ok, , 0, RVGUI_LEFT, 0, 0, 0", false},
      {"a right anchor RVGUI_PERCENT_HEIGHT", "ok, , 0, 0, RVGUI_PERCENT_HEIGHT, 0, 0", false},
      {"flags without size or centring", "ok, , RVGUI_LEFT, 0, 0, 0, RVGUI_LEFT", false},
      {"some distances only", "ok, , RVGUI_LEFT, 0, 0, 0, 0, 1, 2", false},
      {"too few fields", "ok, , RVGUI_LEFT", false},
      {"a distance beyond a million pixels", "ok, , RVGUI_LEFT, 0, 0, 0, 0, -2147483648, 0, 0, 0", false},
      {"text where a distance should be reads 0", "ok, , RVGUI_LEFT, 0, 0, 0, 0, x, 0, 0, 0", true},
      {"unknown control", "nothere, , RVGUI_LEFT, 0, 0, 0, 0", false},
  };
  for (const Case& c : cases) {
    // Each case gets its own reader and manager, so the counts below belong to a single rule.
    CRVIniFileReader reader;
    const std::string text = std::string("[ALIGNMENT1]\nrule=") + c.rule + "\n";
    ASSERT_TRUE(reader.LoadFromText(text.c_str(), static_cast<int>(text.size())));
    CRVLayoutManager manager;
    const int added = ReadAlignmentSections(&reader, &manager, &dialog_, &table_,
                                            [this](const std::string& name) {
                                              auto it = names_.find(name);
                                              return it == names_.end() ? -1 : it->second;
                                            });
    EXPECT_EQ(added == 1, c.accepted) << c.what;
    // An accepted rule counts once for the reader but is stored with its inverse, hence 2 entries.
    EXPECT_EQ(manager.GetLayoutSet(0).size(), c.accepted ? 2u : 0u) << c.what;
  }
}

TEST_F(CRVLayoutManagerTest, SectionsAreReadInOrderUpToTheFirstMissingOneAndBounded) {
  std::string text = "[ALIGNMENT1]\n";
  // Each rule has its own left distance i, so none is dropped as a duplicate and the result shows
  // the bound: 1024 of 1100.
  for (int i = 0; i < 1100; ++i)
    text += "r" + std::to_string(i) + "=101, , RVGUI_LEFT, 0, 0, 0, 0, " + std::to_string(i) + ", 0, 0, 0\n";
  // ALIGNMENT3 is left out on purpose; the rule in ALIGNMENT4 would otherwise add a second set.
  text += "[ALIGNMENT2]\n[ALIGNMENT4]\nr=101, , RVGUI_LEFT, 0, 0, 0, 0\n";
  CRVIniFileReader reader;
  ASSERT_TRUE(reader.LoadFromText(text.c_str(), static_cast<int>(text.size())));
  // The controls are given by number, so no name callback is needed.
  EXPECT_EQ(ReadAlignmentSections(&reader, &manager_, &dialog_, &table_, nullptr), 1024);
  EXPECT_EQ(manager_.GetLayoutSetCount(), 1u) << "an empty ALIGNMENT2 adds no set; reading stops before ALIGNMENT4";
}

TEST_F(CRVLayoutManagerTest, ReplacedWindowIsFoundInBothRolesAndLaidOut) {
  // The dialog is set first because ReplaceWindow lays out at once.
  ASSERT_TRUE(manager_.SetWindow(&dialog_));
  // Builds a chain: the label hangs 5 pixels below the list, and the OK button 5 below the label.
  // The label is thus control in one rule and reference in the other, and the reverse in their
  // inverses, which makes the 4 replacements.
  ASSERT_TRUE(manager_.AddRule(0, &list_, &label_, 0, RVGUI_BOTTOM, 0, 0, 0, 0, -5, 0, 0));
  ASSERT_TRUE(manager_.AddRule(0, &label_, &ok_, 0, RVGUI_BOTTOM, 0, 0, 0, 0, -5, 0, 0));
  EXPECT_EQ(manager_.ReplaceWindow(&label_, &title_), 4) << "control and reference words, rules and inverses";
  // The list ends at 340, so the title starts at 345 and keeps its own size of 100 x 20, not the
  // label's. The button follows at 365 + 5 = 370.
  EXPECT_EQ(ScreenRect(title_), CRect(110, 345, 210, 365)) << "applied at once: below the list";
  EXPECT_EQ(ScreenRect(ok_), CRect(400, 370, 480, 400)) << "below the window that replaced the label";
  // No entry names the label any more, so a second replacement finds nothing.
  EXPECT_EQ(manager_.ReplaceWindow(&label_, &title_), 0);
}

}  // namespace

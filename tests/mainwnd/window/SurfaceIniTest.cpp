// The main window's reads of the skin's "Surface.ini" and its OEM text.
#include <gtest/gtest.h>

#include <iterator>
#include <utility>
#include <string>
#include <vector>

#include "app/skin/SkinSystemColours.h"
#include "app/skin/SurfaceIni.h"
#include "mainwnd/window/CKestruneDlg.h"
#include "platform/files/PathConversion.h"
#include "platform/gdi/Gdi.h"
#include "platform/gdi/SysColors.h"
#include "tests/support/RunProgram.h"
#include "tests/support/TempDir.h"

namespace {

using lumira::test::TempDir;

// Ends the path in a backslash, the form in which each reader here is handed its folder.
std::string Folder(const TempDir& dir) { return platform::ToDrivePath(dir.path().string()) + "\\"; }

// One section serves the integer, colour and string readers, so the same keys show how each treats
// a present, a short and a missing value. For the integers, present and filled are separate
// matters: an empty value counts as present though it gives four zeros, while a missing key
// returns false and still fills the array, with 0, 0, 1, 1.
TEST(SurfaceIni, IntegersOfAKey) {
  TempDir skin;
  skin.write("Surface.ini", "[WINDOWS]\nMinDlgSize=\nFull=1,2,3,4,5\nShort=7\nColor=255, 128,0\nOdd=a,9\n");
  const std::string folder = Folder(skin);
  struct Case {
    const char* key;
    bool present;
    int values[4];
    const char* what;
  } cases[] = {
      {"MinDlgSize", true, {0, 0, 0, 0}, "an empty value is four zeros and present"},
      {"Full", true, {1, 2, 3, 4}, "at most four values"},
      {"Short", true, {7, 0, 0, 0}, "missing values are 0"},
      {"Color", true, {255, 128, 0, 0}, "blanks after a comma are skipped"},
      {"Odd", true, {0, 9, 0, 0}, "a value that is no number is 0"},
      {"Missing", false, {0, 0, 1, 1}, "a missing key"},
  };
  for (const Case& c : cases) {
    // Filled with -9, which no row expects, so an element the reader left alone would fail the
    // comparison, for the missing key too.
    int values[4] = {-9, -9, -9, -9};
    EXPECT_EQ(GetSurfaceInts("WINDOWS", c.key, values, folder.c_str()), c.present) << c.what;
    for (int i = 0; i < 4; ++i) EXPECT_EQ(values[i], c.values[i]) << c.what << " #" << i;
  }
  // The fallback colour is used only when the key is missing: here black is passed and the ini's
  // value wins, while the next line gets its fallback back unchanged.
  EXPECT_EQ(GetSurfaceColor("WINDOWS", "Color", 0, folder.c_str()), RGB(255, 128, 0));
  EXPECT_EQ(GetSurfaceColor("WINDOWS", "Missing", RGB(1, 2, 3), folder.c_str()), RGB(1, 2, 3));
  EXPECT_EQ(GetSurfaceString("WINDOWS", "Short", "x", 260, folder.c_str()), "7");
  EXPECT_EQ(GetSurfaceString("WINDOWS", "Missing", "x", 260, folder.c_str()), "x");
  // The size counts the terminator: 4 leaves room for three characters, so "1,2,3,4,5" comes back
  // as "1,2".
  EXPECT_EQ(GetSurfaceString("WINDOWS", "Full", "", 4, folder.c_str()), "1,2") << "cut to the buffer";
}

TEST(SurfaceIni, IntegerPairsOfAKey) {
  TempDir skin;
  // Grows six characters at a time and stops at 834 groups, 5,004 characters, which is well past
  // the 4,096 the reader takes in.
  std::string longList;
  while (longList.size() < 5000) longList += "12,34,";
  skin.write("Surface.ini", "[VIDEO]\nTwo=1,2,3,4\nEmpty=\nOdd=1,2,3\nLone=7\nLong=" + longList + "\n");
  const std::string folder = Folder(skin);
  struct Case {
    const char* key;
    std::vector<std::pair<int, int>> pairs;
    const char* what;
  } cases[] = {
      {"Two", {{1, 2}, {3, 4}}, "two pairs"},
      {"Empty", {}, "an empty value"},
      {"Missing", {}, "a missing key"},
      {"Odd", {{1, 2}}, "a lone last number is ignored"},
      {"Lone", {}, "a single number is no pair"},
  };
  for (const Case& c : cases) {
    // Starts with a pair no row expects, so the size check shows that the reader replaces the list
    // instead of adding to it, even when it finds nothing.
    std::vector<POINT> pairs{{9, 9}};
    EXPECT_EQ(ReadSurfacePairs("VIDEO", c.key, pairs, folder.c_str()), static_cast<int>(c.pairs.size())) << c.what;
    ASSERT_EQ(pairs.size(), c.pairs.size()) << c.what << ": an earlier list is dropped";
    for (size_t i = 0; i < pairs.size(); ++i) {
      EXPECT_EQ(pairs[i].x, c.pairs[i].first) << c.what;
      EXPECT_EQ(pairs[i].y, c.pairs[i].second) << c.what;
    }
  }
  std::vector<POINT> pairs;
  const int count = ReadSurfacePairs("VIDEO", "Long", pairs, folder.c_str());
  // 682 whole "12,34," groups fill 4,092 characters; "12,3" ends the cut.
  EXPECT_EQ(count, 683) << "only the first 4,096 characters are read";
  // The list still holds the 683 pairs of the long value at this point, so finding it empty
  // afterwards proves that a missing file clears it as well.
  EXPECT_EQ(ReadSurfacePairs("VIDEO", "Two", pairs, (Folder(skin) + "gone\\").c_str()), 0) << "no file";
  EXPECT_TRUE(pairs.empty());
}

// The program's skin darkens every standard control: none of the colours
// that paint faces, tracks, windows and menus stays a classic grey.
TEST(SurfaceIni, TheProgramsSkinGivesTheStandardControlsItsColours) {
  TempDir dir;
  // Starts as a failure, so the check passes only if the run reports exit code 0.
  int code = -1;
  lumira::test::RunProgram({LUMIRA_MAKE_PROGRAM_SKIN, dir.file("Skins/Default")}, &code);
  ASSERT_EQ(code, 0);
  const std::string folder = platform::ToDrivePath(dir.file("Skins/Default")) + "\\";
  const int faces[] = {COLOR_SCROLLBAR, COLOR_MENU,      COLOR_WINDOW,  COLOR_BTNFACE, COLOR_BTNHIGHLIGHT,
                       COLOR_3DLIGHT,   COLOR_MENUBAR,   COLOR_INFOBK,  COLOR_APPWORKSPACE};
  // Later tests of this program draw with the classic colours again.
  INT all[31];
  COLORREF before[31];
  // Must run before the skin is applied, as it keeps all 31 colours, indexes 0 to 30, for the
  // restore at the end. Up to that restore the test uses EXPECT only: an ASSERT that failed would
  // return early and leave the skin's colours set for the tests that follow.
  for (int i = 0; i < 31; ++i) all[i] = i, before[i] = GetSysColor(i);
  // The result is the number of colours set, one fewer than the 31 saved above.
  EXPECT_EQ(ApplySkinSystemColours(folder.c_str()), 30) << "every colour of the section";
  const COLORREF classic[] = {RGB(212, 208, 200), RGB(192, 192, 192), RGB(240, 240, 240), RGB(255, 255, 255)};
  for (int face : faces)
    for (COLORREF grey : classic) EXPECT_NE(GetSysColor(face), grey) << "colour " << face;
  EXPECT_EQ(GetSysColor(COLOR_BTNFACE), RGB(43, 47, 55));
  // The skin lies in Skins/Default below this folder, so the folder itself has no Surface.ini to
  // take colours from.
  EXPECT_EQ(ApplySkinSystemColours(Folder(dir).c_str()), 0) << "a folder without the section changes nothing";
  SetSysColors(31, all, before);
}

// The text needs three things at once: OEMText equal to 1, a non-empty install text and a readable
// font; the last three rows each take away one of them. The rest has defaults: without a colour
// the text is black, and without bindings it holds to the right and top edges.
TEST(SurfaceIni, OemTextOfTheAboutSection) {
  struct Case {
    const char* about;
    const char* installText;
    bool present;
    COLORREF colour;
    bool right, top;
    const char* what;
  } cases[] = {
      {"OEMText=1\nOEMFont.name=Arial\nOEMFont.height=12\nOEMColor=255\n", "Shop", true, RGB(255, 0, 0), true, true,
       "one number is the red part"},
      {"OEMText=1\nOEMFont.name=Arial\nOEMFont.height=12\nOEMBoundx=Right\nOEMBoundy=bottom\nOEMx=4\n", "Shop", true,
       RGB(0, 0, 0), true, false, "the binding ignores case"},
      {"OEMText=1\nOEMFont.name=Arial\nOEMFont.height=12\nOEMBoundx=left\nOEMColor=1,2,3\n", "Shop", true, RGB(1, 2, 3),
       false, true, "any other binding is the left edge"},
      {"OEMText=2\nOEMFont.name=Arial\nOEMFont.height=12\n", "Shop", false, 0, false, false, "only 1 enables it"},
      {"OEMText=1\nOEMFont.name=Arial\nOEMFont.height=12\n", "", false, 0, false, false, "an empty text disables it"},
      {"OEMText=1\n", "Shop", false, 0, false, false, "a font that cannot be read disables it"},
  };
  for (const Case& c : cases) {
    // A fresh folder for each row, so no key of an earlier row can stand in for one this row
    // leaves out.
    TempDir skin;
    skin.write("Surface.ini", std::string("[About]\n") + c.about);
    CKestruneDlg::OemText oem;
    EXPECT_EQ(CKestruneDlg::ReadOemText(Folder(skin).c_str(), c.installText, oem), c.present) << c.what;
    EXPECT_EQ(oem.present, c.present) << c.what;
    // The colour and edges of a row that expects no text are fillers and are not compared.
    if (!c.present) continue;
    EXPECT_EQ(oem.colour, c.colour) << c.what;
    EXPECT_EQ(oem.boundRight, c.right) << c.what;
    EXPECT_EQ(oem.boundTop, c.top) << c.what;
    EXPECT_EQ(oem.text, c.installText);
  }
  CKestruneDlg::OemText oem;
  EXPECT_FALSE(CKestruneDlg::ReadOemText("C:\\no\\such\\skin\\", "Shop", oem)) << "no Surface.ini";
}

// Unlike the pair reader, which returns a count, this one returns whether the key exists and hands
// the points back in the list. A bad number also acts differently from the integer reader: there
// "a,9" gives 0 and 9, here "4,5,x,6,7,8" stops at the x and keeps just (4,5).
TEST(SurfaceIni, PointListsOfAKey) {
  TempDir skin;
  skin.write("Surface.ini", "[VideoMonitor]\nRegionNoEdit=0,0, 0,282 ,399,282,399,0\nOdd=1,2,3\nBad=4,5,x,6,7,8\n"
                            "Huge=900000,-900000\n");
  const std::string folder = Folder(skin);
  struct Case {
    const char* key;
    bool present;
    std::vector<POINT> points;
    const char* what;
  } cases[] = {
      {"RegionNoEdit", true, {{0, 0}, {0, 282}, {399, 282}, {399, 0}}, "pairs, blanks around commas"},
      {"Odd", true, {{1, 2}}, "an odd last number is dropped"},
      {"Bad", true, {{4, 5}}, "a number that does not parse ends the list"},
      {"Huge", true, {{100000, -100000}}, "coordinates are bounded"},
      {"Missing", false, {}, "a missing key"},
  };
  for (const Case& c : cases) {
    std::vector<POINT> points{{9, 9}};
    EXPECT_EQ(GetSurfacePoints("VideoMonitor", c.key, points, folder.c_str()), c.present) << c.what;
    // Has to stop the test on a mismatch, since the loop below indexes both lists by the size of
    // the first.
    ASSERT_EQ(points.size(), c.points.size()) << c.what;
    for (size_t i = 0; i < points.size(); ++i) {
      EXPECT_EQ(points[i].x, c.points[i].x) << c.what << " #" << i;
      EXPECT_EQ(points[i].y, c.points[i].y) << c.what << " #" << i;
    }
  }
  // The limit counts points, not numbers: eight numbers make four points, and the fourth is
  // dropped.
  EXPECT_EQ(ParseSurfacePoints("1,2,3,4,5,6,7,8", 3).size(), 3u) << "at most the limit";
}

// The precision pads each number to two digits, so 3 and 7 come out as "03 : 07".
TEST(SurfaceIni, TimeFormatHasBlanksAroundTheColon) { EXPECT_STREQ(CKestruneDlg::GetTimeFormat(), "%.2d : %.2d"); }

}  // namespace

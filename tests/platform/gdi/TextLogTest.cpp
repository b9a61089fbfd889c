// Asked by LUMIRA_TEXT_LOG, every drawn text leaves one line: the text as
// shown, the rectangle it was given, its font, the extent measured by the
// code that drew it, and its colour (a greyed entry tells itself by it).
#include <gtest/gtest.h>

#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "platform/gdi/Gdi.h"
#include "tests/platform/gdi/GdiTestSupport.h"
#include "tests/support/ScopedEnv.h"
#include "tests/support/TempDir.h"

namespace {

// Splits at tabs, which is why a tab inside the text has to be logged escaped. Empty fields in the
// middle are kept, but one after a final tab is dropped.
std::vector<std::string> Fields(const std::string& line) {
  std::vector<std::string> fields;
  std::stringstream in(line);
  for (std::string field; std::getline(in, field, '\t');) fields.push_back(field);
  return fields;
}

TEST(TextLog, EachDrawnTextIsLoggedWithItsRectangleFontAndExtent) {
  lumira::test::TempDir dir;
  const std::string file = dir.file("text.log");
  lumira::test::TestCanvas canvas{300, 60, 0x00FFFFFF};
  LOGFONT lf{};
  lf.lfHeight = -14;
  std::snprintf(lf.lfFaceName, LF_FACESIZE, "%s", "Arial");
  HFONT font = CreateFontIndirect(&lf);
  SelectObject(canvas.dc(), font);
  {
    // Logging is on only while this object lives; the file is read after the block ends.
    lumira::test::ScopedEnv log("LUMIRA_TEXT_LOG", file);
    RECT wide{0, 0, 300, 20}, narrow{0, 20, 40, 40};
    DrawText(canvas.dc(), "IMG_0201 garden.jpg", -1, &wide, DT_SINGLELINE | DT_END_ELLIPSIS);
    DrawText(canvas.dc(), "IMG_0201 garden.jpg", -1, &narrow, DT_SINGLELINE | DT_END_ELLIPSIS);
    // Three different channel values, so a swapped order would show in the logged colour.
    SetTextColor(canvas.dc(), RGB(0x80, 0x81, 0x82));
    // The string is 11 characters long: a backslash followed by "tab", then a real tab before
    // "here".
    TextOut(canvas.dc(), 5, 45, "C:\\tab\there", 11);
  }
  // Off again: nothing more is written.
  RECT after{0, 0, 300, 20};
  DrawText(canvas.dc(), "not logged", -1, &after, DT_SINGLELINE);
  // The font leaves the DC before it is deleted.
  SelectObject(canvas.dc(), GetStockObject(SYSTEM_FONT));
  DeleteObject(font);

  std::ifstream in(file);
  std::vector<std::vector<std::string>> lines;
  for (std::string line; std::getline(in, line);) lines.push_back(Fields(line));
  ASSERT_EQ(lines.size(), 3u);
  // From index 1 on, the fields are text, rectangle, font, drawn extent, full width and colour.
  // The first one is not checked.
  for (const auto& f : lines) ASSERT_EQ(f.size(), 7u);
  // A null pointer means the field is not compared: where the dots fall depends on the font's
  // widths, and TextOut is given no rectangle. In the last row the backslash is logged doubled and
  // the tab as a backslash and a t.
  const struct {
    const char* what;
    const char* text;
    const char* rect;
    bool shortened;
    const char* colour;
  } rows[] = {
      {"fits: drawn whole", "IMG_0201 garden.jpg", "0,0,300,20", false, "#000000"},
      {"too long: shortened with dots", nullptr, "0,20,40,40", true, "#000000"},
      {"escaped text, its own box and colour", "C:\\\\tab\\there", nullptr, false, "#808182"},
  };
  for (size_t i = 0; i < 3; ++i) {
    const auto& f = lines[i];
    const auto& row = rows[i];
    if (row.text) EXPECT_EQ(f[1], row.text) << row.what;
    if (row.rect) EXPECT_EQ(f[2], row.rect) << row.what;
    // rfind from position 0 tests for a prefix. Arial resolves to Liberation Sans, and what
    // follows the name is left open.
    EXPECT_EQ(f[3].rfind("Liberation Sans ", 0), 0u) << row.what << ": " << f[3];
    int width = 0, height = 0;
    ASSERT_EQ(std::sscanf(f[4].c_str(), "%dx%d", &width, &height), 2) << row.what;
    // The width of the whole text before shortening. In the 40-pixel box the drawn width must fit
    // while this one exceeds 40; a text drawn whole has both equal.
    const int full = std::stoi(f[5]);
    EXPECT_GT(height, 0) << row.what;
    EXPECT_EQ(f[6], row.colour) << row.what;
    if (row.shortened) {
      EXPECT_NE(f[1].find("..."), std::string::npos) << row.what;
      EXPECT_LE(width, 40) << row.what;
      EXPECT_GT(full, 40) << row.what;
    } else {
      EXPECT_EQ(full, width) << row.what;
    }
  }
}

}  // namespace

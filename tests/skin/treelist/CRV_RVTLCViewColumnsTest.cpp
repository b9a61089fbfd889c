/*
 * Follows a column layout from ini text or strings into the view, on to the header control and
 * back. The layout is three parallel lists (data, widths, quoted titles) saved under a common key
 * prefix. Columns reads the real header, so the tests compare what is shown and not only what the
 * view remembers. The fixture starts in style 2, which has a header; style 0 has none, and there
 * the view must keep the layout by itself.
 */
#include <gtest/gtest.h>

#include <ostream>
#include <string>
#include <vector>

#include "foundation/ini/CRVIniFileReader.h"
#include "platform/files/PathConversion.h"
#include "platform/mfc/CHeaderCtrl.h"
#include "skin/treelist/CHeadCtrlEx.h"
#include "skin/treelist/CRV_RVTLCView.h"
#include "tests/skin/treelist/TreeListFixture.h"
#include "tests/support/Prerequisite.h"
#include "tests/support/RunProgram.h"
#include "tests/support/TempDir.h"

namespace treelist_test {
namespace {

struct Column {
  std::string title;
  int width;
  int data;
  bool operator==(const Column&) const = default;
};

// GoogleTest finds this by argument-dependent lookup and uses it in failure messages, so a wrong
// column prints in the same form as the expected lists.
void PrintTo(const Column& c, std::ostream* out) { *out << "{\"" << c.title << "\", " << c.width << ", " << c.data << "}"; }

// The header's columns in display order.
std::vector<Column> Columns(CRV_RVTLCView& view) {
  std::vector<Column> out;
  CHeaderCtrl* header = view.GetControl()->GetHeader();
  // Without a header the answer is empty, the same as for a header without columns; a test that
  // must tell them apart has to check GetHeader itself.
  if (!header) return out;
  const int count = header->GetItemCount();
  std::vector<int> order(static_cast<size_t>(count));
  if (count) header->GetOrderArray(order.data(), count);
  // The order array holds item indexes by position from left to right, so walking it gives the
  // columns as the user sees them, not as they were inserted.
  for (int index : order) {
    // The caller supplies the text buffer. It starts zeroed, so a column without a title reads as
    // an empty string.
    char title[256] = {};
    HDITEM item{};
    item.mask = HDI_TEXT | HDI_WIDTH | HDI_LPARAM;
    item.pszText = title;
    item.cchTextMax = sizeof title;
    header->GetItem(index, &item);
    out.push_back(Column{title, item.cxy, static_cast<int>(item.lParam)});
  }
  return out;
}

class CRV_RVTLCViewColumnsTest : public TreeListTest {
 protected:
  void SetUp() override {
    TreeListTest::SetUp();
    ASSERT_EQ(view_.Create(&parent_, 0, 0, 400, 250, 0, 0, 0, nullptr, nullptr), 0);
    view_.SetViewStyle(2);
  }
  void TearDown() override {
    view_.DestroyControl();
    TreeListTest::TearDown();
  }
  CRV_RVTLCView view_;
};

TEST_F(CRV_RVTLCViewColumnsTest, SavedLayoutReadsBackInOrder) {
  LUMIRA_REQUIRE_TOOL(lumira::test::HaveProgram("crudini"), "crudini");
  // The lists match by position: the third column has data 7, width 80 and the title Size.
  view_.SetColumnLayout("0,1,7", "1,120,80", "\"\",\"Name\",\"Size\"");
  CHeaderCtrl* header = view_.GetControl()->GetHeader();
  ASSERT_NE(header, nullptr);
  int order[3] = {0, 2, 1};  // the user dragged Size before Name
  header->SetOrderArray(3, order);

  lumira::test::TempDir folder;
  const std::string path = folder.write("list.ini", "[Other]\nkeep=1\n");
  CRVIniFileReader reader;
  ASSERT_TRUE(reader.Load(platform::ToDrivePath(path).c_str()));
  view_.SaveColumnLayout(&reader, "Browser", "Files");
  ASSERT_TRUE(reader.Save(nullptr));
  // A separate program reads the saved file, so a mistake shared by the reader's own load and save
  // cannot hide.
  const std::string out = lumira::test::RunProgram({"crudini", "--get", path, "Browser", "Files_ColNames"});
  EXPECT_NE(out.find("\"\",\"Size\",\"Name\""), std::string::npos) << out;

  CRV_RVTLCView again;
  ASSERT_EQ(again.Create(&parent_, 0, 0, 400, 250, 0, 0, 0, nullptr, nullptr), 0);
  again.SetViewStyle(3);
  EXPECT_EQ(again.LoadColumnLayoutFromIni(platform::ToDrivePath(path).c_str(), "Browser", "Files"), 1);
  // The dragged order has become the stored order: Size with width 80 and data 7 now precedes
  // Name, with all three lists rearranged together.
  EXPECT_EQ(Columns(again), (std::vector<Column>{{"", 1, 0}, {"Size", 80, 7}, {"Name", 120, 1}}));
}

TEST_F(CRV_RVTLCViewColumnsTest, LoadedValuesBecomeColumns) {
  // Each case gives the section's raw lines, the load's answer and the columns expected in the
  // header. The shortest list sets the count: data 1,2,3 with widths 10,20 gives two columns. Data
  // that is no number counts as 0 and does not drop its column.
  struct Case {
    const char* what;
    const char* text;  // the section's lines
    int answer;
    std::vector<Column> columns;
  } cases[] = {
      {"titles without outer quotes", "P_ColData=1,2\nP_ColWidths=50,60\nP_ColNames=Name\",\"Size\n", 1,
       {{"Name", 50, 1}, {"Size", 60, 2}}},
      {"titles with both quotes", "P_ColData=1,2\nP_ColWidths=50,60\nP_ColNames=\"\"Name\",\"Size\"\"\n", 1,
       {{"Name", 50, 1}, {"Size", 60, 2}}},
      {"empty first and last titles", "P_ColData=1,2,3\nP_ColWidths=5,6,7\nP_ColNames=\"\",\"b\",\"\"\n", 1,
       {{"", 5, 1}, {"b", 6, 2}, {"", 7, 3}}},
      {"one character", "P_ColData=4\nP_ColWidths=30\nP_ColNames=X\n", 1, {{"X", 30, 4}}},
      {"widths run out first", "P_ColData=1,2,3\nP_ColWidths=10,20\nP_ColNames=\"a\",\"b\",\"c\"\n", 1,
       {{"a", 10, 1}, {"b", 20, 2}}},
      {"data that is no number", "P_ColData=x,2\nP_ColWidths=10,20\nP_ColNames=\"a\",\"b\"\n", 1,
       {{"a", 10, 0}, {"b", 20, 2}}},
      {"blank resource titles", "P_ColData=0,1\nP_ColWidths=1,99\nP_ColStringRes=0,0\n", 1,
       {{" ", 1, 0}, {" ", 99, 1}}},
      // Only the two quotes are left: one column without a title.
      {"only missing resources", "P_ColData=0\nP_ColWidths=1\nP_ColStringRes=64998,64999\n", 0, {{"", 1, 0}}},
      {"no keys at all", "other=1\n", 0, {}},
  };
  // All cases load into the same view, so each load must replace the columns of the one before.
  // The last case depends on it: without any keys the header has to end up empty.
  for (const Case& k : cases) {
    SCOPED_TRACE(k.what);
    CRVIniFileReader reader;
    const std::string text = std::string("[List]\n") + k.text;
    ASSERT_TRUE(reader.LoadFromText(text.c_str(), static_cast<int>(text.size())));
    EXPECT_EQ(view_.LoadColumnLayout(&reader, "List", "P"), k.answer);
    EXPECT_EQ(Columns(view_), k.columns);
  }
}

TEST_F(CRV_RVTLCViewColumnsTest, QuotesInTitlesAndLongPrefixes) {
  view_.SetColumnLayout("1,2,3", "10,20,30", "\"a\",\"b\",\"c\"");
  HDITEM item{};
  char title[] = "Say \"hi\"";
  item.mask = HDI_TEXT;
  item.pszText = title;
  view_.SetColumn(1, &item);
  // Pulls the changed title out of the header into the view's lists. Double quotes delimit titles
  // there, so those inside a title become single quotes; otherwise applying the list again would
  // split it in the wrong places.
  ASSERT_TRUE(view_.CaptureColumnLayout());
  EXPECT_EQ(view_.ColumnNames(), "\"a\",\"Say 'hi'\",\"c\"");
  ASSERT_EQ(view_.ApplyColumnLayout(), 1);
  EXPECT_EQ(Columns(view_).size(), 3u) << "a quote in a title keeps the column count";

  // Fifty characters is the longest prefix accepted. One more makes both save and load do nothing,
  // and the load answers 0 while the present columns stay.
  const std::string fifty(50, 'p'), fiftyOne(51, 'p');
  CRVIniFileReader reader;
  ASSERT_TRUE(reader.LoadFromText("[S]\n", 4));
  view_.SaveColumnLayout(&reader, "S", fiftyOne.c_str());
  std::string value;
  EXPECT_FALSE(reader.GetValue("S", (fiftyOne + "_ColData").c_str(), value)) << "a 51-character prefix writes nothing";
  EXPECT_EQ(view_.LoadColumnLayout(&reader, "S", fiftyOne.c_str()), 0);
  EXPECT_EQ(Columns(view_).size(), 3u) << "nor does its load empty the layout";
  view_.SaveColumnLayout(&reader, "S", fifty.c_str());
  EXPECT_TRUE(reader.GetValue("S", (fifty + "_ColData").c_str(), value));
  EXPECT_EQ(value, "1,2,3");
}

TEST_F(CRV_RVTLCViewColumnsTest, SortArrowWaitsForTheHeaderAndLayoutOutlivesIt) {
  view_.SetColumnLayout("5,6", "40,50", "\"x\",\"y\"");
  view_.SetViewStyle(0);
  EXPECT_EQ(Columns(view_).size(), 0u) << "no header in a plain row style";
  EXPECT_EQ(view_.SetSortArrow(1, 2, 0), 2) << "remembered without a header";
  view_.SetViewStyle(2);
  EXPECT_EQ(Columns(view_), (std::vector<Column>{{"x", 40, 5}, {"y", 50, 6}}));
  auto* header = dynamic_cast<CHeadCtrlEx*>(view_.GetControl()->GetHeader());
  ASSERT_NE(header, nullptr);
  EXPECT_EQ(header->DrawState(1), 2) << "the pending arrow is shown";

  // A column widened by the user survives the style switch and a new control.
  HDITEM wide{};
  wide.mask = HDI_WIDTH;
  wide.cxy = 77;
  // Changes the header alone, as a user's drag would. The test never calls CaptureColumnLayout, so
  // the view itself must take over the 77 before the header is gone.
  view_.SetColumn(0, &wide);
  view_.SetViewStyle(1);
  view_.DestroyControl();
  EXPECT_EQ(view_.ColumnWidths(), "77,50");
}

}  // namespace
}  // namespace treelist_test

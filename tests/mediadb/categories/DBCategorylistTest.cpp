/*
 * Checks the category list of a file: how many categories it keeps and how it draws their symbols
 * in a row. Make creates categories whose symbol is a plain square, saved into a stream buffer,
 * and the tests assign them to files that the fixture has written. CDBCategorylist::CreateForFile
 * then builds the list from the file's record, so writing and assigning have to come first. The
 * drawn row is compared with a picture made by ImageMagick and also pixel by pixel.
 */
#include "mediadb/categories/CDBCategorylist.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <fstream>
#include <string>
#include <vector>

#include "files/model/CFileInfo.h"
#include "gfx/imagefile/CRVMemoryStream.h"
#include "mediadb/categories/CRVDBStreamBuf.h"
#include "mediadb/handler/DbRef.h"
#include "rvdba/category/CCategory.h"
#include "rvdba/category/IRVDBCategory.h"
#include "rvdba/category/IRVDBCategoryList.h"
#include "rvdba/frame/RVDBColumns.h"
#include "rvdba/frame/RVDBResult.h"
#include "rvdba/read/IRVDBDataSet.h"
#include "tests/mediadb/support/MediaDbTestEnv.h"
#include "tests/platform/gdi/GdiTestSupport.h"
#include "tests/support/Prerequisite.h"
#include "tests/support/RunProgram.h"
#include "tests/support/TempDir.h"

namespace {

using mediadb::test::MediaDbTestEnv;
using mediadb::test::Record;

// Differs from the symbol colours of the drawing test, 0x200040 and 0x400040, so a gap cannot be
// mistaken for a symbol.
constexpr uint32_t kBackground = 0x102030;

// 0x00RRGGBB of category i's symbol.
uint32_t Colour(int i) { return 0x200000u * static_cast<uint32_t>(i + 1) + 0x40u; }

std::string Hex(uint32_t colour) {
  // The "#", six digits and the terminating zero fill the eight bytes exactly; the mask below
  // keeps a larger value from needing more digits.
  char text[8];
  std::snprintf(text, sizeof text, "#%06X", colour & 0xFFFFFF);
  return text;
}

// The canvas as a binary PPM for ImageMagick.
void WritePpm(const lumira::test::TestCanvas& canvas, const std::string& path) {
  std::ofstream out(path, std::ios::binary);
  // After the 255 a single line break ends the header, and raw bytes follow, which is why the file
  // is opened as binary.
  out << "P6\n" << canvas.width() << " " << canvas.height() << "\n255\n";
  for (int y = 0; y < canvas.height(); ++y)
    for (int x = 0; x < canvas.width(); ++x) {
      const uint32_t p = canvas.At(x, y);
      // PPM wants red, green, blue in this order, while the canvas value has red in bits 16 to 23
      // and blue in the lowest byte.
      const char rgb[3] = {static_cast<char>((p >> 16) & 0xFF), static_cast<char>((p >> 8) & 0xFF),
                           static_cast<char>(p & 0xFF)};
      out.write(rgb, 3);
    }
}

// A category whose symbol is a plain square of `side` in colour i (no symbol for side 0).
DbRef<rvdba::IRVDBCategory> Make(const std::string& name, int i, int side) {
  // Stays empty for side 0, so the category is then created with a null symbol.
  DbRef<CRVDBStreamBuf> blob;
  if (side > 0) {
    CRV_AlphaDIB symbol;
    symbol.Create(side, side, 24, 0);
    const uint32_t c = Colour(i);
    // RGB() puts red into the lowest byte, the reverse of Colour, so the value is taken apart and
    // passed channel by channel.
    symbol.Fill(RGB((c >> 16) & 0xFF, (c >> 8) & 0xFF, c & 0xFF));
    symbol.Mask().Create(side, side, 1, 2);
    CRVMemoryStream stream;
    EXPECT_TRUE(symbol.SavePairToStream(stream));
    auto* made = new CRVDBStreamBuf;
    // Writing through Put stores the bare pointer without taking a reference, so the one that blob
    // holds is taken by hand.
    made->AddRef();
    *blob.Put() = made;
    // The symbol has to be in the buffer before CreateCategory is given it.
    blob->write(reinterpret_cast<const char*>(stream.Data().data()), static_cast<std::streamsize>(stream.Data().size()));
  }
  DbRef<rvdba::IRVDBCategory> category;
  EXPECT_FALSE(DbFailed(rvdba::CCategory::CreateCategory(name.c_str(), nullptr, blob.get(), category.Put(), 0)));
  return category;
}

class DBCategorylistTest : public ::testing::Test {
 protected:
  // A file written to the database; its record as the lists hold it.
  std::string Write(const std::string& name, Record& record) {
    const std::string path = env.File("mnt/disk", "D:", name);
    // The record is filled from the file on disk first, because it is what WriteFileInfo then
    // stores.
    env.ReadFromDisk(path, record.get());
    EXPECT_TRUE(env.handler.WriteFileInfo(record.get(), nullptr, FALSE, FALSE, nullptr));
    return path;
  }
  MediaDbTestEnv env;
};

// Assigns six categories to one file and none to another. The expected names come from a separate
// query of the file's row, since the database need not return categories in the order they were
// created.
TEST_F(DBCategorylistTest, AFileShowsTheFirstFourOfItsCategories) {
  Record six, none;
  const std::string path = Write("six.jpg", six);
  Write("none.jpg", none);
  std::vector<DbRef<rvdba::IRVDBCategory>> categories;
  for (int i = 0; i < 6; ++i) {
    categories.push_back(Make("C" + std::to_string(i), i, 32));
    ASSERT_EQ(categories.back()->AssignFile(path.c_str(), nullptr), rvdba::RVDB_OK);
  }
  // A stored file without categories gives no list at all, not an empty one, so callers have to
  // test for null.
  EXPECT_EQ(CDBCategorylist::CreateForFile(env.handler, none.get()), nullptr);

  // The database's own order of the file's categories.
  DbRef<rvdba::IRVDBDataSet> row;
  ASSERT_TRUE(env.handler.QueryFileRecord(six.get(), row.Put(), rvdba::RVDBF_C_FileID));
  DbRef<rvdba::IRVDBCategoryList> listed;
  ASSERT_EQ(row->GetCategories(listed.Put()), rvdba::RVDB_OK);
  std::vector<std::string> order;
  // The name is copied into the vector before the loop step releases the category.
  for (rvdba::IRVDBCategory* c = nullptr; listed->Fetch(&c) == rvdba::RVDB_OK; c->Release()) order.push_back(c->GetName());
  ASSERT_EQ(order.size(), 6u);

  std::unique_ptr<CDBCategorylist> list = CDBCategorylist::CreateForFile(env.handler, six.get());
  ASSERT_TRUE(list);
  ASSERT_EQ(list->Count(), 4u);
  // The size check above makes order[i] valid here; the last two of the six names are left out of
  // the list.
  for (size_t i = 0; i < 4; ++i) EXPECT_STREQ(list->At(i).Name().GetString(), order[i].c_str());
  EXPECT_TRUE(list->HasSymbols());
}

TEST_F(DBCategorylistTest, SymbolsAreDrawnAsSquaresOnePixelApart) {
  Record record;
  const std::string path = Write("a.jpg", record);
  // Two 32 x 32 symbols and one category without symbol; the row is 12 high.
  std::vector<DbRef<rvdba::IRVDBCategory>> categories;
  categories.push_back(Make("Big0", 0, 32));
  categories.push_back(Make("Big1", 1, 32));
  categories.push_back(Make("Plain", 2, 0));
  for (auto& category : categories) ASSERT_EQ(category->AssignFile(path.c_str(), nullptr), rvdba::RVDB_OK);
  std::unique_ptr<CDBCategorylist> list = CDBCategorylist::CreateForFile(env.handler, record.get());
  ASSERT_TRUE(list);
  ASSERT_EQ(list->Count(), 3u);

  lumira::test::TestCanvas canvas(60, 20, kBackground);
  // The row runs from y 4 up to but not including 16, so the 32 x 32 symbols have to be scaled
  // down to 12 x 12.
  const RECT row{5, 4, 60, 16};
  const int end = list->Draw(canvas.dc(), row);
  // Starting at 5 this gives 32, whatever order the three categories come in.
  EXPECT_EQ(end, 5 + 13 + 13 + 1) << "12 + 1 per symbol, 1 for the plain category";

  // The expected row drawn by ImageMagick: 12 x 12 squares one pixel apart,
  // in the database's order of the file's categories.
  LUMIRA_REQUIRE_TOOL(lumira::test::HaveProgram("convert") && lumira::test::HaveProgram("compare"), "ImageMagick");
  lumira::test::TempDir dir;
  std::vector<std::string> convert = {"convert", "-size", "60x20", "xc:" + Hex(kBackground)};
  // left is the column where the next square starts. In the order Big0, Big1, Plain the squares
  // start at 5 and 18; with Plain first they start at 6 and 19.
  for (size_t i = 0, left = 5; i < list->Count(); ++i) {
    const std::string name = list->At(i).Name().GetString();
    if (name == "Plain") {
      ++left;
      continue;
    }
    // ImageMagick's rectangle includes both corners, so left to left + 11 and 4 to 15 are 12
    // pixels each way.
    convert.insert(convert.end(), {"-fill", Hex(Colour(name == "Big0" ? 0 : 1)), "-draw",
                                   "rectangle " + std::to_string(left) + ",4 " + std::to_string(left + 11) + ",15"});
    left += 13;
  }
  convert.push_back("PPM:" + dir.file("expected.ppm"));
  lumira::test::RunProgram(convert);
  WritePpm(canvas, dir.file("drawn.ppm"));
  // compare prints the number of differing pixels to standard error, hence the redirection, and
  // "null:" drops its difference picture. The paths are handed over as $0 and $1, so the shell
  // does not split or interpret them.
  EXPECT_EQ(lumira::test::RunProgram({"sh", "-c", "compare -metric AE \"$0\" \"$1\" null: 2>&1",
                                      dir.file("expected.ppm"), dir.file("drawn.ppm")}),
            "0");

  // The same, pixel by pixel at the corners and around the squares.
  std::vector<uint32_t> drawn;
  // Collects the colours in list order, so the loop below can take the next one from the front at
  // each symbol.
  for (size_t i = 0; i < list->Count(); ++i) {
    const std::string name = list->At(i).Name().GetString();
    if (name != "Plain") drawn.push_back(Colour(name == "Big0" ? 0 : 1));
  }
  int x = 5;
  for (size_t i = 0; i < list->Count(); ++i) {
    if (std::string(list->At(i).Name().GetString()) == "Plain") {
      ++x;
      continue;
    }
    const uint32_t colour = drawn.front();
    drawn.erase(drawn.begin());
    // Offsets 0 and 11 are the first and last pixel of a square, so a symbol that is one pixel too
    // small or shifted fails here. The mask ignores the top byte of the canvas value.
    for (int dy : {0, 11})
      for (int dx : {0, 11}) EXPECT_EQ(canvas.At(x + dx, 4 + dy) & 0xFFFFFF, colour) << x + dx << "," << 4 + dy;
    EXPECT_EQ(canvas.At(x + 12, 10) & 0xFFFFFF, kBackground) << "the gap behind a symbol";
    EXPECT_EQ(canvas.At(x + 5, 3) & 0xFFFFFF, kBackground) << "above the row";
    EXPECT_EQ(canvas.At(x + 5, 16) & 0xFFFFFF, kBackground) << "below the 12 pixels";
    x += 13;
  }
  // The column that Draw returned has not been painted.
  EXPECT_EQ(canvas.At(end, 10) & 0xFFFFFF, kBackground);
}

}  // namespace

// The category column of the base list box draws the symbols of the row's
// file, read from the real database by the row's background work.
#include <gtest/gtest.h>

#include <string>

#include "browser/items/CYVItemAsyncWork.h"
#include "browser/items/IBrowserMainWindow.h"
#include "gfx/dib/CRV_AlphaDIB.h"
#include "gfx/imagefile/CRVMemoryStream.h"
#include "mediadb/categories/CDBCategorylist.h"
#include "mediadb/categories/CRVDBStreamBuf.h"
#include "mediadb/handler/DbRef.h"
#include "platform/mfc/CDC.h"
#include "rvdba/category/CCategory.h"
#include "rvdba/category/IRVDBCategory.h"
#include "rvdba/frame/RVDBResult.h"
#include "tests/browser/lists/BaseListboxFixture.h"
#include "tests/mediadb/support/MediaDbTestEnv.h"
#include "tests/platform/gdi/GdiTestSupport.h"

namespace browser_lists_test {
namespace {

constexpr int kCategoryColumn = 28;
constexpr uint32_t kBackground = 0x102030;

class MainWindow : public IBrowserMainWindow {
 public:
  SIZE GetThumbnailSize() override { return SIZE{100, 100}; }
  SIZE GetSmallIconSize() override { return SIZE{16, 16}; }
  int GetPictureDisplaySeconds() override { return 5; }
};

// Takes the row's job at once; the test runs it on a scratch row.
class Worker : public CYVItemAsyncWork {
 public:
  explicit Worker(int kind) : kind_(kind) {}
  int GetJobKind() const override { return kind_; }
  int Assign(CYVTessoItem*, DWORD jobFlags, int) override {
    flags = jobFlags;
    return 1;
  }
  DWORD flags = 0;

 private:
  int kind_;
};

// A category whose symbol is a 32 x 32 square of `colour` (0xRRGGBB).
DbRef<rvdba::IRVDBCategory> MakeCategory(const char* name, uint32_t colour) {
  CRV_AlphaDIB symbol;
  symbol.Create(32, 32, 24, 0);
  symbol.Fill(RGB((colour >> 16) & 0xFF, (colour >> 8) & 0xFF, colour & 0xFF));
  symbol.Mask().Create(32, 32, 1, 2);
  CRVMemoryStream stream;
  EXPECT_TRUE(symbol.SavePairToStream(stream));
  DbRef<CRVDBStreamBuf> blob;
  auto* made = new CRVDBStreamBuf;
  made->AddRef();
  *blob.Put() = made;
  blob->write(reinterpret_cast<const char*>(stream.Data().data()), static_cast<std::streamsize>(stream.Data().size()));
  DbRef<rvdba::IRVDBCategory> category;
  EXPECT_FALSE(DbFailed(rvdba::CCategory::CreateCategory(name, nullptr, blob.get(), category.Put(), 0)));
  return category;
}

class CategoryColumnTest : public BaseListboxTest {
 protected:
  void SetUp() override {
    BaseListboxTest::SetUp();
    SetBrowserMainWindow(&window_);
  }
  void TearDown() override {
    SetBrowserMainWindow(nullptr);
    BaseListboxTest::TearDown();
  }
  // Runs the row's background stages on a scratch row up to the reading of
  // its information, which builds the category symbols.
  void ReadInformation(CYVFileItem* row, const std::string& path) {
    auto* scratch = new CYVFileItem(MakeRecord(env_.drives.Folder("mnt/disk") + "/" + path, kPictureType));
    scratch->AddRef();
    for (int kind : {3, 2, 1}) {
      Worker worker(kind);
      ASSERT_EQ(row->UpdateDisplayState(&worker), 1) << kind;
      scratch->DoAsyncWork(worker.flags, 0);
      row->FinishAsyncWork(worker.flags, scratch);
    }
    scratch->Release();
  }

  mediadb::test::MediaDbTestEnv env_;
  MainWindow window_;
};

// Two symbols of 32 x 32 in a cell 12 pixels high: 12 x 12 squares one
// pixel apart from the cell's left edge, in the database's order.
TEST_F(CategoryColumnTest, TheColumnDrawsTheFilesCategorySymbols) {
  const std::string path = env_.File("mnt/disk", "D:", "a.jpg");
  mediadb::test::Record record;
  env_.ReadFromDisk(path, record.get());
  ASSERT_TRUE(env_.handler.WriteFileInfo(record.get(), nullptr, FALSE, FALSE, nullptr));
  DbRef<rvdba::IRVDBCategory> red = MakeCategory("Red", 0xE02020), blue = MakeCategory("Blue", 0x2020E0);
  for (auto* category : {red.get(), blue.get()}) ASSERT_EQ(category->AssignFile(path.c_str(), nullptr), rvdba::RVDB_OK);

  CYVFileItem* row = AddRow(env_.drives.Folder("mnt/disk") + "/a.jpg", kPictureType);
  ASSERT_EQ(row->GetCategoryList(), nullptr);
  ReadInformation(row, "a.jpg");
  const CDBCategorylist* categories = row->GetCategoryList();
  ASSERT_NE(categories, nullptr);
  ASSERT_EQ(categories->Count(), 2u);
  const uint32_t first = categories->At(0).Name() == "Red" ? 0xE02020 : 0x2020E0;
  const uint32_t second = first == 0xE02020 ? 0x2020E0 : 0xE02020;

  lumira::test::TestCanvas canvas(60, 20, kBackground);
  box_->DrawItem(CDC::FromHandle(canvas.dc()), RECT{4, 3, 60, 15}, kCategoryColumn, row);
  const struct {
    int x, y;
    uint32_t colour;
    const char* what;
  } pixels[] = {
      {4, 3, first, "first square, top left"},
      {15, 14, first, "first square, bottom right"},
      {16, 8, kBackground, "the gap"},
      {17, 3, second, "second square, top left"},
      {28, 14, second, "second square, bottom right"},
      {10, 15, kBackground, "below the cell"},
      {3, 8, kBackground, "left of the cell"},
  };
  for (const auto& p : pixels) EXPECT_EQ(canvas.At(p.x, p.y) & 0xFFFFFF, p.colour) << p.what;
}

}  // namespace
}  // namespace browser_lists_test

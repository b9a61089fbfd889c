// The rows of the category list box: a category with its name and symbol,
// the group item, and the rating entries whose captions live in the
// settings.
#include <gtest/gtest.h>

#include "browser/categories/CYVCategoryItem.h"
#include "browser/categories/CYVRatingItem.h"
#include "foundation/settings/CRegCString.h"
#include "gfx/dib/CRV_AlphaDIB.h"
#include "gfx/imagefile/CRVMemoryStream.h"
#include "mediadb/categories/CRVDBStreamBuf.h"
#include "mediadb/handler/DbRef.h"
#include "platform/mfc/Mfc.h"
#include "rvdba/category/CCategory.h"
#include "rvdba/category/IRVDBCategory.h"
#include "tests/mediadb/support/MediaDbTestEnv.h"
#include "tests/platform/gdi/GdiTestSupport.h"

namespace {

using mediadb::test::MediaDbTestEnv;

constexpr uint32_t kBackground = 0x102030;
constexpr uint32_t kSymbolColour = 0xC04080;

// A category with a plain symbol of `width` x `height` (none for 0).
DbRef<rvdba::IRVDBCategory> Make(const char* name, int width, int height, rvdba::IRVDBCategory* parent = nullptr) {
  DbRef<CRVDBStreamBuf> blob;
  if (width > 0) {
    CRV_AlphaDIB symbol;
    symbol.Create(width, height, 24, 0);
    symbol.Fill(RGB((kSymbolColour >> 16) & 0xFF, (kSymbolColour >> 8) & 0xFF, kSymbolColour & 0xFF));
    symbol.Mask().Create(width, height, 1, 2);
    CRVMemoryStream stream;
    EXPECT_TRUE(symbol.SavePairToStream(stream));
    auto* made = new CRVDBStreamBuf;
    made->AddRef();
    *blob.Put() = made;
    blob->write(reinterpret_cast<const char*>(stream.Data().data()),
                static_cast<std::streamsize>(stream.Data().size()));
  }
  DbRef<rvdba::IRVDBCategory> category;
  EXPECT_FALSE(DbFailed(rvdba::CCategory::CreateCategory(name, parent, blob.get(), category.Put(), 0)));
  return category;
}

template <typename T>
struct Held {
  explicit Held(T* made) : item(made) { item->AddRef(); }
  ~Held() { item->Release(); }
  T* operator->() const { return item; }
  T* item;
};

// The group item until it gets a category; then the category's name and
// symbol, which is drawn to the row's height in its own proportions; a
// category without symbol keeps the one shown.
TEST(CYVCategoryItemTest, ShowsTheCategoryNameAndSymbol) {
  MediaDbTestEnv env;
  Held<CYVCategoryItem> item(new CYVCategoryItem);
  EXPECT_EQ(item->GetText(), "Further categories...");
  EXPECT_TRUE(item->IsExpandable());
  EXPECT_EQ(item->GetCategory(), nullptr);
  EXPECT_EQ(item->GetParentCategory(), nullptr);

  DbRef<rvdba::IRVDBCategory> wide = Make("Wide", 32, 16), plain = Make("Plain", 0, 0, wide.get());
  item->SetCategory(wide.get());
  EXPECT_EQ(item->GetText(), "Wide");
  EXPECT_FALSE(item->IsExpandable());
  ASSERT_NE(item->GetSymbol(), nullptr);

  lumira::test::TestCanvas canvas(60, 30, kBackground);
  CDC* dc = CDC::FromHandle(canvas.dc());
  RECT drawn{};
  EXPECT_EQ(item->Draw(dc, 2, 3, 58, 20, 0, &drawn), 1);
  EXPECT_EQ(drawn.left, 2);
  EXPECT_EQ(drawn.top, 3);
  EXPECT_EQ(drawn.right, 36) << "32 x 16 in a row of 17 is 34 wide";
  EXPECT_EQ(drawn.bottom, 20);
  const struct {
    int x, y;
    uint32_t colour;
  } pixels[] = {{2, 3, kSymbolColour}, {35, 19, kSymbolColour}, {36, 10, kBackground}, {10, 20, kBackground}};
  for (const auto& p : pixels) EXPECT_EQ(canvas.At(p.x, p.y) & 0xFFFFFF, p.colour) << p.x << "," << p.y;

  const CRV_AlphaDIB* shown = item->GetSymbol();
  item->SetCategory(plain.get());
  EXPECT_EQ(item->GetText(), "Plain");
  EXPECT_EQ(item->GetSymbol(), shown);
  ASSERT_NE(item->GetParentCategory(), nullptr);
  EXPECT_EQ(item->GetParentCategory()->GetID(), wide->GetID());

  // Without a symbol the row draws as a database folder: a square.
  Held<CYVCategoryItem> bare(new CYVCategoryItem);
  bare->SetCategory(plain.get());
  drawn = RECT{};
  bare->Draw(dc, 2, 3, 58, 20, 0, &drawn);
  EXPECT_EQ(drawn.right - drawn.left, 17);
}

// A fresh configuration gets the default captions stored; a renamed star
// class shows its new name in rows made later. Rating rows have no
// category and always count as seen.
TEST(CYVRatingItemTest, CaptionsLiveInTheSettings) {
  MediaDbTestEnv env;
  const struct {
    int32_t id;
    const char* setting;
    const char* caption;
  } classes[] = {{51, "RatingCatOverview", "My rating"}, {52, "RatingCat0", "1 star"},  {53, "RatingCat1", "2 stars"},
                 {54, "RatingCat2", "3 stars"},          {55, "RatingCat3", "4 stars"}, {56, "RatingCat4", "5 stars"}};
  for (const auto& c : classes) {
    CRegCString cleared("GUI", c.setting, "", 0);
    cleared = "";
    cleared.Save();
    Held<CYVRatingItem> item(new CYVRatingItem(c.id));
    EXPECT_EQ(item->GetText(), c.caption);
    CRegCString stored("GUI", c.setting, "", 0);
    stored.Load();
    EXPECT_EQ(stored, c.caption);
    EXPECT_EQ(item->IsExpandable(), c.id == 51) << c.id;
    EXPECT_TRUE(item->IsSeen());
    item->ClearSeenFlag();
    EXPECT_TRUE(item->IsSeen()) << "the refresh never removes a rating row";
  }

  Held<CYVRatingItem> top(new CYVRatingItem(56));
  DbRef<rvdba::IRVDBCategory> category = Make("Ignored", 0, 0);
  top->SetCategory(category.get());
  EXPECT_EQ(top->GetCategory(), nullptr);
  EXPECT_EQ(top->GetText(), "5 stars");
  top->SetText("Favourites");
  Held<CYVRatingItem> later(new CYVRatingItem(56));
  EXPECT_EQ(later->GetText(), "Favourites");
  later->SetText("5 stars");
}

}  // namespace

// The skin's image lists: built from the strips that "Surface.ini" names,
// kept while the skin stays; a missing strip or an incomplete entry gives
// neutral stand-in tiles, with a message only for a skin check.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "app/route/IInfoBoxRoute.h"
#include "app/skinlists/CSkinImageListMgr.h"
#include "gfx/dib/CRV_DIB.h"
#include "platform/files/PathConversion.h"
#include "platform/gdi/Gdi.h"
#include "tests/support/Prerequisite.h"
#include "tests/support/RunProgram.h"
#include "tests/support/TempDir.h"

namespace {

class CountingRoute : public IInfoBoxRoute {
 public:
  CountingRoute() { SetInfoBoxRoute(this); }
  ~CountingRoute() override { SetInfoBoxRoute(nullptr); }
  bool HasRememberedAnswer(UINT) override { return false; }
  int InfoMessageBox(UINT id, LPCSTR text, UINT) override {
    shown.emplace_back(std::to_string(id) + " " + text);
    return IDOK;
  }
  std::vector<std::string> shown;
};

// The alpha of each pixel of the image's first row.
std::vector<int> FirstRowAlpha(HIMAGELIST list, int index) {
  std::vector<int> alpha;
  HICON icon = ImageList_GetIcon(list, index, 0);
  ICONINFO info{};
  if (!icon || !GetIconInfo(icon, &info)) return alpha;
  CRV_DIB colour;
  if (colour.LoadFromBitmapHandle(info.hbmColor)) {
    const int width = colour.GetWidth();
    const int height = colour.GetHeight();
    // Bottom-up rows: the first row of the picture is the last in memory.
    const BYTE* row = colour.GetBits() + static_cast<size_t>(height - 1) * static_cast<size_t>(width) * 4;
    for (int x = 0; x < width; ++x) alpha.push_back(row[x * 4 + 3]);
  }
  DeleteObject(info.hbmColor);
  DeleteObject(info.hbmMask);
  DestroyIcon(icon);
  return alpha;
}

class SkinListsTest : public testing::Test {
 protected:
  void SetUp() override {
    LUMIRA_REQUIRE_TOOL(lumira::test::HaveProgram("convert"), "imagemagick");
    int code = -1;
    // A strip of 100 x 4: blue-ish (0,128,255) except a red first column.
    lumira::test::RunProgram({"convert", "-size", "100x4", "xc:rgb(0,128,255)", "-fill", "red", "-draw",
                              "line 0,0 0,3", "-type", "TrueColor", "BMP3:" + skin_.file("strip.bmp")},
                             &code);
    ASSERT_EQ(code, 0);
    skin_.write("Surface.ini",
                "[IMAGELIST]\nRatingButton_Name=strip.bmp\nRatingButton_Number=3\nRatingButton_TransCol=0,128,255\n"
                "Checkboxes_Name=strip.bmp\nCheckboxes_Number=1\nCheckboxes_TransCol=0,128\n"
                "BackupActions_Name=missing.bmp\nBackupActions_Number=4\n"
                "DropMarkers_Name=strip.bmp\n");
    folder_ = platform::ToDrivePath(skin_.path().string());
    manager_.SetSkinFolder(folder_.c_str());
  }

  lumira::test::TempDir skin_;
  std::string folder_;
  CSkinImageListMgr manager_;
};

TEST_F(SkinListsTest, StripsBecomeListsOfEqualImages) {
  HIMAGELIST rating = manager_.GetImageList(CSkinImageListMgr::kRatingButton);
  ASSERT_NE(rating, nullptr);
  int cx = 0, cy = 0;
  ASSERT_TRUE(ImageList_GetIconSize(rating, &cx, &cy));
  EXPECT_EQ(cx, 33) << "100 pixels in 3 images";
  EXPECT_EQ(cy, 4);
  const std::vector<int> keyed = FirstRowAlpha(rating, 0);
  ASSERT_EQ(keyed.size(), 33u);
  EXPECT_EQ(keyed[0], 255) << "red stays";
  EXPECT_EQ(keyed[1], 0) << "the transparent colour of the entry";

  // Fewer than three numbers keep magenta, so the blue stays opaque.
  HIMAGELIST check = manager_.GetImageList(CSkinImageListMgr::kCheckboxes);
  ASSERT_NE(check, nullptr);
  EXPECT_EQ(FirstRowAlpha(check, 0).at(1), 255);
}

// A skin without a list never blocks the user with a box: the list is a
// row of neutral tiles of the kind's size, made once while the skin stays.
TEST_F(SkinListsTest, MissingListsGetNeutralStandInsWithoutABox) {
  CountingRoute route;
  struct Case {
    int kind;
    int side;
  };
  const Case cases[] = {
      {CSkinImageListMgr::kBackupActions, 16},  // the strip is missing
      {CSkinImageListMgr::kDropMarkers, 16},    // the entry has no number
      {CSkinImageListMgr::kSearchDoublet, 16},  // no entry at all
      {CSkinImageListMgr::kCategoryIcons, 16},
      {CSkinImageListMgr::kIcons48x48, 48},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(CSkinImageListMgr::KeyName(c.kind));
    HIMAGELIST list = manager_.GetImageList(c.kind);
    ASSERT_NE(list, nullptr);
    EXPECT_EQ(manager_.GetImageList(c.kind), list);
    int cx = 0, cy = 0;
    ASSERT_TRUE(ImageList_GetIconSize(list, &cx, &cy));
    EXPECT_EQ(cx, c.side);
    EXPECT_EQ(cy, c.side);
    EXPECT_EQ(ImageList_GetImageCount(list), CSkinImageListMgr::kStandInCount);
    const std::vector<int> top = FirstRowAlpha(list, 0);
    ASSERT_EQ(top.size(), static_cast<size_t>(c.side));
    EXPECT_EQ(top[0], 0) << "the tile's margin is transparent";
  }
  EXPECT_TRUE(route.shown.empty());
  EXPECT_EQ(manager_.GetImageList(-1), nullptr);
  EXPECT_EQ(manager_.GetImageList(CSkinImageListMgr::kKindCount), nullptr);
}

TEST_F(SkinListsTest, ASkinCheckNamesEachMissingListOnce) {
  CountingRoute route;
  manager_.SetSkinCheck(true);
  for (int kind : {int(CSkinImageListMgr::kBackupActions), int(CSkinImageListMgr::kDropMarkers),
                   int(CSkinImageListMgr::kSearchDoublet), int(CSkinImageListMgr::kBackupActions)})
    EXPECT_NE(manager_.GetImageList(kind), nullptr) << kind;
  const std::vector<std::string> expected{
      "62425 The bitmap: \"missing.bmp\" for the image list: \"BackupActions\" was not loaded.",
      "62425 The bitmap: \"strip.bmp\" for the image list: \"DropMarkers\" was not loaded.",
      "62425 The bitmap: \"\" for the image list: \"SearchDoublet\" was not loaded.",
  };
  EXPECT_EQ(route.shown, expected);
}

// The program's own skin has every list its windows ask for, drawn in
// their sizes: a skin check finds nothing missing.
TEST(DefaultSkinLists, TheProgramsSkinHasTheListsItsWindowsUse) {
  LUMIRA_REQUIRE_TOOL(lumira::test::HaveProgram("convert"), "imagemagick");
  lumira::test::TempDir dir;
  int code = -1;
  lumira::test::RunProgram({LUMIRA_MAKE_PROGRAM_SKIN, dir.file("Skins/Default")}, &code);
  ASSERT_EQ(code, 0);
  CountingRoute route;
  CSkinImageListMgr manager;
  manager.SetSkinCheck(true);
  manager.SetSkinFolder(platform::ToDrivePath(dir.file("Skins/Default")).c_str());
  struct Case {
    int kind;
    int side, count;
  };
  const Case cases[] = {
      {CSkinImageListMgr::kCheckboxes, 16, 4},
      {CSkinImageListMgr::kRatingButton, 16, 9},
      {CSkinImageListMgr::kCategoryIcons, 16, 12},
      {CSkinImageListMgr::kIcons48x48, 48, 4},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(CSkinImageListMgr::KeyName(c.kind));
    HIMAGELIST list = manager.GetImageList(c.kind);
    ASSERT_NE(list, nullptr);
    int cx = 0, cy = 0;
    ASSERT_TRUE(ImageList_GetIconSize(list, &cx, &cy));
    EXPECT_EQ(cx, c.side);
    EXPECT_EQ(cy, c.side);
    EXPECT_EQ(ImageList_GetImageCount(list), c.count);
  }
  EXPECT_TRUE(route.shown.empty()) << route.shown.front();
}

TEST_F(SkinListsTest, ListsStayWhileTheSkinFolderStays) {
  HIMAGELIST first = manager_.GetImageList(CSkinImageListMgr::kRatingButton);
  ASSERT_NE(first, nullptr);
  std::string other = folder_;
  for (char& c : other) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
  for (const std::string& same : {folder_, folder_ + "\\\\", other}) {
    manager_.SetSkinFolder(same.c_str());
    EXPECT_EQ(manager_.GetImageList(CSkinImageListMgr::kRatingButton), first) << same;
  }
  lumira::test::TempDir otherSkin;
  manager_.SetSkinFolder(platform::ToDrivePath(otherSkin.path().string()).c_str());
  HIMAGELIST standIn = manager_.GetImageList(CSkinImageListMgr::kRatingButton);
  EXPECT_NE(standIn, nullptr);
  int cx = 0, cy = 0;
  ASSERT_TRUE(ImageList_GetIconSize(standIn, &cx, &cy));
  EXPECT_EQ(cx, 16) << "built from the new skin, which has no strip";
}

}  // namespace

// Folder pictures: the first cached pictures of a folder in a 2 × 2 grid
// inside the folder frame, a chosen picture drawn alone, and the folder's
// own cache key.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "files/model/CFileInfo.h"
#include "files/model/MediaTypes.h"
#include "imaging/bitmap/CThumbnailImaging.h"
#include "platform/base/ResourceStrings.h"
#include "platform/files/PathConversion.h"
#include "platform/gdi/Gdi.h"
#include "platform/imaging/ImageCodecs.h"
#include "platform/mfc/CDC.h"
#include "tests/support/RunProgram.h"
#include "tests/support/TempDir.h"
#include "thumbs/rvc3/CRVC3File.h"
#include "thumbs/rvc3/CRVC3Manager.h"
#include "thumbs/rvc3/CRVC3ObjectThumbnail.h"
#include "thumbs/rvc3/CSharedPerformanceMeter.h"
#include "thumbs/rvc3/RVC3Usage.h"
#include "thumbs/thumbnail/CFolderThumbnail.h"
#include "thumbs/thumbnail/ThumbnailMeters.h"

namespace {

namespace fs = std::filesystem;
using lumira::test::TempDir;

// Folder pictures are built from thumbnails planted in a real cache and checked by reading back
// pixels of a memory bitmap. Cache stores one-colour entries, CFolderThumbnail::Create gathers
// them for the folder record, and DrawStretched paints them on a Canvas whose pixels go through
// Near. Each index has its own colour, so the colour found in a quadrant tells which picture
// landed there. The cache manager and the resource string path are shared by the whole process, so
// the fixture sets them for each test and puts the string path back afterwards.
COLORREF Colour(int i) { return RGB(20 * i + 30, 200 - 15 * i, (i * 70) & 0xFF); }

class FolderThumbnailTest : public testing::Test {
 protected:
  void SetUp() override {
    fs::create_directories(dir.path() / "global");
    fs::create_directories(dir.path() / "pics");
    CRVC3Manager* manager = CRVC3Manager::GetInstance();
    ASSERT_TRUE(manager->SetEnabled(true));
    ASSERT_TRUE(manager->SetGlobalMode(false));
    ASSERT_TRUE(manager->SetGlobalCacheDir(RvOSAL::RvPath(Drive(dir.path() / "global").c_str())));
    RegisterThumbnailImagingService();
    // The frame the program ships, made by its script.
    const std::string bitmaps = (dir.path() / "bitmaps").string();
    // Starts as a failure, so a script whose exit code is never filled in cannot pass the check.
    int code = -1;
    lumira::test::RunProgram({std::string(TESTS_SOURCE_ROOT) + "/scripts/resources/make-program-bitmaps", bitmaps}, &code);
    ASSERT_EQ(code, 0);
    oldStrings = ResourceStrings::Instance().GetPath();
    ResourceStrings::Instance().SetPath(dir.file("strings.txt"));
    folder.SetPath(Drive(dir.path() / "pics").c_str());
    folder.SetType(FileTypeFolder);
  }
  void TearDown() override {
    CRVC3Manager::GetInstance()->ReleaseUnusedFiles();
    ResourceStrings::Instance().SetPath(oldStrings);
  }

  static std::string Drive(const fs::path& path) { return platform::ToDrivePath(path.string()); }

  // A cached 100 × 100 thumbnail of one colour for a picture of the folder.
  void Cache(const std::string& name, COLORREF colour) {
    auto* t = new CThumbnail;
    t->AddRef();
    ASSERT_TRUE(t->Allocate(100, 100, 24));
    for (int i = 0; i < 100 * 100; ++i) {
      // A row takes 100 × 3 = 300 bytes, already a multiple of four, so there is no padding and
      // pixel i starts at i * 3. Another width could need a stride here. The bytes run blue,
      // green, red.
      BYTE* p = t->GetBits() + i * 3;
      p[0] = GetBValue(colour), p[1] = GetGValue(colour), p[2] = GetRValue(colour);
    }
    const FILETIME time{1, 1};
    // No picture file is written: the name only serves as the path the entry is stored under, and
    // the folder thumbnail has to find it from the cache alone.
    CRVC3ObjectThumbnail entry(RvOSAL::RvPath(Drive(dir.path() / "pics" / name).c_str()), 0, 0);
    ASSERT_EQ(entry.Set(t, 10, time, time), CRVC3File::kOk);
    t->Release();
  }

  TempDir dir;
  CFileInfo folder;
  std::string oldStrings;
};

// A memory DC over a 300 × 300 bitmap cleared to white.
class Canvas {
 public:
  Canvas() {
    m_screen = CreateIC("DISPLAY", nullptr, nullptr, nullptr);
    m_dc = CreateCompatibleDC(m_screen);
    // Made from the screen's context, because a bitmap compatible with a fresh memory DC would be
    // monochrome.
    m_bitmap = CreateCompatibleBitmap(m_screen, 300, 300);
    m_old = SelectObject(m_dc, m_bitmap);
    PatBlt(m_dc, 0, 0, 300, 300, WHITENESS);
    m_cdc.Attach(m_dc);
  }
  ~Canvas() {
    // Detached first, so that the CDC does not delete a handle that is deleted by hand below. The
    // old bitmap is selected back because a bitmap still selected into a DC cannot be deleted.
    m_cdc.Detach();
    SelectObject(m_dc, m_old);
    DeleteObject(m_bitmap);
    DeleteDC(m_dc);
    DeleteDC(m_screen);
  }
  CDC* dc() { return &m_cdc; }
  // The mask keeps the three colour bytes. For a point outside the bitmap GetPixel returns
  // CLR_INVALID, which the mask turns into white, so test points must stay within 300 × 300.
  COLORREF At(int x, int y) const { return GetPixel(m_dc, x, y) & 0xFFFFFF; }

 private:
  HDC m_screen, m_dc;
  HBITMAP m_bitmap;
  HGDIOBJ m_old;
  CDC m_cdc;
};

// Twelve steps a channel absorb the compression loss without mixing up pictures: Colour(0) has red
// 30 and Colour(1) red 50, and any two indexes lie at least 20 apart in red.
bool Near(COLORREF a, COLORREF b) {
  return std::abs(GetRValue(a) - GetRValue(b)) <= 12 && std::abs(GetGValue(a) - GetGValue(b)) <= 12 &&
         std::abs(GetBValue(a) - GetBValue(b)) <= 12;  // JPEG in the cache
}

TEST_F(FolderThumbnailTest, TenCachedPicturesGiveAMainPictureAndThreeBesideIt) {
  // Ten are more than the four the grid shows, so the test also fixes which are taken: p0 to p3.
  for (int i = 0; i < 10; ++i) Cache("p" + std::to_string(i) + ".jpg", Colour(i));
  auto* t = new CFolderThumbnail;
  t->AddRef();
  const SIZE size{100, 100};
  ASSERT_TRUE(t->Create(&folder, &size, TRUE, CThumbnail::kNormal, nullptr, nullptr));
  EXPECT_FALSE(t->IsUserPicture());
  for (int i = 0; i < CFolderThumbnail::kSubPictures; ++i) EXPECT_FALSE(t->GetSubPicture(i).IsEmpty()) << i;
  Canvas canvas;
  // The frame takes 3 pixels left, right and below and 10 above: 3 + 200 + 3 = 206 and 10 + 200 +
  // 3 = 213.
  const RECT cell{0, 0, 206, 213};  // inner 200 × 200 at (3, 10)
  RECT used{};
  t->DrawStretched(canvas.dc(), &cell, &used, 255, FALSE, nullptr);
  EXPECT_EQ(used.right, 206);
  // Quadrant centres: main top left, sub-pictures 1 to 3 clockwise from the top right.
  const POINT centres[4] = {{3 + 49, 10 + 49}, {3 + 150, 10 + 49}, {3 + 49, 10 + 150}, {3 + 150, 10 + 150}};
  // Picture i is expected at centres[i], which runs row by row: 0 top left, 1 top right, 2 bottom
  // left, 3 bottom right.
  for (int i = 0; i < 4; ++i)
    EXPECT_TRUE(Near(canvas.At(centres[i].x, centres[i].y), Colour(i)))
        << "quadrant " << i << " " << std::hex << canvas.At(centres[i].x, centres[i].y);
  // The frame's tab is drawn above the pictures; magenta is left out.
  EXPECT_NE(canvas.At(20, 3), RGB(255, 255, 255));
  // At the same height as the point on the tab, but past its end, the white canvas has to show
  // through.
  EXPECT_EQ(canvas.At(150, 3), RGB(255, 255, 255));
  // A narrow cell shows only the main picture.
  Canvas narrow;
  // With the same frame this leaves 80 × 80 inside. The point tested at (60, 60) would fall in the
  // lower right quadrant of a grid, so finding Colour(0) there shows that the main picture fills
  // the whole cell.
  const RECT small{0, 0, 86, 93};
  t->DrawStretched(narrow.dc(), &small, nullptr, 255, FALSE, nullptr);
  EXPECT_TRUE(Near(narrow.At(3 + 60, 10 + 60), Colour(0)));
  t->Release();
}

TEST_F(FolderThumbnailTest, AChosenPictureIsStoredAndDrawnAlone) {
  for (int i = 0; i < 3; ++i) Cache("p" + std::to_string(i) + ".jpg", Colour(i));
  const std::string cover = Drive(dir.path() / "pics" / "cover.png");
  std::vector<uint8_t> bits(64 * 64 * 4);
  // Bytes run blue, green, red, alpha, so this opaque colour is the RGB(10, 40, 200) expected
  // below.
  for (size_t i = 0; i < bits.size(); i += 4) bits[i] = 200, bits[i + 1] = 40, bits[i + 2] = 10, bits[i + 3] = 255;
  ASSERT_TRUE(lumira::imaging::EncodePngFile(cover.c_str(), bits.data(), 64, 64, true, false));
  CFileInfo picture;
  picture.SetPath(cover.c_str());
  picture.SetType(FileTypePicture);
  // Three other pictures are already cached for the folder, so the chosen one has to win over
  // them.
  ASSERT_TRUE(CreateFolderPictureFromSource(&folder, &picture));
  auto* t = new CFolderThumbnail;
  t->AddRef();
  const SIZE size{100, 100};
  ASSERT_TRUE(t->Create(&folder, &size, TRUE, CThumbnail::kNormal, nullptr, nullptr));
  EXPECT_TRUE(t->IsUserPicture());
  Canvas canvas;
  const RECT cell{0, 0, 206, 213};
  t->DrawStretched(canvas.dc(), &cell, nullptr, 255, FALSE, nullptr);
  // Two quadrant centres and the middle of the cell, where a grid would have its seam: one colour
  // at all three means a single picture.
  for (POINT p : {POINT{3 + 49, 10 + 49}, POINT{3 + 150, 10 + 150}, POINT{3 + 100, 10 + 100}})
    EXPECT_TRUE(Near(canvas.At(p.x, p.y), RGB(10, 40, 200))) << p.x << "," << p.y;
  t->Release();
}

TEST_F(FolderThumbnailTest, EmptyFoldersAndModeZeroGiveNoPicture) {
  auto* t = new CFolderThumbnail;
  t->AddRef();
  const SIZE size{100, 100};
  // Both calls come before anything is cached for the folder; the entry added further down would
  // give the second one a picture.
  EXPECT_FALSE(t->Create(&folder, &size, TRUE, CThumbnail::kNoCaches, nullptr, nullptr));
  EXPECT_FALSE(t->Create(&folder, &size, TRUE, CThumbnail::kNormal, nullptr, nullptr));
  EXPECT_TRUE(t->IsEmpty());
  t->Release();
  // The key is the path, one backslash and a dot. The same path without its closing backslash,
  // tried at the end, must give the same key, or one folder would have two entries.
  EXPECT_STREQ(CFolderThumbnail::FolderKey("C:\\Pics\\").GetString(), "C:\\Pics\\.");
  // The factory makes folder thumbnails for folders, none for a drive root.
  Cache("a.jpg", Colour(1));
  CThumbnail* made = CreateThumbnailForFile(&folder, CThumbnail::kNormal, 100);
  ASSERT_NE(made, nullptr);
  // The factory's result is handled like a thumbnail made with new: the caller takes a reference
  // before using it and gives it back with Release.
  made->AddRef();
  EXPECT_NE(dynamic_cast<CFolderThumbnail*>(made), nullptr);
  made->Release();
  CFileInfo root;
  root.SetPath("C:\\");
  root.SetType(FileTypeFolder);
  EXPECT_EQ(CreateThumbnailForFile(&root, CThumbnail::kNormal, 100), nullptr);
  EXPECT_STREQ(CFolderThumbnail::FolderKey("C:\\Pics").GetString(), "C:\\Pics\\.");
}

TEST_F(FolderThumbnailTest, EveryStepIsTimedByItsMeter) {
  struct {
    CSharedPerformanceMeter& meter;
    const char* name;
  } meters[] = {
      {GetThumbnailMeter(ThumbnailMeter::FolderTotal), "FolderTotal"},
      {GetThumbnailMeter(ThumbnailMeter::FolderUser), "FolderUser"},
      {GetThumbnailMeter(ThumbnailMeter::FolderCache), "FolderCache"},
      {GetThumbnailMeter(ThumbnailMeter::FolderOldCache), "FolderOldCache"},
      {GetThumbnailMeter(ThumbnailMeter::Draw), "Draw"},
      {GetRVC3Meter(RVC3Meter::FolderSourceSet), "FolderSource-Set"},
  };
  std::string report;
  // The meters are shared, so marks left by earlier tests would otherwise satisfy the IsUsed
  // checks at the end.
  for (auto& m : meters) m.meter.GetMeter().GetText(report);  // clears the used marks
  auto* t = new CFolderThumbnail;
  t->AddRef();
  const SIZE size{100, 100};
  EXPECT_FALSE(t->Create(&folder, &size, TRUE, CThumbnail::kNormal, nullptr, nullptr));  // every step, in vain
  const std::string cover = Drive(dir.path() / "pics" / "cover.png");
  // One value for every byte will do, as this test reads no pixels.
  std::vector<uint8_t> bits(64 * 64 * 4, 200);
  ASSERT_TRUE(lumira::imaging::EncodePngFile(cover.c_str(), bits.data(), 64, 64, true, false));
  CFileInfo picture;
  picture.SetPath(cover.c_str());
  picture.SetType(FileTypePicture);
  // Has to follow the Create that is expected to fail, since from here on the folder has a picture
  // to find.
  ASSERT_TRUE(CreateFolderPictureFromSource(&folder, &picture));
  ASSERT_TRUE(t->Create(&folder, &size, TRUE, CThumbnail::kNormal, nullptr, nullptr));
  Canvas canvas;
  const RECT cell{0, 0, 206, 213};
  t->DrawStretched(canvas.dc(), &cell, nullptr, 255, FALSE, nullptr);
  t->Release();
  // Checked only after DrawStretched, because the list includes the Draw meter.
  for (auto& m : meters) {
    EXPECT_EQ(m.meter.GetMeter().GetName(), m.name);
    EXPECT_TRUE(m.meter.GetMeter().IsUsed()) << m.name;
  }
}

}  // namespace

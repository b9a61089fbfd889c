// What the album manager derives from the service's records and keeps
// about local files: album kinds and icons, media icons, size texts, the
// preview cache's names and folders and the registry of local files.
#include <gtest/gtest.h>

#include <array>
#include <filesystem>
#include <vector>
#include <sys/stat.h>

#include "online/manager/CWLBPreviewCache.h"
#include "online/manager/CYVWLBItems.h"
#include "online/menu/COnlineMenu.h"
#include "tests/support/ScopedEnv.h"
#include "tests/support/TempDir.h"

namespace {

using Kind = CYVWLBTreeItem::Kind;

TEST(WLBTreeItem, AlbumKindAndIconFollowTheContentTypes) {
  const struct Case {
    const char* what;
    int32_t id;
    std::array<int32_t, 10> types;
    Kind kind;
    int icon;
  } cases[] = {
      {"id 0 takes everything", 0, {1}, Kind::Mixed, 38},
      {"no codes at all", 7, {}, Kind::Mixed, 38},
      {"photos", 7, {1}, Kind::Photo, 41},
      {"audio", 7, {3}, Kind::Audio, 39},
      {"video in the second code", 7, {0, 5}, Kind::Video, 40},
      {"video code 2 and 6", 7, {2, 6}, Kind::Video, 40},
      {"photos, audio and video", 7, {1, 3, 2}, Kind::Mixed, 38},
      {"photos and audio", 7, {1, 3}, Kind::Photo, 41},
      {"unknown codes only", 7, {9, 12}, Kind::Mixed, 38},
  };
  for (const Case& c : cases) {
    wlb::TWLBAlbumRecord album;
    album.id = c.id;
    album.contentTypes = c.types;
    CYVWLBTreeItem item("Album");
    item.SetAlbumRecord(album);
    EXPECT_TRUE(item.IsAlbum()) << c.what;
    EXPECT_EQ(item.GetKind(), c.kind) << c.what;
    EXPECT_EQ(item.GetIconKind(), c.icon) << c.what;
  }
  CYVWLBTreeItem folder("Folder");
  wlb::TWLBFolder record;
  record.id = 3;
  folder.SetFolderRecord(record);
  EXPECT_FALSE(folder.IsAlbum());
  EXPECT_EQ(folder.GetId(), 3);
  EXPECT_EQ(folder.GetIconKind(), 37);
}

// Media moved into another album: a mixed album takes any selection, an
// album of one kind only a selection of that one kind; an album of id 0
// takes none.
TEST(WLBTreeItem, MovedMediaGoOnlyWhereTheirKindIsTaken) {
  auto album = [](int32_t id, std::array<int32_t, 10> types) {
    wlb::TWLBAlbumRecord record;
    record.id = id;
    record.contentTypes = types;
    CYVWLBTreeItem item("Album");
    item.SetAlbumRecord(record);
    return item;
  };
  const CYVWLBTreeItem mixed = album(7, {1, 3, 2}), photo = album(8, {1}), audio = album(9, {3}),
                       video = album(10, {2}), zero = album(0, {1});
  const struct Case {
    const char* what;
    std::vector<int32_t> types;
    bool mixed, photo, audio, video;
  } cases[] = {
      {"photos", {1, 1}, true, true, false, false},
      {"a photo and a song", {1, 2}, true, false, false, false},
      {"videos of two types", {4, 6}, true, false, false, true},
      {"a song", {2}, true, false, true, false},
      {"a disc image", {5}, true, false, false, false},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(mixed.TakesMovedMedia(c.types), c.mixed) << c.what;
    EXPECT_EQ(photo.TakesMovedMedia(c.types), c.photo) << c.what;
    EXPECT_EQ(audio.TakesMovedMedia(c.types), c.audio) << c.what;
    EXPECT_EQ(video.TakesMovedMedia(c.types), c.video) << c.what;
    EXPECT_FALSE(zero.TakesMovedMedia(c.types)) << c.what;
  }
  EXPECT_FALSE(CYVWLBTreeItem("Folder").TakesMovedMedia({1})) << "a folder holds no media";
}

TEST(WLBMediaItem, IconExtensionByType) {
  const std::pair<int32_t, const char*> cases[] = {{1, ".jpg"}, {2, ".mp3"}, {4, ".wmv"}, {5, ".iso"},
                                                   {3, ".dat"}, {6, ".dat"}, {0, ".dat"}};
  for (const auto& [type, extension] : cases) {
    wlb::TWLBMedia media;
    media.type = type;
    CYVWLBMediaItem item("m");
    item.SetMediaRecord(media);
    EXPECT_STREQ(item.GetIconExtension(), extension) << type;
  }
}

TEST(WLBManagerTexts, SizesAndDetails) {
  const std::pair<uint64_t, const char*> sizes[] = {
      {0, "0.00 Bytes"},          {1000, "1000.00 Bytes"},      {1024, "1024.00 Bytes"},
      {1536, "1.50 kBytes"},      {5000000, "4.76 MBytes"},     {uint64_t{5} << 30, "5.00 GBytes"},
      {~uint64_t{0}, "15.99 EBytes"},
  };
  for (const auto& [bytes, text] : sizes) EXPECT_EQ(FormatSize(bytes), text) << bytes;

  wlb::TWLBMedia photo;
  photo.type = 1;
  photo.fileSize = 1536;
  photo.width = 640;
  photo.height = 480;
  EXPECT_EQ(MediaDetailsText(&photo), "File size: 1.50 kBytes, Resolution: 640 x 480");
  wlb::TWLBMedia song;
  song.type = 2;
  song.bitRate = 128000;
  EXPECT_EQ(MediaDetailsText(&song), "File size: 0.00 Bytes, Bitrate: 128000");
  wlb::TWLBMedia disc;
  disc.type = 5;
  EXPECT_EQ(MediaDetailsText(&disc), "No element selected");
  EXPECT_EQ(MediaDetailsText(nullptr), "No element selected");
}

TEST(WLBPreviewCache, NamesAndPrivateFolders) {
  EXPECT_EQ(CWLBPreviewCache::PreviewName(1, 0x1B, 0xABCDEF), "Th000000010000001B00ABCDEF.JPG");
  EXPECT_EQ(CWLBPreviewCache::PreviewName(-1, 2, 3), "ThFFFFFFFF0000000200000003.JPG");

  lumira::test::TempDir dir;
  CWLBPreviewCache cache(dir.file("online"));
  const std::string folder = cache.LocalAlbumFolder("ann@example.org", "Trips/2024", "..");
  ASSERT_FALSE(folder.empty());
  EXPECT_EQ(folder, dir.file("online") + "/ann_example.org/Trips_2024/_/");
  struct stat status{};
  ASSERT_EQ(::stat(folder.c_str(), &status), 0);
  EXPECT_EQ(status.st_mode & 0777, 0700u);
  cache.DeleteAll();
  EXPECT_FALSE(std::filesystem::exists(dir.file("online")));
}

// The program's exit takes the previews of the user's online photos along,
// and the user's other cached files stay.
TEST(WLBPreviewCache, TheProgramsExitRemovesThePreviews) {
  lumira::test::TempDir dir;
  lumira::test::ScopedEnv cache("XDG_CACHE_HOME", dir.file("cache"));
  const std::string preview =
      CWLBPreviewCache().LocalAlbumFolder("ann", "Holidays", "Rome") + CWLBPreviewCache::PreviewName(2, 21, 211);
  ASSERT_EQ(preview.rfind(dir.file("cache/lumira/online/"), 0), 0u) << preview;
  dir.write("cache/lumira/online/ann/Holidays/Rome/" + CWLBPreviewCache::PreviewName(2, 21, 211), "jpeg");
  dir.write("cache/lumira/thumbnails.db", "kept");
  RegisterOnlineServices(false);
  EXPECT_FALSE(std::filesystem::exists(dir.file("cache/lumira/online")));
  EXPECT_TRUE(std::filesystem::exists(dir.file("cache/lumira/thumbnails.db")));
}

TEST(WLBLocalFiles, RegistryKnowsPendingAndPresentFiles) {
  lumira::test::TempDir dir;
  const std::string present = dir.write("a/Th.JPG", "x");
  CWLBLocalFiles files;
  files.RegisterLocalFile(1, 2, 3, "");                         // awaited
  files.RegisterLocalFile(1, 2, 4, present);                    // present
  files.RegisterLocalFile(1, 2, 5, dir.file("a/missing.JPG"));  // gone
  EXPECT_TRUE(files.IsLocalFileKnown(1, 2, 3));
  EXPECT_TRUE(files.IsLocalFileKnown(1, 2, 4));
  EXPECT_FALSE(files.IsLocalFileKnown(1, 2, 5));
  EXPECT_FALSE(files.IsLocalFileKnown(9, 2, 3));

  files.PreviewArrived(1, 2, 3, present);
  EXPECT_EQ(files.GetLocalFile(1, 2, 3, false), present);
  files.RegisterLocalFile(1, 2, 6, "");
  files.DropPending();
  EXPECT_FALSE(files.IsLocalFileKnown(1, 2, 6));
  EXPECT_EQ(files.Count(), 3u);

  files.MoveFolder(dir.file("a/"), dir.file("b/"));
  EXPECT_EQ(files.GetLocalFile(1, 2, 4, false), "");  // moved on disk it is not
  std::filesystem::rename(dir.file("a"), dir.file("b"));
  EXPECT_EQ(files.GetLocalFile(1, 2, 4, true), dir.file("b/Th.JPG"));
  EXPECT_EQ(files.Count(), 2u);
}

}  // namespace

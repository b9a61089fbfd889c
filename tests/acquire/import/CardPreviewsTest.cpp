// The local file that shows a device's photo: a card's photo is shown where
// it lies; a camera's photo is copied once into the temporary folder, the
// copy used again and deleted with the previews; sounds and phones' files
// have none.
#include "acquire/import/CardPreviews.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "plugins/RVWIA/CRVWIA.h"
#include "platform/files/SpecialFolders.h"
#include "platform/files/PathConversion.h"
#include "tests/support/ScopedEnv.h"
#include "tests/support/TempDir.h"

namespace fs = std::filesystem;

namespace {

std::vector<platform::GphotoPort> CardPreviewsNoPorts() { return {}; }

size_t CardPreviewsFilesIn(const fs::path& folder) {
  return static_cast<size_t>(std::distance(fs::directory_iterator(folder), fs::directory_iterator()));
}

}  // namespace

TEST(CardPreviews, ACamerasPhotoIsCopiedOnceAndTheCopyGoesWithThePreviews) {
  lumira::test::TempDir dir;
  fs::create_directories(dir.path() / "card/DCIM/100TEST");
  fs::create_directories(dir.path() / "temp");
  lumira::test::ScopedEnv temp("TMPDIR", (dir.path() / "temp").string());
  const std::string photo(4000, 'p');
  dir.write("card/DCIM/100TEST/IMG_0001.jpg", photo);
  dir.write("card/DCIM/100TEST/MVI_0002.avi", std::string(100, 'v'));
  auto* module = new rvwia::CRVWIA(&CardPreviewsNoPorts);
  const CardListing camera = ListCameraFiles(module, "gphoto2:Directory Browse@disk:" + dir.file("card"));
  const CardListing card = ListCardFiles(platform::ToDrivePath(dir.file("card")));
  ASSERT_EQ(camera.files.size(), 2u);
  ASSERT_EQ(card.files.size(), 2u);
  CardFile phone = card.files[0];
  phone.onPortable = true;
  {
    CardPreviews previews(module);
    const std::string copy = previews.LocalCopy(camera.files[0]);
    ASSERT_FALSE(copy.empty());
    std::string local;
    ASSERT_TRUE(platform::ToLinuxPath(copy, local));
    const fs::path own = platform::PrivateTemporaryLinuxFolder();
    EXPECT_EQ(fs::path(local).parent_path(), own) << "the user's own temporary folder";
    EXPECT_EQ(fs::path(local).extension(), ".jpg");
    EXPECT_EQ(dir.read(local), photo);
    // Shown again, the same copy serves.
    EXPECT_EQ(previews.LocalCopy(camera.files[0]), copy);
    EXPECT_EQ(previews.CopyCount(), 1u);
    EXPECT_EQ(CardPreviewsFilesIn(own), 1u);

    EXPECT_EQ(previews.LocalCopy(card.files[0]), card.files[0].path) << "a card's photo is shown where it is";
    EXPECT_EQ(previews.LocalCopy(camera.files[1]), "") << "a video";
    EXPECT_EQ(previews.LocalCopy(card.files[1]), "") << "a video";
    EXPECT_EQ(previews.LocalCopy(phone), "") << "a phone's photo";
    EXPECT_EQ(CardPreviews(nullptr).LocalCopy(camera.files[0]), "") << "no camera";
  }
  EXPECT_EQ(CardPreviewsFilesIn(platform::PrivateTemporaryLinuxFolder()), 0u);
  // A link deletes only a whole file's path it holds.
  dir.write("temp/keep.jpg", "k");
  { CLBPreviewCacheLink pattern("/DCIM/x.jpg", platform::ToDrivePath(dir.file("temp/*.jpg")).c_str()); }
  { CLBPreviewCacheLink folder("/DCIM/x.jpg", platform::ToDrivePath(dir.file("temp")).c_str()); }
  EXPECT_TRUE(fs::exists(dir.path() / "temp/keep.jpg"));
  module->Release();
}

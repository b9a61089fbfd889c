// The pictures the import page's list draws for a device's files: a card
// photo whose own thumbnail is too small for the row is decoded from the
// photo itself, a camera's photo shows the camera's preview, and files
// without a picture get none. Each file's pixel size is read from the
// card's file or asked of the camera.
#include "acquire/import/CardThumbnails.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "plugins/RVWIA/CRVWIA.h"
#include "imaging/bitmap/CThumbnailImaging.h"
#include "platform/base/DibTypes.h"
#include "platform/files/PathConversion.h"
#include "tests/support/Prerequisite.h"
#include "tests/support/RunProgram.h"
#include "tests/support/TempDir.h"
#include "thumbs/thumbnail/CThumbnail.h"

namespace {

std::vector<platform::GphotoPort> CardThumbnailsNoPorts() { return {}; }

// The colour at the middle of a picture, as blue, green, red.
struct CardThumbnailsColour {
  int blue, green, red;
};

CardThumbnailsColour MiddleOf(const CThumbnail& picture) {
  const BITMAPINFOHEADER* header = picture.GetHeader();
  const int stride = (header->biWidth * 3 + 3) & ~3;
  const BYTE* bits = reinterpret_cast<const BYTE*>(header) + header->biSize;
  const BYTE* pixel = bits + (header->biHeight / 2) * stride + (header->biWidth / 2) * 3;
  return {pixel[0], pixel[1], pixel[2]};
}

TEST(CardThumbnails, CardsShowThePhotoAndCamerasTheirPreview) {
  LUMIRA_REQUIRE_TOOL(lumira::test::HaveProgram("convert"), "convert");
  LUMIRA_REQUIRE_TOOL(lumira::test::HaveProgram("exiftool"), "exiftool");
  RegisterThumbnailImagingService();
  lumira::test::TempDir dir;
  std::filesystem::create_directories(dir.path() / "card/DCIM/100TEST");
  // A red photo carrying a small blue thumbnail, and a sound.
  const std::string photo = dir.file("card/DCIM/100TEST/IMG_0001.jpg");
  lumira::test::RunProgram({"convert", "-size", "64x48", "xc:blue", dir.file("thumb.jpg")});
  lumira::test::RunProgram({"convert", "-size", "320x240", "xc:red", photo});
  lumira::test::RunProgram({"exiftool", "-q", "-overwrite_original", "-ThumbnailImage<=" + dir.file("thumb.jpg"), photo});
  dir.write("card/DCIM/100TEST/IMG_0001.wav", std::string(1000, 'w'));

  auto* module = new rvwia::CRVWIA(&CardThumbnailsNoPorts);
  const CardListing card = ListCardFiles(platform::ToDrivePath(dir.file("card")));
  const CardListing camera = ListCameraFiles(module, "gphoto2:Directory Browse@disk:" + dir.file("card"));
  ASSERT_EQ(card.files.size(), 2u);
  // The camera's sound goes with its photo.
  ASSERT_EQ(camera.files.size(), 1u);
  ASSERT_TRUE(camera.files[0].sound);
  CardFile phone = card.files[0];
  phone.onPortable = true;

  const struct Case {
    const char* what;
    const CardFile& file;
    bool onCamera;
    bool picture;
    bool red;
  } cases[] = {
      {"a card's photo", card.files[0], false, true, true},
      {"a camera's photo", camera.files[0], true, true, false},
      {"a card's sound", card.files[1], false, false, false},
      {"a camera's sound", *camera.files[0].sound, true, false, false},
      {"a phone's photo", phone, false, false, false},
  };
  CardThumbnails thumbnails;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    thumbnails.SetCamera(c.onCamera ? module : nullptr);
    CThumbnail* picture = thumbnails.Picture(c.file);
    ASSERT_EQ(picture != nullptr, c.picture);
    int width = 0, height = 0;
    EXPECT_EQ(thumbnails.PixelSize(c.file, width, height), c.picture);
    if (!picture) continue;
    EXPECT_EQ(width, 320);
    EXPECT_EQ(height, 240);
    EXPECT_LE(std::max(picture->GetWidth(), picture->GetHeight()), CardThumbnails::kEdge);
    const CardThumbnailsColour middle = MiddleOf(*picture);
    EXPECT_EQ(middle.red > 200, c.red) << middle.red;
    EXPECT_EQ(middle.blue > 200, !c.red) << middle.blue;
    // Asked again, the kept picture answers.
    EXPECT_EQ(thumbnails.Picture(c.file), picture);
  }
  thumbnails.SetCamera(nullptr);
  module->Release();
}

}  // namespace

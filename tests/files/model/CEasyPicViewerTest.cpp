#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

#include "files/model/CEasyPicViewer.h"
#include "platform/files/PathConversion.h"
#include "platform/imaging/ImageCodecs.h"
#include "tests/support/TempDir.h"

namespace {

std::vector<uint8_t> Jpeg(int width, int height) {
  const int stride = (width * 3 + 3) & ~3;
  std::vector<uint8_t> bits(static_cast<size_t>(stride) * height, 0x80);
  std::vector<uint8_t> out;
  EXPECT_TRUE(lumira::imaging::EncodeJpegMemory(bits.data(), width, height, true, 80, out));
  return out;
}

std::vector<uint8_t> Png(int width, int height) {
  std::vector<uint8_t> bits(static_cast<size_t>(width) * 4 * height, 0x40);
  std::vector<uint8_t> out;
  EXPECT_TRUE(lumira::imaging::EncodePngMemory(bits.data(), width, height, true, false, out));
  return out;
}

// encoding, MIME text, picture type, description (with its terminator), image.
std::vector<BYTE> Body(BYTE encoding, const std::string& mime, const std::string& description,
                       const std::vector<uint8_t>& image) {
  std::vector<BYTE> body{encoding};
  body.insert(body.end(), mime.begin(), mime.end());
  body.push_back(0);
  body.push_back(3);
  body.insert(body.end(), description.begin(), description.end());
  body.insert(body.end(), image.begin(), image.end());
  return body;
}

TEST(CEasyPicViewer, ReadsTheFormsOthersWrote) {
  const std::vector<uint8_t> jpeg = Jpeg(40, 20);
  std::vector<uint8_t> padded = jpeg;
  padded.resize(jpeg.size() + 13, 0);
  const std::string utf16Description("a\0b\0\0\0", 6);
  const struct {
    const char* what;
    std::vector<BYTE> body;
    int kind;  // CEasyPicViewer::KindNone: refused
  } cases[] = {
      {"standard JPEG", Body(0, "image/jpeg", std::string("cover\0", 6), jpeg), CEasyPicViewer::KindJpg},
      {"empty MIME type means JPEG", Body(0, "", std::string(1, '\0'), jpeg), CEasyPicViewer::KindJpg},
      {"image/jpg of earlier writers", Body(0, "image/JPG", std::string(1, '\0'), jpeg), CEasyPicViewer::KindJpg},
      {"body padded with zeros", Body(0, "image/jpg", std::string(1, '\0'), padded), CEasyPicViewer::KindJpg},
      {"UTF-16 description", Body(1, "image/jpeg", utf16Description, jpeg), CEasyPicViewer::KindJpg},
      {"PNG", Body(0, "image/png", std::string(1, '\0'), Png(8, 8)), CEasyPicViewer::KindPng},
      {"not an image type", Body(0, "text/plain", std::string(1, '\0'), jpeg), CEasyPicViewer::KindNone},
      {"unknown image type", Body(0, "image/tiff", std::string(1, '\0'), jpeg), CEasyPicViewer::KindNone},
      {"garbage instead of a picture", Body(0, "image/jpeg", std::string(1, '\0'), std::vector<uint8_t>(64, 7)),
       CEasyPicViewer::KindNone},
      {"description never ends", Body(0, "image/jpeg", "endless", {}), CEasyPicViewer::KindNone},
      {"MIME type never ends", std::vector<BYTE>{0, 'i', 'm', 'a', 'g', 'e'}, CEasyPicViewer::KindNone},
  };
  for (const auto& c : cases) {
    CEasyPicViewer holder;
    const BYTE has = holder.ParseFrame("APIC", c.body.data(), c.body.size());
    EXPECT_EQ(has != 0, c.kind != CEasyPicViewer::KindNone) << c.what;
    EXPECT_EQ(holder.GetKind(), c.kind) << c.what;
    if (has) {
      EXPECT_EQ(holder.GetPictureType(), 3) << c.what;
      ASSERT_NE(holder.GetPixels(), nullptr) << c.what;
      if (c.kind == CEasyPicViewer::KindJpg) {
        EXPECT_EQ(holder.GetPixels()->width, 40) << c.what;
        EXPECT_EQ(holder.GetImageBytes(), std::vector<BYTE>(jpeg.begin(), jpeg.end())) << c.what << ": padding dropped";
      }
    } else {
      EXPECT_EQ(holder.GetPixels(), nullptr) << c.what;
      EXPECT_TRUE(holder.GetImageBytes().empty()) << c.what;
    }
  }
}

TEST(CEasyPicViewer, WritesTheExactLengthAndTheStandardType) {
  const std::vector<uint8_t> jpeg = Jpeg(30, 30);
  std::vector<uint8_t> padded = jpeg;
  padded.resize(jpeg.size() + 11, 0);
  const std::vector<BYTE> old = Body(0, "image/jpg", std::string(1, '\0'), padded);
  CEasyPicViewer holder;
  ASSERT_TRUE(holder.ParseFrame("APIC", old.data(), old.size()));
  size_t size = 0;
  const BYTE* frame = holder.BuildFrame(&size);
  ASSERT_NE(frame, nullptr);
  const std::vector<BYTE> expected = Body(0, "image/jpeg", std::string(1, '\0'), jpeg);
  EXPECT_EQ(std::vector<BYTE>(frame, frame + size), expected);

  const std::vector<uint8_t> png = Png(5, 4);
  const std::vector<BYTE> pngBody = Body(0, "image/png", std::string(1, '\0'), png);
  ASSERT_TRUE(holder.ParseFrame("APIC", pngBody.data(), pngBody.size()));
  frame = holder.BuildFrame(&size);
  ASSERT_NE(frame, nullptr);
  EXPECT_EQ(std::vector<BYTE>(frame, frame + size), pngBody);

  holder.Clear();
  EXPECT_EQ(holder.BuildFrame(&size), nullptr) << "nothing to write without a picture";
}

TEST(CEasyPicViewer, LoadsAFileByItsContentAndMarksTheChange) {
  lumira::test::TempDir dir;
  const std::vector<uint8_t> png = Png(16, 8);
  // A PNG under a name that says JPEG is written as what it is.
  const std::string path = platform::ToDrivePath(dir.write("cover.jpg", std::string(png.begin(), png.end())));
  CEasyPicViewer holder;
  ASSERT_TRUE(holder.LoadFromFile(path.c_str()));
  EXPECT_TRUE(holder.IsChanged());
  EXPECT_EQ(holder.GetKind(), CEasyPicViewer::KindPng);
  EXPECT_EQ(std::string(CEasyPicViewer::MimeTypeOfKind(holder.GetKind())), "image/png");

  CEasyPicViewer copy = holder;
  EXPECT_EQ(copy.GetPixels(), holder.GetPixels()) << "copies share the decoded picture";
  EXPECT_TRUE(copy.IsChanged());

  const std::string broken = platform::ToDrivePath(dir.write("broken.png", "not a picture"));
  EXPECT_FALSE(holder.LoadFromFile(broken.c_str()));
  EXPECT_TRUE(holder.IsChanged()) << "a failed load still counts as the user's change";
  EXPECT_FALSE(holder.LoadFromFile(platform::ToDrivePath(dir.file("missing.jpg")).c_str()));
}

TEST(CEasyPicViewer, FitsThePictureIntoABox) {
  const struct {
    int width, height;  // picture
    int boxWidth, boxHeight, fitWidth, fitHeight;
  } cases[] = {
      {400, 100, 200, 200, 200, 50},
      {100, 400, 200, 200, 50, 200},
      {100, 100, 200, 100, 100, 100},
  };
  for (const auto& c : cases) {
    const std::vector<uint8_t> png = Png(c.width, c.height);
    const std::vector<BYTE> body = Body(0, "image/png", std::string(1, '\0'), png);
    CEasyPicViewer holder;
    ASSERT_TRUE(holder.ParseFrame("APIC", body.data(), body.size()));
    int width = c.boxWidth, height = c.boxHeight;
    holder.FitSize(width, height);
    EXPECT_EQ(width, c.fitWidth) << c.width << "x" << c.height;
    EXPECT_EQ(height, c.fitHeight) << c.width << "x" << c.height;
  }
}

}  // namespace

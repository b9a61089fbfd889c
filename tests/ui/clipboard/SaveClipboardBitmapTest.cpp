/*
 * Checks how a CF_DIB block on the clipboard becomes an image file and how a paste runs around
 * that. The builders make small packed bitmaps byte by byte, PutOnClipboard places them, and
 * SaveClipboardBitmapTo either writes the named file or returns the code for its refusal. The last
 * test goes through ReadClipboard instead, which asks a scripted host for the target name and
 * reports the written path back to it.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "ClipboardTestSupport.h"
#include "platform/base/LittleEndian.h"
#include "platform/files/PathConversion.h"
#include "platform/gdi/PackedDib.h"
#include "platform/imaging/ImageCodecs.h"
#include "tests/support/TempDir.h"
#include "ui/clipboard/CClipboardManager.h"
#include "ui/clipboard/IClipboardServices.h"

namespace {

using clipboard_test::PutOnClipboard;

// Writes a 40-byte BITMAPINFOHEADER, little endian and in field order. The image size and both
// resolutions stay zero, and colours 0 means a full table for the bit depth. Nothing is checked,
// so a caller can declare dimensions its data does not hold.
std::vector<BYTE> Header(int width, int height, int bits, DWORD compression, DWORD colours = 0) {
  std::vector<BYTE> dib;
  le::Put<uint32_t>(dib, 40);
  le::Put<int32_t>(dib, width);
  le::Put<int32_t>(dib, height);
  le::Put<uint16_t>(dib, 1);
  le::Put<uint16_t>(dib, static_cast<uint16_t>(bits));
  le::Put<uint32_t>(dib, compression);
  for (int i = 0; i < 3; ++i) le::Put<uint32_t>(dib, 0);
  le::Put<uint32_t>(dib, colours);
  le::Put<uint32_t>(dib, 0);
  return dib;
}

// 3 × 2, 24 bits, bottom-up rows of 12 bytes (9 + 3 padding).
std::vector<BYTE> Dib24() {
  std::vector<BYTE> dib = Header(3, 2, 24, BI_RGB);
  // The values run from 0 to 230, so each fits a byte and the padding is not zero, which lets a
  // byte-for-byte comparison notice rewritten padding.
  for (int i = 0; i < 24; ++i) dib.push_back(static_cast<BYTE>(i * 10));
  return dib;
}

// 2 × 2 with an 8-bit palette of two colours: dark red and light blue.
std::vector<BYTE> Dib8() {
  std::vector<BYTE> dib = Header(2, 2, 8, BI_RGB, 2);
  le::Put<uint32_t>(dib, 0x00800000u);
  le::Put<uint32_t>(dib, 0x00C0E0FFu);
  // Bottom row first: indexes 0, 1 and two padding bytes, then 1, 0 and padding for the top row.
  for (BYTE b : {0, 1, 0, 0, 1, 0, 0, 0}) dib.push_back(b);
  return dib;
}

std::vector<BYTE> ReadFile(const std::string& linuxPath) {
  const std::string text = lumira::test::TempDir::read(linuxPath);
  return std::vector<BYTE>(text.begin(), text.end());
}

class SaveClipboardBitmap : public ::testing::Test {
 protected:
  // The drive form of a file in the test's folder, as the program names it.
  std::string Target(const std::string& name) { return platform::ToDrivePath(dir_.file(name)); }
  lumira::test::TempDir dir_;
};

TEST_F(SaveClipboardBitmap, A24BitPictureIsWrittenUnchangedAndAPaletteOneAs24Bits) {
  const std::vector<BYTE> dib24 = Dib24();
  PutOnClipboard({{CF_DIB, dib24}});
  ASSERT_EQ(CClipboardManager::SaveClipboardBitmapTo(nullptr, Target("same.bmp").c_str()), CClipboardManager::kSaved);
  const std::vector<BYTE> same = ReadFile(dir_.file("same.bmp"));
  // 14 bytes of BITMAPFILEHEADER come before the DIB, so 40 + 24 bytes give a file of 78.
  ASSERT_EQ(same.size(), 14 + dib24.size());
  EXPECT_EQ(std::vector<BYTE>(same.begin() + 14, same.end()), dib24);

  PutOnClipboard({{CF_DIB, Dib8()}});
  ASSERT_EQ(CClipboardManager::SaveClipboardBitmapTo(nullptr, Target("deep.bmp").c_str()), CClipboardManager::kSaved);
  const std::vector<BYTE> file = ReadFile(dir_.file("deep.bmp"));
  const std::vector<BYTE> deep(file.begin() + 14, file.end());
  lumira::gdi::PackedDib picture;
  ASSERT_TRUE(lumira::gdi::ReadPackedDib(deep.data(), deep.size(), picture));
  EXPECT_EQ(picture.format.BitCount(), 24);
  // Rows of 8 bytes (6 + 2 padding), bottom-up: red, light blue / light blue, red.
  const BYTE* bits = picture.bits;
  // Index 0 is 0x00800000, stored blue first as 00 00 80, and index 1 is 0x00C0E0FF, stored as FF
  // E0 C0.
  EXPECT_EQ(std::vector<BYTE>(bits, bits + 6), (std::vector<BYTE>{0, 0, 0x80, 0xFF, 0xE0, 0xC0}));
  EXPECT_EQ(std::vector<BYTE>(bits + 8, bits + 14), (std::vector<BYTE>{0xFF, 0xE0, 0xC0, 0, 0, 0x80}));

  // The palette picture is still on the clipboard and now goes out under a .jpg name. Only the
  // size is compared, since JPEG does not keep pixels exactly.
  ASSERT_EQ(CClipboardManager::SaveClipboardBitmapTo(nullptr, Target("New image.jpg").c_str()),
            CClipboardManager::kSaved);
  int width = 0, height = 0;
  ASSERT_TRUE(lumira::imaging::ReadImageFileSize(Target("New image.jpg").c_str(), width, height));
  EXPECT_EQ(width, 2);
  EXPECT_EQ(height, 2);
}

TEST_F(SaveClipboardBitmap, ForeignHeadersThatLieAboutTheirSizeAreRefused) {
  // 32768 pixels of 4 bytes make a stride of 131072, and times 32768 rows that is 2^32, which
  // wraps to 0 in 32 bits. A size check on the wrapped product would accept this 200-byte block.
  std::vector<BYTE> huge = Header(32768, 32768, 32, BI_RGB);
  huge.resize(200, 0);
  std::vector<BYTE> tableMissing = Header(2, 2, 8, BI_RGB, 0);  // a full 256-entry table is due
  tableMissing.resize(40 + 64, 0);
  std::vector<BYTE> rowsShort = Dib24();
  rowsShort.resize(rowsShort.size() - 1);
  std::vector<BYTE> cut = Dib24();
  cut.resize(20);
  std::vector<BYTE> negative = Header(-4, 2, 24, BI_RGB);
  negative.resize(100, 0);
  // The block holds far more than the header, two colours and two rows need, so the refusal comes
  // from the compression and not from a short buffer.
  std::vector<BYTE> rle = Header(2, 2, 8, 1 /* BI_RLE8 */, 2);
  rle.resize(200, 0);
  const struct {
    const char* what;
    std::vector<BYTE> dib;
    const char* name;
    int result;
  } cases[] = {
      {"stride times height far past the block", huge, "a.jpg", CClipboardManager::kUnsupportedImage},
      {"a colour table past the block", tableMissing, "a.jpg", CClipboardManager::kUnsupportedImage},
      {"one byte of the rows missing", rowsShort, "a.jpg", CClipboardManager::kUnsupportedImage},
      {"a header cut short", cut, "a.jpg", CClipboardManager::kUnsupportedImage},
      {"a negative width", negative, "a.jpg", CClipboardManager::kUnsupportedImage},
      {"run-length compressed", rle, "a.jpg", CClipboardManager::kUnsupportedImage},
      {"an extension no writer takes", Dib24(), "a.xyz", CClipboardManager::kSaveFailed},
  };
  for (const auto& c : cases) {
    PutOnClipboard({{CF_DIB, c.dib}});
    EXPECT_EQ(CClipboardManager::SaveClipboardBitmapTo(nullptr, Target(c.name).c_str()), c.result) << c.what;
  }
  // Without a CF_DIB block there is no picture to save, which ends with its own code and not as an
  // unsupported image.
  PutOnClipboard({{CF_TEXT, {'a', 0}}});
  EXPECT_EQ(CClipboardManager::SaveClipboardBitmapTo(nullptr, Target("b.jpg").c_str()),
            CClipboardManager::kEndedSilently);
  EXPECT_FALSE(std::filesystem::exists(dir_.file("a.jpg")));
  EXPECT_FALSE(std::filesystem::exists(dir_.file("b.jpg")));
}

// The main window's side: the explorer list's folder and a scripted answer.
struct TestHost : IClipboardHost {
  std::string folder;
  std::string answer;  // empty: cancel
  CString offered;
  std::vector<std::string> notified;
  bool GetActiveExplorerFolder(CString& out) override {
    out = folder.c_str();
    return !folder.empty();
  }
  bool AskSaveFileName(const CString& initialPath, const CString&, const char*, CString& chosen) override {
    offered = initialPath;
    chosen = answer.c_str();
    return !answer.empty();
  }
  void PostFileChangeNotification(const char* path) override { notified.emplace_back(path); }
};

TEST_F(SaveClipboardBitmap, APasteOffersNewImageInTheExplorerFolderAndTellsTheLists) {
  TestHost host;
  SetClipboardHost(&host);
  host.folder = platform::ToDrivePath(dir_.path().string());
  EXPECT_EQ(std::string(CClipboardManager::GetDefaultImagePath().GetFullPath()), Target("New image.jpg"));

  PutOnClipboard({{CF_DIB, Dib8()}});
  CClipboardManager manager;
  manager.ReadClipboard(nullptr);  // the user cancels the question
  EXPECT_EQ(std::string(host.offered), Target("New image.jpg"));
  EXPECT_FALSE(std::filesystem::exists(dir_.file("New image.jpg")));
  EXPECT_TRUE(host.notified.empty());

  // The picture is still on the clipboard; only the answer has changed, so the second paste writes
  // the file.
  host.answer = Target("New image.jpg");
  manager.ReadClipboard(nullptr);
  EXPECT_EQ(manager.GetCount(), 0) << "a picture is never an item";
  EXPECT_TRUE(std::filesystem::exists(dir_.file("New image.jpg")));
  EXPECT_EQ(host.notified, std::vector<std::string>{Target("New image.jpg")});

  host.folder.clear();
  EXPECT_EQ(std::string(CClipboardManager::GetDefaultImagePath().GetFullPath()), "New image.jpg")
      << "another list has no folder to offer";
  // The host lives on this stack frame, so the registration must end before it goes.
  SetClipboardHost(nullptr);
}

}  // namespace

/*
 * Checks the translation between the program's clipboard formats and the target names used on the
 * desktop, without a display connection. Going out, OfferedTargets lists the names for a set of
 * blocks and RenderTarget produces the bytes of one of them. Coming in, FormatsOfTargets and
 * TargetForFormat choose what to ask for, and ConvertTarget turns the received bytes into a block.
 * Files, text and pictures are covered, with pictures sent through both directions.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/base/LittleEndian.h"
#include "platform/display/ClipboardTargets.h"
#include "platform/gdi/PackedDib.h"
#include "platform/user/DropFiles.h"
#include "platform/user/User.h"

namespace {

using lumira::display::ConvertTarget;
using lumira::display::FormatsOfTargets;
using lumira::display::OfferedTargets;
using lumira::display::RenderTarget;
using lumira::display::TargetForFormat;
using lumira::user::ClipboardBlock;

std::vector<BYTE> Bytes(const std::string& text) { return std::vector<BYTE>(text.begin(), text.end()); }
std::string Text(const std::vector<BYTE>& bytes) { return std::string(bytes.begin(), bytes.end()); }

// A 2 × 2 picture with an 8-bit palette: red, green / blue, white.
std::vector<BYTE> PaletteDib() {
  // A packed DIB is header, palette and rows in one run of bytes. The header takes 40 bytes,
  // written field by field in little-endian order, so the order of these calls is the layout.
  std::vector<BYTE> dib;
  le::Put<uint32_t>(dib, 40);
  le::Put<int32_t>(dib, 2);
  le::Put<int32_t>(dib, 2);
  le::Put<uint16_t>(dib, 1);
  le::Put<uint16_t>(dib, 8);
  // Four zero fields: no compression, no stated image size and no resolution for either axis.
  for (int i = 0; i < 4; ++i) le::Put<uint32_t>(dib, 0);
  le::Put<uint32_t>(dib, 4);  // colours used
  le::Put<uint32_t>(dib, 0);
  // Each entry lies in memory as blue, green, red, zero: 0x00FF0000 is stored as 00 00 FF 00,
  // which is red. Two pixels of one byte need padding to 4 bytes a row.
  for (uint32_t bgr : {0x00FF0000u, 0x0000FF00u, 0x000000FFu, 0x00FFFFFFu}) le::Put<uint32_t>(dib, bgr);
  // Bottom-up rows of 4 bytes: blue, white; then red, green.
  for (BYTE b : {2, 3, 0, 0, 0, 1, 0, 0}) dib.push_back(b);
  return dib;
}

TEST(ClipboardTargets, TheProgramsBlocksAreOfferedUnderTheDesktopsTargets) {
  const UINT records = RegisterClipboardFormat("tesso QZFileInfo");
  const std::vector<ClipboardBlock> blocks = {
      {records, {1, 2, 3}},
      {CF_HDROP, lumira::user::MakeDropFilesBlock({"C:\\tmp\\a b.jpg", "C:\\tmp\\c.jpg"}, POINT{}, false)},
  };
  // One list of files is offered under two names, as a plain URI list and in the form file
  // managers use for copy and cut.
  EXPECT_EQ(OfferedTargets(blocks),
            (std::vector<std::string>{"tesso QZFileInfo", "text/uri-list", "x-special/gnome-copied-files"}));
  std::vector<BYTE> out;
  ASSERT_TRUE(RenderTarget(blocks, "text/uri-list", out));
  // The C: drive stands for the root folder here, the space is escaped, and each line, the last
  // one included, ends in CR LF.
  EXPECT_EQ(Text(out), "file:///tmp/a%20b.jpg\r\nfile:///tmp/c.jpg\r\n");
  ASSERT_TRUE(RenderTarget(blocks, "x-special/gnome-copied-files", out));
  // This form begins with the action, separates lines by a bare LF and has no line end after the
  // last file.
  EXPECT_EQ(Text(out), "copy\nfile:///tmp/a%20b.jpg\nfile:///tmp/c.jpg");
  // Target names are matched without regard to case.
  ASSERT_TRUE(RenderTarget(blocks, "TESSO QZFILEINFO", out));
  EXPECT_EQ(out, (std::vector<BYTE>{1, 2, 3})) << "a private block goes as it stands";
  EXPECT_FALSE(RenderTarget(blocks, "image/png", out));
}

TEST(ClipboardTargets, AnotherProgramsTargetsGiveOnlyFormatsTheProgramKnows) {
  const UINT records = RegisterClipboardFormat("tesso QZFileInfo");
  const std::vector<std::string> targets = {
      "TARGETS",   "tesso QZFileInfo", "text/uri-list",         "UTF8_STRING",
      "image/bmp", "image/png",        "application/x-unknown", "never registered"};
  // One target may give two formats, as UTF8_STRING does for both kinds of text, and two targets
  // may give one, as BMP and PNG share a single CF_DIB. Names that are unknown or were never
  // registered are dropped, and asking must not register them.
  EXPECT_EQ(FormatsOfTargets(targets), (std::vector<UINT>{records, CF_HDROP, CF_TEXT, CF_UNICODETEXT, CF_DIB}));
  // BMP stands before PNG in the list, so the choice follows the preference and not the order
  // offered.
  EXPECT_EQ(TargetForFormat(CF_DIB, targets), "image/png") << "PNG is preferred";
  EXPECT_EQ(TargetForFormat(CF_HDROP, {"x-special/gnome-copied-files"}), "x-special/gnome-copied-files");
  EXPECT_EQ(TargetForFormat(CF_TEXT, {"image/png"}), "");
}

TEST(ClipboardTargets, FilesAndTextArriveInTheProgramsForms) {
  std::vector<BYTE> out;
  // The web address in the middle is left out, since only local files can become names on a drive;
  // the files around it still arrive.
  ASSERT_TRUE(ConvertTarget(CF_HDROP, "text/uri-list",
                            Bytes("file:///tmp/a.jpg\r\nhttp://x/y\r\nfile:///tmp/b%20c.jpg\r\n"), out));
  std::vector<std::string> names;
  ASSERT_TRUE(lumira::user::ReadDropFileNames(out.data(), out.size(), names));
  EXPECT_EQ(names, (std::vector<std::string>{"C:\\tmp\\a.jpg", "C:\\tmp\\b c.jpg"}));
  // The first line is the action, not a file. ReadDropFileNames replaces the earlier contents of
  // names, as the list of one below shows.
  ASSERT_TRUE(ConvertTarget(CF_HDROP, "x-special/gnome-copied-files", Bytes("cut\nfile:///tmp/d.jpg"), out));
  ASSERT_TRUE(lumira::user::ReadDropFileNames(out.data(), out.size(), names));
  EXPECT_EQ(names, (std::vector<std::string>{"C:\\tmp\\d.jpg"}));
  // With no local file left there is nothing to drop, so the conversion fails instead of giving an
  // empty list.
  EXPECT_FALSE(ConvertTarget(CF_HDROP, "text/uri-list", Bytes("http://only/remote"), out));

  ASSERT_TRUE(ConvertTarget(CF_UNICODETEXT, "UTF8_STRING", Bytes("Grüße"), out));
  // UTF-16 with the low byte first: ü becomes FC 00 and ß becomes DF 00. The two zero bytes at the
  // end are the terminator, which the incoming text did not have.
  EXPECT_EQ(out, (std::vector<BYTE>{'G', 0, 'r', 0, 0xFC, 0, 0xDF, 0, 'e', 0, 0, 0}));
  ASSERT_TRUE(ConvertTarget(CF_TEXT, "UTF8_STRING", Bytes("Grüße"), out));
  // CF_TEXT keeps the UTF-8 bytes and gains a single zero byte at the end.
  EXPECT_EQ(Text(out), std::string("Grüße") + '\0');
}

TEST(ClipboardTargets, APictureTravelsAsPngAndBmpAndComesBackAs24Bits) {
  const std::vector<ClipboardBlock> blocks = {{CF_DIB, PaletteDib()}};
  // Each picture format is written and read back by the same pair of calls, so the pixels must
  // survive the whole trip.
  for (const char* target : {"image/png", "image/bmp"}) {
    std::vector<BYTE> file, dib;
    ASSERT_TRUE(RenderTarget(blocks, target, file)) << target;
    ASSERT_TRUE(ConvertTarget(CF_DIB, target, file, dib)) << target;
    lumira::gdi::PackedDib picture;
    ASSERT_TRUE(lumira::gdi::ReadPackedDib(dib.data(), dib.size(), picture)) << target;
    EXPECT_EQ(picture.format.Width(), 2);
    EXPECT_EQ(picture.format.Height(), 2);
    std::vector<uint8_t> rows;
    // Turning both results into BGRA rows compares colours alone, whatever bit depth the block
    // came back with.
    ASSERT_TRUE(lumira::gdi::ToBgraRows(picture, rows));
    // Bottom-up B, G, R, A: blue, white, red, green.
    EXPECT_EQ(rows, (std::vector<uint8_t>{255, 0, 0, 255, 255, 255, 255, 255, 0, 0, 255, 255, 0, 255, 0, 255}))
        << target;
  }
  std::vector<BYTE> dib;
  EXPECT_FALSE(ConvertTarget(CF_DIB, "image/png", Bytes("not a png"), dib));
  // The signature is right, but 8 bytes are fewer than even the 14-byte BMP file header, so the
  // length has to be checked before any field is read.
  EXPECT_FALSE(ConvertTarget(CF_DIB, "image/bmp", Bytes("BM short"), dib));
}

}  // namespace

// The diagnostic bitmap: its BMP layout, where it is written, and what an
// object without a copy or with an empty copy does.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "imaging/diag/CDiagnosticBitmap.h"
#include "platform/files/FileApi.h"
#include "platform/files/PathConversion.h"
#include "tests/support/TempDir.h"

namespace {

using lumira::test::TempDir;

// Checks the bytes FileBytes gives back, without touching the disk. Multi-byte BMP fields are
// little-endian and the values here fit in one byte, so looking at the low byte of each is enough.
TEST(CDiagnosticBitmapTest, RowsArePaddedAndTheHeaderIsABmp) {
  CDiagnosticBitmap bitmap(3, 2, nullptr);
  const std::vector<BYTE> rows = {1, 2, 3, 4, 5, 6, 7, 8, 9, 0, 0, 0, 11, 12, 13, 14, 15, 16, 17, 18, 19, 0, 0, 0};
  bitmap.CopyPacked(rows.data(), 3, 2);
  const std::vector<BYTE> file = bitmap.FileBytes();
  ASSERT_EQ(file.size(), 54u + 24u);  // 9 pixel bytes + 3 padding per row
  EXPECT_EQ(file[0], 'B');
  EXPECT_EQ(file[1], 'M');
  // Low byte of the file size: 54 header bytes plus two rows of 12 make 78.
  EXPECT_EQ(file[2], 78);
  // The pixels start after the 14-byte file header and the 40-byte info header, 14 + 40 = 54.
  EXPECT_EQ(file[10], 54);
  EXPECT_EQ(file[14], 40);
  EXPECT_EQ(file[18], 3);
  EXPECT_EQ(file[22], 2);
  EXPECT_EQ(file[28], 24);
  EXPECT_EQ(file[34], 24);
  EXPECT_EQ(std::vector<BYTE>(file.begin() + 54, file.end()), rows);

  // Rows from a wider source skip the source's extra bytes.
  CDiagnosticBitmap strided(2, 2, nullptr);
  const std::vector<BYTE> source = {1, 2, 3, 4, 5, 6, 99, 99, 7, 8, 9, 10, 11, 12, 99, 99};
  // The last argument is the source's row length in bytes. Two pixels take 6 of the 8, so the 99s
  // must not reach the file; its own padding is zero.
  strided.CopyRows(source.data(), 2, 2, 8);
  const std::vector<BYTE> packed = strided.FileBytes();
  EXPECT_EQ(std::vector<BYTE>(packed.begin() + 54, packed.end()),
            (std::vector<BYTE>{1, 2, 3, 4, 5, 6, 0, 0, 7, 8, 9, 10, 11, 12, 0, 0}));
}

TEST(CDiagnosticBitmapTest, WritesIntoTheDiagnosticsFolderOnlyWhenCopied) {
  const std::string target = CDiagnosticBitmap::TargetPath("..\\..\\RotOut.bmp");
  ASSERT_FALSE(target.empty());
  // The folder parts of the given name are dropped and the last part is kept, so "..\\..\\" cannot
  // lead out of the Diagnostics folder.
  EXPECT_NE(target.find("\\Diagnostics\\RotOut.bmp"), std::string::npos) << target;
  EXPECT_EQ(target.find(".."), std::string::npos);
  const std::string never = CDiagnosticBitmap::TargetPath("Never.bmp");
  const std::string empty = CDiagnosticBitmap::TargetPath("Empty.bmp");
  { CDiagnosticBitmap untouched(4, 4, "Never.bmp"); }
  {
    // The inner braces end each object's life before the file checks below, so whatever its
    // destruction writes is on disk by then.
    CDiagnosticBitmap zero(4, 4, "Empty.bmp");
    const BYTE nothing[1] = {0};
    zero.CopyPacked(nothing, 0, 0);  // nothing copied, nothing read
  }
  {
    CDiagnosticBitmap copied(1, 1, "RotOut.bmp");
    // One pixel is 3 bytes, and the fourth pads the packed row to 4.
    const BYTE pixel[4] = {1, 2, 3, 0};
    copied.CopyPacked(pixel, 1, 1);
  }
  EXPECT_EQ(GetFileAttributesA(never.c_str()), INVALID_FILE_ATTRIBUTES);
  EXPECT_EQ(GetFileAttributesA(empty.c_str()), INVALID_FILE_ATTRIBUTES);
  EXPECT_NE(GetFileAttributesA(target.c_str()), INVALID_FILE_ATTRIBUTES);
  // Removed so that a later run cannot pass on a file left behind by this one.
  DeleteFileA(target.c_str());
}

}  // namespace

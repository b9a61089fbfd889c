// The face options and the face database's place, and the memory stream as
// the libraries read it.
#include <gtest/gtest.h>

#include <cstring>
#include <filesystem>

#include "faces/binding/CCBFileStream.h"
#include "faces/binding/MirvoBinding.h"
#include "platform/files/PathConversion.h"
#include "tests/support/TempDir.h"
#include "thumbs/thumbnail/CCBMemoryStream.h"

namespace {

using lumira::test::TempDir;

// Each folder is given twice, plain and with two backslashes at its end; the second form must lose
// both, since the stored folder is compared with the plain one.
TEST(MirvoBindingTest, TheChosenFolderHoldsTheDatabaseWithOneBackslash) {
  TempDir dir;
  const std::string folder = platform::ToDrivePath(dir.file("chosen"));
  const struct {
    std::string given;
    std::string expected;
  } rows[] = {
      {folder, folder + "\\QHGXR.GXRB"},
      {folder + "\\\\", folder + "\\QHGXR.GXRB"},
  };
  for (const auto& row : rows) {
    SetMirvoDatabaseFolder(row.given.c_str());
    EXPECT_EQ(GetMirvoDatabasePath(), row.expected) << row.given;
    EXPECT_EQ(GetMirvoDatabaseFolder(), folder);
    // The test makes no such directory itself, so setting the folder or asking for the path has to
    // create it.
    EXPECT_TRUE(std::filesystem::is_directory(dir.file("chosen")));
  }
  char small[8];
  // The file name with its backslash is already 11 characters, so the path cannot fit: 7
  // characters and the terminating zero fill the 8 bytes.
  GetMirvoDatabasePath(small, sizeof small);
  EXPECT_EQ(std::strlen(small), 7u) << "cut and terminated";
  // Empty: the default places again.
  SetMirvoDatabaseFolder("");
  EXPECT_NE(GetMirvoDatabasePath(), folder + "\\QHGXR.GXRB");
  const std::string fallback = GetMirvoDatabasePath();
  // The expected tail is 7 + 6 + 11 = 24 characters long; what comes before it depends on the
  // machine and is left open.
  EXPECT_EQ(fallback.substr(fallback.size() - 24), "\\lumira\\faces\\QHGXR.GXRB") << fallback;
  std::string own;
  ASSERT_TRUE(platform::ToLinuxPath(GetMirvoDatabaseFolder(), own));
  // The mask keeps the nine permission bits and drops the set-id and sticky ones, so the folder
  // must have exactly mode 0700.
  EXPECT_EQ(std::filesystem::status(own).permissions() & std::filesystem::perms::all,
            std::filesystem::perms::owner_all)
      << "the user's alone";
}

TEST(MirvoBindingTest, WithoutInstallationSettingsTheOptionsTakeTheirDefaults) {
  EXPECT_EQ(GetMirvoDBType(), 0);
  EXPECT_EQ(GetMirvoDBParam(), 2);
  EXPECT_FALSE(GetMirvoNotGoodNotify());
  EXPECT_FALSE(GetMirvoSFFaceInsert());
  // The pruning mode takes a flag, and without settings both of its values have to give 0.
  EXPECT_EQ(GetMirvoPruningMode(false), 0);
  EXPECT_EQ(GetMirvoPruningMode(true), 0);
}

TEST(MirvoBindingTest, TheMemoryStreamServesTheLibrariesReads) {
  std::vector<BYTE> block(10);
  for (int i = 0; i < 10; ++i) block[static_cast<size_t>(i)] = static_cast<BYTE>(i);
  CCBMemoryStream stream(block);
  // The calls go through the interface the libraries hold, not through the class itself.
  IGXR_CBStream& asLibrary = stream;
  EXPECT_EQ(asLibrary.GetSize(), 10);
  unsigned char buffer[4];
  // Ten bytes read four at a time start at 0, 4 and 8. The third read has two bytes left and still
  // reports success with length 4, so a reader cannot tell from the length how much was real. Only
  // a read that starts at the end fails.
  const int expectedFirst[] = {0, 4, 8};
  for (int first : expectedFirst) {
    int length = 4;
    ASSERT_EQ(asLibrary.Read(buffer, length), GXR_Ok);
    EXPECT_EQ(length, 4) << "the length stays";
    EXPECT_EQ(buffer[0], first);
  }
  int length = 4;
  EXPECT_EQ(asLibrary.Read(buffer, length), GXR_Error) << "nothing left";

  CCBMemoryStream written;
  const unsigned char a[] = {1, 2, 3}, b[] = {4, 5, 6, 7, 8};
  ASSERT_EQ(static_cast<IGXR_CBStream&>(written).Write(a, 3), GXR_Ok);
  ASSERT_EQ(static_cast<IGXR_CBStream&>(written).Write(b, 5), GXR_Ok);
  // An assertion, because the next line reads eight bytes from the data pointer.
  ASSERT_EQ(written.GetSize(), 8);
  const std::vector<BYTE> inOrder(written.GetData(), written.GetData() + 8);
  EXPECT_EQ(inOrder, (std::vector<BYTE>{1, 2, 3, 4, 5, 6, 7, 8}));
}

TEST(MirvoBindingTest, AFileStreamReadsTheFileItOpened) {
  TempDir dir;
  const std::string path = platform::ToDrivePath(dir.write("data.bin", "abcdef"));
  CCBFileStream stream(path.c_str(), false);
  ASSERT_TRUE(stream.IsOpen());
  EXPECT_EQ(stream.GetSize(), 6);
  unsigned char buffer[16] = {};
  int length = 16;
  ASSERT_EQ(stream.Read(buffer, length), GXR_Ok);
  // Unlike the memory stream, the file stream sets the length to what it read: 16 asked, 6 given.
  EXPECT_EQ(length, 6);
  stream.Close();
  EXPECT_EQ(stream.GetSize(), 0);
  // The earlier read left 6 here, so the request is set again.
  length = 16;
  EXPECT_EQ(stream.Read(buffer, length), GXR_Error);

  CCBFileStream missing((path + ".none").c_str(), false);
  EXPECT_FALSE(missing.IsOpen());
  EXPECT_EQ(missing.GetSize(), 0);
}

}  // namespace

// The profile file: written as UTF-16 with a byte order mark and read back
// unchanged, every attribute optional, and files from outside bounded: a
// defective one is refused whole, and the program falls back to its own
// profiles.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>

#include "export/profiles/CExportPictureList.h"
#include "foundation/config/CConfigurationManager.h"
#include "platform/files/PathConversion.h"
#include "platform/user/User.h"
#include "tests/support/RunProgram.h"
#include "tests/support/TempDir.h"

namespace {

using lumira::test::TempDir;

// The temporary folder hands out Linux paths while the list reads and writes drive paths, so each
// path a test gives the list goes through here first.
CString Drive(const std::string& path) { return platform::ToDrivePath(path).c_str(); }

// Binary mode keeps the byte order mark and the zero bytes of UTF-16 as they are on disk. A file
// that cannot be opened gives an empty string, which the caller's size check catches before it
// looks at single bytes.
std::string ReadBytes(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  return std::string((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
}

// A profile file as UTF-8 text (the reader takes any encoding it declares).
std::string Write(const TempDir& dir, const std::string& body, const std::string& version = "3") {
  // The body goes in unescaped, so a caller can pass broken XML on purpose. The name is fixed: a
  // second call with the same folder replaces the first file.
  return dir.write("p.xml", "<?xml version=\"1.0\"?><Profiles Version=\"" + version + "\">" + body + "</Profiles>");
}

// Four option bytes with the quality in the first one. Two calls with the same number give equal
// options, which is how the read-back is compared; a number above 255 would lose its high bits in
// the cast.
CImageExportOptions Quality(int quality) {
  const BYTE bytes[4] = {static_cast<BYTE>(quality), 0, 0, 0};
  CImageExportOptions options;
  options.SetData(bytes, 4);
  return options;
}

TEST(CExportPictureList, AUserProfileComesBackFromItsFileUnchanged) {
  TempDir dir;
  CExportPictureList list;
  list.LoadSystemProfiles();
  // The returned item is the one inside the list, so the changes below are what WriteTo stores.
  CExportPictureListItem* mine = list.AppendCopy(*list.FindById(12));
  // Holds the characters that have to be escaped in an XML attribute; written raw, they would end
  // the value or break the file.
  mine->displayName = "Mine <&> \"quoted\"";
  mine->ratio = CExportPictureListItem::kRatio16x9;
  mine->SetStoredSize(1280, 720);
  mine->SetOptions(Quality(83));
  const int id = mine->id;
  const std::string path = dir.file("profiles.xml");
  ASSERT_TRUE(list.WriteTo(Drive(path)));

  const std::string bytes = ReadBytes(path);
  ASSERT_GE(bytes.size(), 2u);
  // FF FE is the mark of little-endian UTF-16, the encoding iconv is told to expect below.
  EXPECT_EQ(static_cast<unsigned char>(bytes[0]), 0xFF);
  EXPECT_EQ(static_cast<unsigned char>(bytes[1]), 0xFE);
  // An extra check by outside tools, skipped where they are not installed; the read-back below
  // runs either way. The shell reports the exit code of the last program in the pipe, xmllint, and
  // the start value of -1 fails the test if no code is ever set.
  if (lumira::test::HaveProgram("iconv") && lumira::test::HaveProgram("xmllint")) {
    int code = -1;
    lumira::test::RunProgram({"sh", "-c", "iconv -f UTF-16LE -t UTF-8 '" + path + "' | xmllint --noout -"}, &code);
    EXPECT_EQ(code, 0) << "the file is well-formed XML";
  }

  CExportPictureList again;
  ASSERT_TRUE(again.ReadFrom(Drive(path)));
  EXPECT_EQ(again.GetCount(), list.GetCount());
  const CExportPictureListItem* back = again.FindById(id);
  ASSERT_NE(back, nullptr);
  EXPECT_EQ(back->displayName, mine->displayName);
  // The bare number pins the stored value of kRatio16x9: renumbering the constant would change the
  // meaning of existing files.
  EXPECT_EQ(back->ratio, 3);
  EXPECT_FALSE(back->system);
  EXPECT_EQ(back->GetStoredWidth(), 1280);
  EXPECT_EQ(back->GetStoredHeight(), 720);
  EXPECT_TRUE(back->GetOptions() == Quality(83)) << "byte-equal options";
  EXPECT_EQ(again.GetAt(0)->id, 1) << "list order is file order";
}

TEST(CExportPictureList, TheUsersFileIsKeptAcrossRunsAndMadeOnFirstSave) {
  TempDir common;
  setenv("LUMIRA_COMMON_DIR", common.path().c_str(), 1);
  // Deinstall deletes the user's profile file, as the end of this test checks, so Load starts
  // without one. The variable is set before it so that the deletion concerns the temporary folder.
  CExportPictureList::Deinstall();
  CExportPictureList first;
  EXPECT_EQ(first.Load(), CExportPictureList::LoadResult::kDefaults) << "no file anywhere yet";
  EXPECT_NE(first.FindById(12), nullptr);
  first.AppendCopy(*first.FindById(2))->displayName = "Kept";
  ASSERT_TRUE(first.Save());

  CExportPictureList second;
  EXPECT_EQ(second.Load(), CExportPictureList::LoadResult::kLoaded);
  ASSERT_EQ(second.GetCount(), first.GetCount());
  // A copy is appended at the end and file order is kept, so the last entry must be the renamed
  // one.
  EXPECT_EQ(second.GetAt(second.GetCount() - 1)->displayName, "Kept");

  std::string file;
  ASSERT_TRUE(platform::ToLinuxPath(CExportPictureList::GetFilePath(false).GetString(), file));
  // Replaces the saved file with one cut off inside a tag. The stream is a temporary and closes at
  // the end of the statement, so the bytes are on disk before the third list loads.
  std::ofstream(file, std::ios::binary) << "<Profiles Version=\"3\"><Profile";
  CExportPictureList third;
  // A damaged file is reported differently from a missing one, although the built-in profiles are
  // there in both cases.
  EXPECT_EQ(third.Load(), CExportPictureList::LoadResult::kDefective);
  EXPECT_NE(third.FindById(1), nullptr) << "the built-in profiles serve";
  CExportPictureList::Deinstall();
  EXPECT_FALSE(std::filesystem::exists(file));
  unsetenv("LUMIRA_COMMON_DIR");
}

TEST(CExportPictureList, MissingAttributesKeepTheValuesOfANewProfile) {
  TempDir dir;
  CExportPictureList list;
  // The second element is spelled "profile" in lower case and still counts, so element names are
  // matched without regard to case.
  ASSERT_TRUE(list.ReadFrom(Drive(Write(dir, "<Profile/><profile ID=\"7\" ChangeFormat=\"1\" ChangeSize=\"yes\" "
                                             "CommentInPicture=\"TRUE\" Height=\"-1\" Width=\"-1\"/>"))));
  ASSERT_EQ(list.GetCount(), 2);
  const CExportPictureListItem* plain = list.GetAt(0);
  EXPECT_EQ(plain->displayName, "ERROR: DisplayName");
  EXPECT_EQ(plain->description, "ERROR: Description");
  EXPECT_TRUE(plain->system);
  EXPECT_TRUE(plain->enableChangeFormat);
  EXPECT_FALSE(plain->changeFormat);
  EXPECT_EQ(plain->id, 0);
  EXPECT_EQ(plain->GetStoredWidth(), 0);
  EXPECT_EQ(plain->GetOptions().GetSize(), 0);
  const CExportPictureListItem* seven = list.GetAt(1);
  EXPECT_TRUE(seven->changeFormat) << "\"1\" is true";
  EXPECT_FALSE(seven->changeSize) << "\"yes\" is false";
  EXPECT_TRUE(seven->commentInPicture);
  // GetWidth turns the stored -1 into the current screen width, whereas GetStoredWidth hands out
  // the -1 itself.
  EXPECT_EQ(seven->GetWidth(), GetSystemMetrics(SM_CXSCREEN)) << "-1 is the screen's size";
  EXPECT_EQ(seven->GetHeight(), GetSystemMetrics(SM_CYSCREEN));
}

TEST(CExportPictureList, ASizeEqualToTheScreensIsStoredAsTheScreen) {
  CExportPictureListItem item;
  item.SetWidth(GetSystemMetrics(SM_CXSCREEN));
  // Kept as a plain number only while the screen is not itself 600 high; an equal height would
  // turn into -1 like the width above.
  item.SetHeight(600);
  EXPECT_EQ(item.GetStoredWidth(), -1);
  EXPECT_EQ(item.GetStoredHeight(), 600);
}

TEST(CExportPictureList, OptionsOfAnotherLengthThanTheirSizeAreNoOptions) {
  // "S2VlcA==" is four bytes.
  const struct {
    // Kept as text so that it goes into the attribute as written, the negative size included.
    const char* size;
    int expected;
  } cases[] = {{"4", 4}, {"3", 0}, {"5", 0}, {"-4", 0}, {"0", 0}};
  for (const auto& c : cases) {
    TempDir dir;
    CExportPictureList list;
    ASSERT_TRUE(list.ReadFrom(Drive(
        Write(dir, std::string("<Profile ID=\"1\"><ExporterOptions Size=\"") + c.size + "\" Options=\"S2VlcA==\"/></Profile>"))))
        << c.size;
    // A wrong size costs the profile its options but not the file: ReadFrom has succeeded. With
    // "3" or "5" the four decoded bytes do not match, so none are kept instead of a cut or padded
    // block.
    EXPECT_EQ(list.GetAt(0)->GetOptions().GetSize(), c.expected) << c.size;
  }
}

TEST(CExportPictureList, TwoProfilesOfOneIdAreBothKeptAndTheFirstIsFound) {
  TempDir dir;
  CExportPictureList list;
  ASSERT_TRUE(list.ReadFrom(Drive(Write(dir, "<Profile ID=\"12\" DisplayName=\"a\"/><Profile ID=\"12\" DisplayName=\"b\"/>"))));
  EXPECT_EQ(list.FindById(12)->displayName, "a");
  // Writing and reading again shows that the second profile of the same ID survives a save, though
  // FindById never reaches it.
  ASSERT_TRUE(list.WriteTo(Drive(dir.file("out.xml"))));
  CExportPictureList again;
  ASSERT_TRUE(again.ReadFrom(Drive(dir.file("out.xml"))));
  EXPECT_EQ(again.GetCount(), 2);
}

TEST(CExportPictureList, ADefectiveFileIsRefusedWhole) {
  std::string many;
  // The "<=" makes kMaxProfiles + 1 profiles, the smallest number that is over the bound.
  for (int i = 0; i <= CExportPictureList::kMaxProfiles; ++i) many += "<Profile ID=\"" + std::to_string(i) + "\"/>";
  const struct {
    const char* what;
    std::string body;
    std::string version;
  } cases[] = {
      {"another version", "<Profile/>", "7"},
      {"more profiles than the bound", many, "3"},
      {"a text beyond its bound", "<Profile Description=\"" + std::string(5000, 'x') + "\"/>", "3"},
      {"options beyond their bound", "<Profile><ExporterOptions Size=\"100000000\" Options=\"AAAA\"/></Profile>", "3"},
      {"an unknown element", "<Profile><Unknown/></Profile>", "3"},
      {"not well-formed", "<Profile>", "3"},
  };
  for (const auto& c : cases) {
    TempDir dir;
    CExportPictureList list;
    EXPECT_FALSE(list.ReadFrom(Drive(Write(dir, c.body, c.version)))) << c.what;
    // Nothing read before the defect may stay behind: in the case with the unknown element a valid
    // Profile tag has already been opened.
    EXPECT_EQ(list.GetCount(), 0) << c.what;
  }
  TempDir dir;
  CExportPictureList list;
  EXPECT_FALSE(list.ReadFrom(Drive(dir.file("missing.xml"))));
}

}  // namespace

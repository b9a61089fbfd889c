/*
 * Checks how a processor picks a root folder from a list of files and then rebuilds each file's
 * sub-folders below a target folder. The root comes from the constructor, from ComputeRoot or from
 * Init, and MakeTargetFolder and MakeRelative then work against it, so it has to be settled before
 * they are called. Most cases only compare path text; the last one creates real folders in a
 * temporary directory.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "app/folders/CSubDirProcessor.h"
#include "platform/files/PathConversion.h"
#include "tests/support/TempDir.h"

namespace {

namespace fs = std::filesystem;
using RvOSAL::RvPath;

CString Drive(const fs::path& path) { return platform::ToDrivePath(path.string()).c_str(); }

TEST(CSubDirProcessor, CommonFolderIsTheRootAndItsSubFoldersRepeatBelowTheTarget) {
  CSubDirProcessor processor;
  // The third path differs in case only, and it neither shortens the common folder nor changes the
  // spelling of the root.
  processor.ComputeRoot({"C:\\Pics\\M\\A\\one.jpg", "C:\\Pics\\M\\B\\two.jpg", "c:\\pics\\m\\A\\three.jpg"},
                        CSubDirProcessor::kModeCommonFolder);
  EXPECT_EQ(processor.GetRoot(), CString("C:\\Pics\\M\\"));

  const struct {
    const char* what;
    const char* file;
    const char* target;
  } rows[] = {
      {"first sub-folder", "C:\\Pics\\M\\A\\one.jpg", "D:\\T\\A\\"},
      {"second sub-folder", "C:\\Pics\\M\\B\\two.jpg", "D:\\T\\B\\"},
      {"outside the root keeps its folder without the drive", "E:\\Other\\x.jpg", "D:\\T\\Other\\"},
  };
  for (const auto& row : rows) {
    RvPath out;
    EXPECT_TRUE(processor.MakeTargetFolder(out, RvPath("D:\\T\\"), row.file, false)) << row.what;
    EXPECT_EQ(out.GetFullPath(), CString(row.target)) << row.what;
  }
}

TEST(CSubDirProcessor, RootsByMode) {
  const struct {
    const char* what;
    std::vector<CString> files;
    const char* listFolder;
    int mode;
    const char* root;
  } rows[] = {
      {"no common folder but the drive", {"C:\\A\\x.jpg", "C:\\B\\y.jpg"}, "", 3, "C:\\"},
      {"different drives share nothing", {"C:\\A\\x.jpg", "D:\\A\\y.jpg"}, "", 3, ""},
      {"one file gives its folder", {"C:\\A\\B\\x.jpg"}, "", 3, "C:\\A\\B\\"},
      {"similar names are not a folder", {"C:\\Ab\\x.jpg", "C:\\Abc\\y.jpg"}, "", 3, "C:\\"},
      {"list folder mode", {"C:\\A\\x.jpg"}, "C:\\Lists\\", 5, "C:\\Lists\\"},
      {"other modes use no root", {"C:\\A\\x.jpg"}, "C:\\Lists\\", 1, ""},
  };
  for (const auto& row : rows) {
    CSubDirProcessor processor;
    processor.Init(row.files, row.listFolder, row.mode);
    EXPECT_EQ(processor.GetRoot(), CString(row.root)) << row.what;
  }
  CSubDirProcessor preset(RvPath("C:\\Kept\\"));
  preset.ComputeRoot({"C:\\A\\x.jpg"}, 3);
  EXPECT_EQ(preset.GetRoot(), CString("C:\\Kept\\")) << "a root already set is kept";
}

TEST(CSubDirProcessor, MakeRelativeAndTheFolderOfTheFileWithoutRoot) {
  CSubDirProcessor processor(RvPath("C:\\M\\"));
  CString out;
  processor.MakeRelative("C:\\M\\A\\x.jpg", out, 3);
  EXPECT_EQ(out, CString("A\\x.jpg"));
  // Mode 1 ignores the root and keeps the whole path, with the drive turned into a plain folder
  // name by dropping its colon.
  processor.MakeRelative("C:\\M\\A\\x.jpg", out, 1);
  EXPECT_EQ(out, CString("C\\M\\A\\x.jpg"));

  CSubDirProcessor none;
  RvPath target;
  // With no root, only the folder directly holding the file is repeated: A is kept and M is not.
  none.MakeTargetFolder(target, RvPath("D:\\T\\"), "C:\\M\\A\\x.jpg", false);
  EXPECT_EQ(target.GetFullPath(), CString("D:\\T\\A\\"));
}

TEST(CSubDirProcessor, CreatesTheTargetFoldersWithTheirParents) {
  lumira::test::TempDir dir;
  CSubDirProcessor processor(RvPath("C:\\M\\"));
  RvPath out;
  // The last argument asks for the folders to be created. T does not exist yet either, so three
  // levels have to be made in one call.
  ASSERT_TRUE(processor.MakeTargetFolder(out, RvPath(Drive(dir.path()) + "\\T\\"), "C:\\M\\A\\B\\x.jpg", true));
  EXPECT_TRUE(fs::is_directory(dir.path() / "T" / "A" / "B")) << out.GetFullPath().GetString();
}

}  // namespace

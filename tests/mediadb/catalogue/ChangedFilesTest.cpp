/*
 * Checks CDBChangedFiles against pictures stored in a test catalogue and then touched on disk.
 * Search collects the records whose files differ from their rows, and Apply settles the difference
 * in one direction, from the files into the rows or from the rows into the files. Apply works on
 * the list that Search left, so Search has to run first.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "files/model/CFileInfo.h"
#include "foundation/ini/CRVIniFile.h"
#include "mediadb/catalogue/CDBChangedFiles.h"
#include "platform/files/PathConversion.h"
#include "tests/mediadb/support/MediaDbTestEnv.h"
#include "tests/mediadb/support/StoredPicture.h"
#include "tests/support/TempDir.h"

namespace {

namespace fs = std::filesystem;
using lumira::test::TempDir;
using mediadb::test::MediaDbTestEnv;
using mediadb::test::StorePicture;
using mediadb::test::Touch;
using rvdba::test::FakeDatabase;

std::vector<std::string> ChangedNames(const CDBChangedFiles& changed) {
  std::vector<std::string> names;
  for (const CFileInfo* record : changed.GetChanged()) {
    const std::string path = record->GetPath();
    // Without a backslash find_last_of gives npos, and npos + 1 is 0, so the whole path is kept.
    names.push_back(path.substr(path.find_last_of('\\') + 1));
  }
  return names;
}

TEST(ChangedFiles, OnlyChangedFilesOnFixedDisksAreListedAndTheFilesWin) {
  MediaDbTestEnv env;
  const std::string changedPicture = StorePicture(env, "mnt/disk", "D:", "changed.jpg");
  StorePicture(env, "mnt/disk", "D:", "same.jpg");
  const std::string onStick = StorePicture(env, "media/usb", "E:", "stick.jpg");
  Touch(changedPicture);
  // The stick's picture is changed as well, so its absence from the list comes from its drive and
  // not from an equal time.
  Touch(onStick);

  CDBChangedFiles changed;
  std::vector<int> positions;
  ASSERT_TRUE(changed.Search([&](int position) {
    positions.push_back(position);
    return true;
  }));
  EXPECT_EQ(ChangedNames(changed), (std::vector<std::string>{"changed.jpg"}));
  ASSERT_FALSE(positions.empty());
  EXPECT_LE(positions.back(), 1000);

  changed.Apply(CDBChangedFiles::FromFiles, nullptr);
  EXPECT_TRUE(changed.GetChanged().empty());
  // A fresh object reads the rows again; the emptied list of the first would prove nothing about
  // the database.
  CDBChangedFiles again;
  ASSERT_TRUE(again.Search(nullptr));
  EXPECT_TRUE(again.GetChanged().empty()) << "the rows now hold the files' times";
}

TEST(ChangedFiles, TheCatalogueCanWinInstead) {
  MediaDbTestEnv env;
  const std::string picture = StorePicture(env, "mnt/disk", "D:", "p.jpg");
  // The comment is set in the row alone, so finding it in the side file shows that Apply wrote
  // outwards.
  FakeDatabase::Execute("UPDATE T_Files SET C_Comment = 'from the catalogue'");
  Touch(picture);
  CDBChangedFiles changed;
  ASSERT_TRUE(changed.Search(nullptr));
  ASSERT_EQ(changed.GetChanged().size(), 1u);
  changed.Apply(CDBChangedFiles::IntoFiles, nullptr);
  CRVIniFile side;
  ASSERT_TRUE(side.CRVIniFileOpen("D:\\p.jpx"));
  EXPECT_STREQ(side.GetString("Description", "Comment"), "from the catalogue");
}

TEST(ChangedFiles, AStopEndsTheSearch) {
  MediaDbTestEnv env;
  for (const char* name : {"a.jpg", "b.jpg"}) Touch(StorePicture(env, "mnt/disk", "D:", name));
  CDBChangedFiles changed;
  EXPECT_FALSE(changed.Search([](int) { return false; }));
  // Two files are changed, but the callback refuses at its first call, which leaves room for one
  // record at most.
  EXPECT_LE(changed.GetChanged().size(), 1u);
}

}  // namespace

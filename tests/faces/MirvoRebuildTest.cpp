// The face database against the media database (real Firebird): the saved
// file is recorded there, a file of another day is made anew from the face
// regions of the person categories after the user agreed, and declining
// leaves everything as it was.
#include <gtest/gtest.h>

#include <filesystem>

#include "faces/binding/MirvoBinding.h"
#include "faces/store/MirvoDatabaseStore.h"
#include "faces/store/MirvoRebuild.h"
#include "libs/lentix/IGXRBitmap.h"
#include "libs/lentix/IGXRDatabase.h"
#include "platform/files/FileApi.h"
#include "platform/files/PathConversion.h"
#include "rvdba/category/CCategory.h"
#include "tests/faces/TestBitmap.h"
#include "tests/mediadb/support/MediaDbTestEnv.h"
#include "tests/support/TempDir.h"

namespace {

using lumira::test::TempDir;
namespace fs = std::filesystem;

void MoveWriteTimeBackADay(const std::string& path) {
  HANDLE file = CreateFile(path.c_str(), GENERIC_WRITE, FILE_SHARE_READ, nullptr, OPEN_EXISTING, 0, nullptr);
  ASSERT_NE(file, INVALID_HANDLE_VALUE);
  FILETIME time{};
  ASSERT_TRUE(GetFileTime(file, nullptr, nullptr, &time));
  ULONGLONG ticks = (static_cast<ULONGLONG>(time.dwHighDateTime) << 32 | time.dwLowDateTime) - 864000000000ULL * 2;
  time = FILETIME{static_cast<DWORD>(ticks), static_cast<DWORD>(ticks >> 32)};
  ASSERT_TRUE(SetFileTime(file, nullptr, nullptr, &time));
  CloseHandle(file);
}

class MirvoRebuildTest : public testing::Test {
 protected:
  void SetUp() override {
    SetMirvoDatabaseFolder(platform::ToDrivePath(dir.file("faces")).c_str());
    database = GetMirvoDatabasePath();
    fs::copy_file(std::string(FACES_PHOTOS) + "/astronaut.jpg", dir.file("astronaut.jpg"));
    photo = platform::ToDrivePath(dir.file("astronaut.jpg"));
    ASSERT_EQ(rvdba::CCategory::CreateCategory("Anna", nullptr, nullptr, &anna, 1), rvdba::RVDB_OK);
    // The face marked at (86, 31), 52 wide, of the 256 x 256 photo; y of
    // the region upwards.
    const rvdba::RVDBAssignROI face(86 / 256.0f, 1 - 31 / 256.0f, 138 / 256.0f, 1 - 83 / 256.0f, 0, 1);
    ASSERT_EQ(anna->AssignFile(photo.c_str(), &face), rvdba::RVDB_OK);
  }
  void TearDown() override {
    StopMirvoSaveThread();
    if (anna) anna->Release();
    SetMirvoDatabaseFolder(nullptr);
  }

  // A saved face database of two persons, as an earlier run left it.
  void SaveTwoPersons() {
    ASSERT_TRUE(BeginMirvoRebuild(false));
    TestBitmap bitmap;
    const int square[4] = {10, 10, 80, 80};
    ASSERT_EQ(AddFaceToMirvoRebuild(bitmap, square, 7), 0);
    ASSERT_EQ(AddFaceToMirvoRebuild(bitmap, square, 8), 0);
    ASSERT_TRUE(FinishMirvoRebuild());
    ASSERT_TRUE(WaitForMirvoSave(true));
    ASSERT_TRUE(DidLastMirvoSaveSucceed());
    StopMirvoSaveThread();
  }

  mediadb::test::MediaDbTestEnv env;
  TempDir dir;
  std::string database, photo;
  rvdba::IRVDBCategory* anna = nullptr;
};

TEST_F(MirvoRebuildTest, ASavedFileIsRecordedAndCurrent) {
  SaveTwoPersons();
  FILETIME recorded{};
  ASSERT_TRUE(GetRecordedFileTime(recorded, database));
  EXPECT_TRUE(IsMirvoDatabaseFileCurrent(database));
  MoveWriteTimeBackADay(database);
  EXPECT_FALSE(IsMirvoDatabaseFileCurrent(database));
}

TEST_F(MirvoRebuildTest, AFileOfAnotherDayIsMadeAnewFromTheFaceRegions) {
  SaveTwoPersons();
  const std::string before = TempDir::read(dir.file("faces/QHGXR.GXRB"));
  MoveWriteTimeBackADay(database);
  env.user.answers = {IDYES};
  IGXRDatabase* held = nullptr;
  int next = 0;
  ASSERT_EQ(OpenMirvoDatabase(&held, &next, false), 1);
  MirvoRef<IGXRDatabase> reference(held);
  ASSERT_EQ(env.user.asked.size(), 1u);
  EXPECT_NE(env.user.asked[0].find("damaged"), std::string::npos);
  EXPECT_EQ(held->GetSize(), 1) << "Anna alone, from her face region";
  EXPECT_EQ(TempDir::read(dir.file("faces/QHGXR.GXRB.gxrbk")), before) << "the old file kept as a backup";
  EXPECT_TRUE(fs::exists(dir.file("faces/QHGXR.GXRB.idx.gxrbk")));
  EXPECT_TRUE(IsMirvoDatabaseFileCurrent(database)) << "the new file is recorded";
}

TEST_F(MirvoRebuildTest, DecliningTheRebuildFailsTheOpenAndChangesNothing) {
  SaveTwoPersons();
  MoveWriteTimeBackADay(database);
  const std::string before = TempDir::read(dir.file("faces/QHGXR.GXRB"));
  env.user.answers = {IDNO};
  IGXRDatabase* held = nullptr;
  int next = 0;
  EXPECT_EQ(OpenMirvoDatabase(&held, &next, false), 0);
  EXPECT_EQ(held, nullptr);
  EXPECT_EQ(TempDir::read(dir.file("faces/QHGXR.GXRB")), before);
  EXPECT_FALSE(fs::exists(dir.file("faces/QHGXR.GXRB.gxrbk")));
}

// Without a face region nothing is rebuilt or saved, and a rebuild that
// added no face saves nothing.
TEST_F(MirvoRebuildTest, ARebuildWithoutFacesSavesNothing) {
  ASSERT_TRUE(BeginMirvoRebuild(true));
  EXPECT_FALSE(FinishMirvoRebuild());
  EXPECT_FALSE(fs::exists(dir.file("faces/QHGXR.GXRB")));
  TestBitmap bitmap;
  const int square[4] = {0, 0, 1, 1};
  EXPECT_EQ(AddFaceToMirvoRebuild(bitmap, square, 1), 5) << "no rebuild active";
}

}  // namespace

// The face database store with the real identification library: the file
// and its number file, their modes, the save thread's failures and retries,
// and saves killed half-way.
#include <gtest/gtest.h>
#include <sched.h>
#include <sys/mount.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <csignal>
#include <cstdlib>
#include <filesystem>
#include <random>

#include "faces/binding/MirvoBinding.h"
#include "faces/store/CMirvoFaceDataStore.h"
#include "faces/store/MirvoDatabaseStore.h"
#include "libs/lentix/IGXRDatabase.h"
#include "libs/lentix/IGXRManager.h"
#include "libs/lentix/IGXRXtr.h"
#include "platform/files/PathConversion.h"
#include "tests/faces/TestBitmap.h"
#include "tests/support/RunProgram.h"
#include "tests/support/TempDir.h"

namespace {

using lumira::test::TempDir;
namespace fs = std::filesystem;

unsigned ModeOf(const std::string& linuxPath) {
  struct stat s {};
  EXPECT_EQ(stat(linuxPath.c_str(), &s), 0) << linuxPath;
  return s.st_mode & 07777;
}

// A face container of the eigenface type, as the extractor makes it from a
// face picture.
MirvoRef<IGXRContainer> FaceOf(int seed) {
  IGXRManager* made = nullptr;
  GetFaceDetectorAndManager(nullptr, &made);
  MirvoRef<IGXRManager> manager(made);
  IGXRXtr* extractor = nullptr;
  EXPECT_EQ(manager->CreateExtractor(IGXRManager::GXR_T_EIGENFACE, extractor, nullptr, 0), GXR_Ok);
  MirvoRef<IGXRXtr> xtr(extractor);
  TestBitmap bitmap(seed);
  IGXRContainer* container = nullptr;
  EXPECT_EQ(xtr->ExtractByPosition(container, bitmap, nullptr, S_Position{0.2f, 0.2f, 0.8f, 0.8f}), GXR_Ok);
  return MirvoRef<IGXRContainer>(container);
}

class MirvoDatabaseStoreTest : public testing::Test {
 protected:
  void SetUp() override {
    folder = dir.file("faces/db");
    SetMirvoDatabaseFolder(platform::ToDrivePath(folder).c_str());
  }
  void TearDown() override {
    StopMirvoSaveThread();
    SetMirvoDatabaseFolder(nullptr);
  }
  std::string DatabaseFile() const { return folder + "/QHGXR.GXRB"; }

  // Opens, adds a face under `number` and saves with the next number.
  void AddFaceAndSave(int personId) {
    IGXRDatabase* database = nullptr;
    int next = 0;
    ASSERT_EQ(OpenMirvoDatabase(&database, &next, false), 1);
    MirvoRef<IGXRDatabase> held(database);
    LockMirvoDatabase();
    ASSERT_EQ(database->AddFeature(FaceOf(personId).get(), static_cast<unsigned>(next), personId), GXR_Ok);
    MarkMirvoDatabaseChanged(next + 1);
    UnlockMirvoDatabase();
    ASSERT_TRUE(RequestMirvoSave(nullptr, nullptr, -1, true));
    ASSERT_TRUE(WaitForMirvoSave(true));
  }

  TempDir dir;
  std::string folder;
};

TEST_F(MirvoDatabaseStoreTest, NoFileGivesAnEmptyDatabaseNumberedFromOne) {
  IGXRDatabase* database = nullptr;
  int next = 0;
  ASSERT_EQ(OpenMirvoDatabase(&database, &next, false), 1);
  MirvoRef<IGXRDatabase> held(database);
  EXPECT_EQ(database->GetSize(), 0);
  EXPECT_EQ(next, 1);
  EXPECT_EQ(ModeOf(folder), 0700u);
  // Unchanged: the request saves nothing and is done at once.
  EXPECT_TRUE(RequestMirvoSave(nullptr, nullptr, -1, false));
  EXPECT_TRUE(WaitForMirvoSave(false));
  EXPECT_FALSE(fs::exists(DatabaseFile()));
}

TEST_F(MirvoDatabaseStoreTest, TheNumberFileCarriesTheNextNumberIntoTheNextRun) {
  IGXRDatabase* database = nullptr;
  int next = 0;
  ASSERT_EQ(OpenMirvoDatabase(&database, &next, false), 1);
  MirvoRef<IGXRDatabase> held(database);
  LockMirvoDatabase();
  ASSERT_EQ(database->AddFeature(FaceOf(1).get(), 16, 7), GXR_Ok);
  MarkMirvoDatabaseChanged(17);
  UnlockMirvoDatabase();
  ASSERT_TRUE(RequestMirvoSave(nullptr, nullptr, -1, true));
  ASSERT_TRUE(WaitForMirvoSave(true));
  EXPECT_TRUE(DidLastMirvoSaveSucceed());
  EXPECT_EQ(TempDir::read(DatabaseFile() + ".idx"), "17");
  EXPECT_EQ(ModeOf(DatabaseFile()), 0600u);
  EXPECT_EQ(ModeOf(DatabaseFile() + ".idx"), 0600u);
  held.reset();

  // A new run: the store starts from the files.
  StopMirvoSaveThread();
  ASSERT_EQ(OpenMirvoDatabase(&database, &next, false), 1);
  held.reset(database);
  EXPECT_EQ(next, 18);
  EXPECT_EQ(database->GetSize(), 1);
}

// The child of the test below, a fresh process: the folder turns read-only
// in a mount namespace of its own (the super-user writes into any folder
// that is merely not writable) and writable again. Exit codes: 77 no
// namespace, 12 the read-only save succeeded, 13 it touched the files, 16
// the retry failed, 17 the retry wrote the wrong number.
TEST(MirvoReadOnlyChild, FailsThenSaves) {
  const char* given = std::getenv("LUMIRA_MIRVO_CHILD_FOLDER");
  if (!given) GTEST_SKIP() << "started by AFailedSaveKeepsTheChangesForTheNextSave";
  const std::string folder = given, file = folder + "/QHGXR.GXRB";
  if (unshare(CLONE_NEWNS) != 0 || mount("none", "/", nullptr, MS_REC | MS_PRIVATE, nullptr) != 0 ||
      mount(folder.c_str(), folder.c_str(), nullptr, MS_BIND, nullptr) != 0 ||
      mount(nullptr, folder.c_str(), nullptr, MS_BIND | MS_REMOUNT | MS_RDONLY, nullptr) != 0)
    _exit(77);
  SetMirvoDatabaseFolder(platform::ToDrivePath(folder).c_str());
  const std::string before = TempDir::read(file);
  IGXRDatabase* database = nullptr;
  int next = 0;
  if (OpenMirvoDatabase(&database, &next, false) != 1) _exit(10);
  LockMirvoDatabase();
  database->AddFeature(FaceOf(4).get(), static_cast<unsigned>(next), 4);
  MarkMirvoDatabaseChanged(next + 1);
  UnlockMirvoDatabase();
  if (!RequestMirvoSave(nullptr, nullptr, -1, true) || !WaitForMirvoSave(true)) _exit(11);
  if (DidLastMirvoSaveSucceed()) _exit(12);
  if (TempDir::read(file) != before || TempDir::read(file + ".idx") != "2") _exit(13);
  // Still changed: the next request saves, once the folder takes files.
  if (umount(folder.c_str()) != 0) _exit(14);
  if (!RequestMirvoSave(nullptr, nullptr, -1, true) || !WaitForMirvoSave(true)) _exit(15);
  if (!DidLastMirvoSaveSucceed()) _exit(16);
  if (TempDir::read(file + ".idx") != "4") _exit(17);
  _exit(0);
}

TEST_F(MirvoDatabaseStoreTest, AFailedSaveKeepsTheChangesForTheNextSave) {
  AddFaceAndSave(3);
  StopMirvoSaveThread();
  int exitCode = -1;
  setenv("LUMIRA_MIRVO_CHILD_FOLDER", folder.c_str(), 1);
  lumira::test::RunProgram({fs::read_symlink("/proc/self/exe").string(), "--gtest_filter=MirvoReadOnlyChild.*"},
                           &exitCode, true);
  unsetenv("LUMIRA_MIRVO_CHILD_FOLDER");
  if (exitCode == 77) GTEST_SKIP() << "no mount namespace can be made here";
  ASSERT_EQ(exitCode, 0) << "see the child's exit codes";
  IGXRDatabase* database = nullptr;
  int next = 0;
  ASSERT_EQ(OpenMirvoDatabase(&database, &next, false), 1);
  MirvoRef<IGXRDatabase> held(database);
  EXPECT_EQ(database->GetSize(), 2);
  EXPECT_EQ(next, 5);
}

TEST_F(MirvoDatabaseStoreTest, RemovingAPersonChangesTheHeldDatabase) {
  AddFaceAndSave(5);
  AddFaceAndSave(6);
  const int person = 5;
  ASSERT_TRUE(RemovePersonsFromMirvoDatabase(&person, 0, nullptr));
  ASSERT_TRUE(WaitForMirvoSave(true));
  IGXRDatabase* database = nullptr;
  int next = 0;
  ASSERT_EQ(OpenMirvoDatabase(&database, &next, false), 1);
  MirvoRef<IGXRDatabase> held(database);
  EXPECT_EQ(database->GetSize(), 1) << "the held database itself lost the person";
  EXPECT_EQ(TempDir::read(DatabaseFile() + ".idx"), "3") << "the number file stays";
  held.reset();
  StopMirvoSaveThread();
  ASSERT_EQ(OpenMirvoDatabase(&database, &next, false), 1);
  held.reset(database);
  EXPECT_EQ(database->GetSize(), 1) << "and the file";

  SetMirvoDialogOpen(true);
  EXPECT_FALSE(RemovePersonsFromMirvoDatabase(&person, 0, nullptr));
  SetMirvoDialogOpen(false);
}

// Deleting a person category reaches the store through the catalogue's
// interface; without face data nothing is written.
TEST_F(MirvoDatabaseStoreTest, ADeletedPersonLeavesTheFaceDataThroughTheCatalogue) {
  CMirvoFaceDataStore store;
  const int person = 5;
  EXPECT_FALSE(RemoveFaceDataPersons(&person, 1));
  EXPECT_FALSE(fs::exists(DatabaseFile())) << "no empty file made";
  AddFaceAndSave(5);
  AddFaceAndSave(6);
  ASSERT_TRUE(RemoveFaceDataPersons(&person, 1));
  ASSERT_TRUE(WaitForMirvoSave(true));
  StopMirvoSaveThread();
  IGXRDatabase* database = nullptr;
  int next = 0;
  ASSERT_EQ(OpenMirvoDatabase(&database, &next, false), 1);
  MirvoRef<IGXRDatabase> held(database);
  EXPECT_EQ(database->GetSize(), 1);
}

TEST_F(MirvoDatabaseStoreTest, AFileThatDoesNotLoadFailsTheOpen) {
  fs::create_directories(folder);
  dir.write("faces/db/QHGXR.GXRB", "not a face database");
  IGXRDatabase* database = nullptr;
  int next = 0;
  EXPECT_EQ(OpenMirvoDatabase(&database, &next, false), 0);
  EXPECT_EQ(database, nullptr);
  EXPECT_EQ(TempDir::read(DatabaseFile()), "not a face database");
}

// The child of the test below: saves over and over until it is killed.
TEST(MirvoSaveChild, SavesUntilKilled) {
  const char* folder = std::getenv("LUMIRA_MIRVO_CHILD_FOLDER");
  if (!folder) GTEST_SKIP() << "started by ASaveKilledAtAnyMomentLeavesALoadableDatabase";
  SetMirvoDatabaseFolder(platform::ToDrivePath(folder).c_str());
  IGXRDatabase* database = nullptr;
  int next = 0;
  ASSERT_EQ(OpenMirvoDatabase(&database, &next, false), 1);
  MirvoRef<IGXRContainer> face = FaceOf(2);
  for (int i = 0;; ++i) {
    LockMirvoDatabase();
    database->AddFeature(face.get(), static_cast<unsigned>(next + i), 100 + i);
    MarkMirvoDatabaseChanged(next + i + 1);
    UnlockMirvoDatabase();
    RequestMirvoSave(nullptr, nullptr, -1, false);
    WaitForMirvoSave(true);
  }
}

// A save killed at any moment leaves the old database or the new one, each
// loadable.
// Slow, about 30 s on two processors under the sanitizers: a hundred children are each let save for
// 150 to 300 ms before the kill; fewer leave moments of a save untried.
TEST_F(MirvoDatabaseStoreTest, ASaveKilledAtAnyMomentLeavesALoadableDatabase) {
  AddFaceAndSave(1);
  StopMirvoSaveThread();
  std::mt19937 random(17);
  const std::string self = fs::read_symlink("/proc/self/exe").string();
  // Set before the fork: between fork and exec only the exec runs.
  setenv("LUMIRA_MIRVO_CHILD_FOLDER", folder.c_str(), 1);
  for (int round = 0; round < 100; ++round) {
    const pid_t child = fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
      execl(self.c_str(), self.c_str(), "--gtest_filter=MirvoSaveChild.SavesUntilKilled", static_cast<char*>(nullptr));
      _exit(127);
    }
    // Past the child's start, into its saves.
    usleep(static_cast<useconds_t>(150000 + random() % 150000));
    kill(child, SIGKILL);
    int status = 0;
    waitpid(child, &status, 0);
    ASSERT_TRUE(WIFSIGNALED(status)) << "round " << round << " status " << status;
    IGXRDatabase* database = nullptr;
    int next = 0;
    ASSERT_EQ(OpenMirvoDatabase(&database, &next, false), 1) << "round " << round;
    EXPECT_GE(database->GetSize(), 1);
    database->Release();
    StopMirvoSaveThread();
  }
  unsetenv("LUMIRA_MIRVO_CHILD_FOLDER");
}

}  // namespace

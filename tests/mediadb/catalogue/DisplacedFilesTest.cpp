/*
 * Tests how CScanDisplacedDBFiles finds catalogue rows whose files are gone and pairs them with
 * files on the disk. Run compares the stored paths with D: and leaves a tree in which each file
 * has a state, such as Exists, Moved, Missing or Ambiguous. ApplyAll then carries the result into
 * the database, so it has to follow Run. Most tests store files, change the disk and look up
 * states in that tree; one scores hand-made files without a disk.
 */
#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <map>
#include <string>
#include <vector>

#include "files/model/CFileInfo.h"
#include "mediadb/catalogue/CScanDisplacedDBFiles.h"
#include "tests/mediadb/support/MediaDbTestEnv.h"

namespace {

namespace fs = std::filesystem;
using mediadb::test::MediaDbTestEnv;
using mediadb::test::Record;
using rvdba::test::FakeDatabase;
using File = CScanDisplacedDBFiles::CDBFile;
using Dir = CScanDisplacedDBFiles::CDBDir;

// Searches the fixed disk D: only, and keeps the progress it was told.
class DiskScan : public CScanDisplacedDBFiles {
 public:
  void OnProgress(int value, const char*) override { progress.push_back(value); }
  std::vector<int> progress;

 protected:
  void ScanDrives() override { AddScannedVolume("D:"); }
};

class DisplacedFiles : public ::testing::Test {
 protected:
  // Writes and stores D:\<relative> with its own size and time.
  void Store(const std::string& relative) {
    const fs::path file = env_.drives.Folder("mnt/disk/" + relative);
    fs::create_directories(file.parent_path());
    std::ofstream(file, std::ios::binary) << std::string(100 + 10 * stored_, 'x');
    // Together with the size this gives each file its own fingerprint: the third one stored has
    // 120 bytes and is 3 hours old, so a renamed file cannot be confused with its neighbours.
    fs::last_write_time(file, fs::file_time_type::clock::now() - std::chrono::hours(1 + stored_));
    ++stored_;
    Record record;
    std::string path = "D:\\" + relative;
    for (char& c : path)
      if (c == '/') c = '\\';
    env_.ReadFromDisk(path, record.get());
    ASSERT_TRUE(env_.handler.WriteFileInfo(record.get(), nullptr, FALSE, FALSE, nullptr)) << relative;
  }
  void Move(const std::string& from, const std::string& to) {
    // rename does not create folders, so the target's parent has to exist first. The move itself
    // keeps size and write time.
    fs::create_directories(fs::path(env_.drives.Folder("mnt/disk/" + to)).parent_path());
    fs::rename(env_.drives.Folder("mnt/disk/" + from), env_.drives.Folder("mnt/disk/" + to));
  }

  // The row's folder node and file, found in the scan's catalogue tree.
  static const Dir* FindDir(const DiskScan& scan, const std::string& path) {
    for (const auto& [volume, root] : scan.GetDatabaseRoots()) {
      const Dir* dir = root.get();
      size_t start = 1;
      while (dir && start < path.size()) {
        const size_t end = path.find('\\', start);
        const auto child = dir->children.find(path.substr(start, end - start));
        // An unknown folder makes dir null, which ends the walk on this volume and lets the next
        // one be tried.
        dir = child == dir->children.end() ? nullptr : child->second.get();
        start = end + 1;
      }
      if (dir) return dir;
    }
    return nullptr;
  }
  static int StateOf(const DiskScan& scan, const std::string& folder, const std::string& name,
                     std::string* candidate = nullptr) {
    const Dir* dir = FindDir(scan, folder);
    // -1 reports a row that is not in the tree, and candidate then keeps its old content.
    if (!dir || !dir->files.count(name)) return -1;
    // Stays null unless GetState names a match, in which case candidate receives its full path;
    // otherwise it becomes empty.
    File* best = nullptr;
    const int state = dir->files.at(name)->GetState(&best);
    if (candidate) *candidate = best ? best->GetFullPath() : "";
    return state;
  }

  MediaDbTestEnv env_;
  int stored_ = 0;
};

TEST_F(DisplacedFiles, ARenamedFileIsFoundAndAChangedExtensionIsNot) {
  Store("Pics/a.jpg");
  Store("Pics/b.jpg");
  Store("Pics/keep.jpg");
  Move("Pics/a.jpg", "Pics/renamed.jpg");
  // b.png still has the size and time of b.jpg, so the changed extension alone must keep it from
  // being accepted as a match.
  Move("Pics/b.jpg", "Pics/b.png");
  DiskScan scan;
  // Run returns 1 when it has found something to change and 0 when all rows have their files.
  ASSERT_EQ(scan.Run(), 1);
  std::string candidate;
  EXPECT_EQ(StateOf(scan, "\\Pics\\", "a.jpg", &candidate), File::Moved);
  EXPECT_EQ(candidate, "D:\\Pics\\renamed.jpg");
  EXPECT_EQ(StateOf(scan, "\\Pics\\", "b.jpg"), File::Missing);
  EXPECT_EQ(StateOf(scan, "\\Pics\\", "keep.jpg"), File::Exists);
  EXPECT_EQ(scan.GetMovedCount(), 1);
  EXPECT_EQ(scan.GetMissingCount(), 1);
  ASSERT_FALSE(scan.progress.empty());
  for (int value : scan.progress) EXPECT_LE(value, 1000);

  scan.ApplyAll();
  EXPECT_EQ(FakeDatabase::Scalar("SELECT COUNT(*) FROM T_Files F JOIN T_Filename N ON N.C_FilenameID = "
                                 "F.C_RefFilenameID WHERE N.C_Filename = 'renamed.jpg'"),
            1);
  EXPECT_EQ(FakeDatabase::Scalar("SELECT COUNT(*) FROM T_Files"), 2) << "the lost row is removed";
}

TEST_F(DisplacedFiles, AMovedFolderTakesItsFilesAlong) {
  for (int i = 0; i < 10; ++i) Store("Trip/f" + std::to_string(i) + ".jpg");
  Move("Trip", "Archive/Trip");
  // Three of the ten files also get new names inside the moved folder; the seven unchanged ones
  // still tie the old folder to its new place.
  for (int i = 0; i < 3; ++i)
    Move("Archive/Trip/f" + std::to_string(i) + ".jpg", "Archive/Trip/renamed" + std::to_string(i) + ".jpg");
  DiskScan scan;
  ASSERT_EQ(scan.Run(), 1);
  const Dir* trip = FindDir(scan, "\\Trip\\");
  ASSERT_TRUE(trip);
  EXPECT_EQ(trip->GetState(), Dir::Moved);
  ASSERT_TRUE(trip->target);
  EXPECT_EQ(trip->target->GetFullPath(), "D:\\Archive\\Trip\\");
  std::map<int, int> states;
  for (int i = 0; i < 10; ++i) ++states[StateOf(scan, "\\Trip\\", "f" + std::to_string(i) + ".jpg")];
  // Files that kept their names follow the folder, while the renamed ones need a match of their
  // own and count as Moved.
  EXPECT_EQ(states, (std::map<int, int>{{File::Moved, 3}, {File::MovedWithFolder, 7}}));

  scan.ApplyAll();
  // Both kinds must end up in the new folder, so all ten rows are expected there.
  EXPECT_EQ(FakeDatabase::Scalar("SELECT COUNT(*) FROM T_Files F JOIN T_Directory D ON D.C_DirectoryID = "
                                 "F.C_RefDirectoryID WHERE D.C_Directory = '\\Archive\\Trip\\'"),
            10);
}

TEST_F(DisplacedFiles, TwoEqualCopiesStayAmbiguous) {
  Store("Src/photo.jpg");
  const std::string original = env_.drives.Folder("mnt/disk/Src/photo.jpg");
  for (const char* folder : {"One", "Two"}) {
    const std::string copy = env_.drives.Folder(std::string("mnt/disk/") + folder + "/photo.jpg");
    fs::create_directories(fs::path(copy).parent_path());
    fs::copy_file(original, copy);
    // copy_file does not carry the write time over. With the original's time on both copies they
    // match equally well, and neither may be chosen.
    fs::last_write_time(copy, fs::last_write_time(original));
  }
  fs::remove(original);
  DiskScan scan;
  ASSERT_EQ(scan.Run(), 1);
  EXPECT_EQ(StateOf(scan, "\\Src\\", "photo.jpg"), File::Ambiguous);
  EXPECT_EQ(scan.GetAmbiguousCount(), 1);
}

// The search walks the disk as it is, not through links: a link to a
// parent folder would make it endless, and a link to the renamed file is a
// second name of the same file, which must not make the match ambiguous or
// become the row's new path.
TEST_F(DisplacedFiles, LinksNeitherLoopNorCountAsCopies) {
  Store("Pics/a.jpg");
  Move("Pics/a.jpg", "Pics/renamed.jpg");
  const std::string pics = env_.drives.Folder("mnt/disk/Pics");
  fs::create_directories(pics + "/sub");
  // The link's target is resolved from sub, so up leads back to Pics, and following it would give
  // sub/up/sub/up without end.
  fs::create_directory_symlink("..", pics + "/sub/up");
  fs::create_symlink("renamed.jpg", pics + "/alias.jpg");
  fs::create_symlink("renamed.jpg", pics + "/sub/alias2.jpg");
  DiskScan scan;
  ASSERT_EQ(scan.Run(), 1);
  std::string candidate;
  EXPECT_EQ(StateOf(scan, "\\Pics\\", "a.jpg", &candidate), File::Moved);
  EXPECT_EQ(candidate, "D:\\Pics\\renamed.jpg");
  EXPECT_EQ(scan.GetAmbiguousCount(), 0);
}

TEST(DisplacedFileScore, NameSizePlaceAndTimesAddUp) {
  auto volume = std::make_shared<CScanDisplacedDBFiles::CDBVolume>();
  volume->root = "D:";
  auto other = std::make_shared<CScanDisplacedDBFiles::CDBVolume>();
  other->root = "E:";
  Dir trip(volume, nullptr, "\\Photos\\Trip\\");
  Dir moved(volume, nullptr, "\\Archive\\Photos\\Trip\\");
  Dir elsewhere(other, nullptr, "\\Photos\\Trip\\");
  // The two times differ by a single 100-nanosecond unit, the smallest step a FILETIME can hold.
  const FILETIME early{1, 0}, late{2, 0};
  const auto make = [](Dir* dir, const char* name, int64_t size, FILETIME created, FILETIME written, bool onDisk) {
    File file;
    file.dir = dir;
    file.name = name;
    file.size = size;
    file.creation = created;
    file.lastWrite = written;
    // Only the disk side is marked as existing; the catalogue row keeps the state a new File
    // starts with.
    if (onDisk) file.SetState(File::Exists);
    return file;
  };
  const File row = make(&trip, "a.jpg", 10, early, early, false);
  const struct {
    const char* what;
    File disk;
    // The expected scores add up to 22, 33, 36, 25 and 0. An exact name brings 12 points and one
    // that differs in case 11, whereas a changed extension gives 0 although size, folder and times
    // agree.
    int score;
  } cases[] = {
      {"renamed in its folder", make(&trip, "b.jpg", 10, early, early, true), 7 + 2 + 1 + 6 + 5 + 1},
      {"same name, other case", make(&trip, "A.jpg", 10, early, early, true), 11 + 7 + 2 + 1 + 6 + 5 + 1},
      {"exact name, two folders up equal", make(&moved, "a.jpg", 10, early, early, true), 12 + 7 + 4 + 1 + 6 + 5 + 1},
      {"other volume, creation counts once", make(&elsewhere, "a.jpg", 10, early, late, true), 12 + 7 + 4 + 1 + 1},
      {"extension changed", make(&trip, "a.png", 10, early, early, true), 0},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(CScanDisplacedDBFiles::Score(row, c.disk), c.score) << c.what;
    // Swapping the arguments must not change the score, so callers need not care which side is the
    // row.
    EXPECT_EQ(CScanDisplacedDBFiles::Score(c.disk, row), c.score) << c.what << " (the other way round)";
  }
}

TEST_F(DisplacedFiles, NothingMissingMeansNothingToDo) {
  Store("Here/a.jpg");
  DiskScan scan;
  EXPECT_EQ(scan.Run(), 0);
}

}  // namespace

/*
 * Checks that a photo, its edit file and its kept original stay together when a batch of renames
 * or moves is cut off. A batch runs in a forked child that is killed midway; SettleAbandoned then
 * reads the journal left on disk and completes or undoes the open step, after which the journal
 * folder has to be empty. Other tests write the journal and the cut state by hand, fill a small
 * disk, or damage the record. Shelf builds the photos and judges the result, with texts that
 * differ by number so that a mix-up shows.
 */
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "browser/items/CMediaBrowserServices.h"
#include "files/model/KeptOriginalPath.h"
#include "files/ops/CMediaFileOperation.h"
#include "files/ops/EditFileJournal.h"
#include "platform/files/PathConversion.h"
#include "tests/files/support/FakeMachine.h"
#include "tests/support/SmallDisk.h"

namespace fs = std::filesystem;
using lumira::test::FakeMachine;

namespace {

// The kill points in the table below stay under this number, so that there is still work left when
// they are reached, and the names need no more than two digits.
constexpr int kPhotos = 60;

fs::path JournalFolder() {
  std::string folder;
  platform::ToLinuxPath(EditFileJournal::Folder(), folder);
  return folder;
}

// A missing file reads as an empty string, so comparing with a text that is not empty also fails
// when the file is gone.
std::string Read(const fs::path& path) {
  std::ifstream in(path, std::ios::binary);
  return std::string((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
}

void Write(const fs::path& path, const std::string& text) {
  fs::create_directories(path.parent_path());
  std::ofstream(path, std::ios::binary) << text;
}

std::string Photo(int n) { return "photo " + std::to_string(n); }
// The number makes the edits of two photos differ, so edits that ended up beside the wrong photo
// are found by their content.
std::string Edits(int n) { return "[Detail]\nValue=" + std::to_string(n) + "\n[Rotation]\nAngle=90\n"; }
std::string Name(const char* stem, int n) {
  char name[32];
  std::snprintf(name, sizeof name, "%s%02d", stem, n);
  return name;
}

// The kept original's place is derived from the photo's path, not from its content. A photo that
// changes its name therefore loses its original unless that file is moved to the place of the new
// name.
fs::path KeptOf(const fs::path& photo) {
  std::string linux;
  platform::ToLinuxPath(KeptOriginalPath(platform::ToDrivePath(photo.string())), linux);
  return linux;
}

// Which photos stand where, each with the edits it must carry (and, for
// `withOriginals`, the original kept of it).
struct Shelf {
  explicit Shelf(const fs::path& folder, bool withOriginals = false) : root(folder) {
    fs::create_directories(root / "album");
    for (int n = 0; n < kPhotos; ++n) {
      Write(root / "album" / (Name("img", n) + ".jpg"), Photo(n));
      Write(root / "album" / (Name("img", n) + ".jpx"), Edits(n));
      if (withOriginals) Write(KeptOf(root / "album" / (Name("img", n) + ".jpg")), "original " + std::to_string(n));
    }
  }
  // Every photo's kept original stands under the photo's name of now, none
  // under a name the photo left.
  void ExpectEveryOriginalWithItsPhoto(const std::vector<fs::path>& newNames, const std::string& what) const {
    for (int n = 0; n < kPhotos; ++n) {
      const fs::path old = root / "album" / (Name("img", n) + ".jpg");
      // A photo counts as moved when its old name is gone. A batch cut after 7 of 60 renames is
      // judged by the new names for those 7 and by the old names for the other 53.
      const bool moved = !fs::exists(old);
      const fs::path photo = moved ? newNames[static_cast<size_t>(n)] : old;
      EXPECT_EQ(Read(KeptOf(photo)), "original " + std::to_string(n)) << what << ": " << photo;
      if (moved) EXPECT_FALSE(fs::exists(KeptOf(old))) << what << ": " << old;
    }
  }
  std::string Drive(const fs::path& path) const { return platform::ToDrivePath(path.string()); }
  // Every photo stands once, under its old or new name, with its own edits
  // beside it, and no edit file stands alone.
  void ExpectEveryPhotoWithItsOwnEdits(const std::vector<fs::path>& newNames, const std::string& what) const {
    // Both folders are counted, so an edit file left behind or doubled shows even if each photo
    // has its own: 61 in place of 60 fails.
    int sideFiles = 0;
    for (const fs::path& folder : {root / "album", root / "moved"})
      if (fs::exists(folder))
        for (const auto& item : fs::directory_iterator(folder)) sideFiles += item.path().extension() == ".jpx";
    EXPECT_EQ(sideFiles, kPhotos) << what;
    for (int n = 0; n < kPhotos; ++n) {
      const fs::path old = root / "album" / (Name("img", n) + ".jpg");
      const fs::path photo = fs::exists(old) ? old : newNames[static_cast<size_t>(n)];
      ASSERT_TRUE(fs::exists(photo)) << what << ": photo " << n << " is gone";
      EXPECT_EQ(Read(photo), Photo(n)) << what;
      EXPECT_EQ(Read(fs::path(photo).replace_extension(".jpx")), Edits(n)) << what << ": " << photo;
    }
  }
  fs::path root;
};

// Waits until `count` photos stand under their new names (or the batch
// ended), then kills the batch's program; true when the kill came first.
bool KillAfter(pid_t child, const std::vector<fs::path>& newNames, int count) {
  // The limit of 20 seconds keeps a stuck batch from hanging the test; the child is then killed as
  // well and the checks still run.
  const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(20);
  for (;;) {
    int status = 0;
    // With WNOHANG the call returns at once, and it returns the child's id only when the child has
    // ended. The child is then already collected, so no signal may go to its id, which the system
    // could give to another process.
    if (waitpid(child, &status, WNOHANG) == child) return false;
    int arrived = 0;
    for (const fs::path& name : newNames) arrived += fs::exists(name);
    if (arrived >= count || std::chrono::steady_clock::now() > deadline) break;
  }
  kill(child, SIGKILL);
  int status = 0;
  // Waiting here makes sure that the child has gone before the files are judged. It may also have
  // finished between the last look and the signal, so the status decides whether the kill came
  // first.
  waitpid(child, &status, 0);
  return WIFSIGNALED(status) && WTERMSIG(status) == SIGKILL;
}

TEST(EditFileStep, AKilledBatchLeavesEveryPhotoWithItsOwnEdits) {
  FakeMachine machine;
  CMediaBrowserServices::Register();
  struct Try {
    bool move;      // into another folder, else renamed in place
    int killAfter;  // photos under their new names when the kill comes
  };
  // The points run from 1 to 59 of the 60 photos and cover both kinds. They are lower limits: by
  // the time the signal arrives the child may have moved more.
  const Try tries[] = {{false, 1}, {false, 7},  {false, 13}, {false, 30}, {false, 59}, {true, 1},
                       {true, 12}, {true, 29}, {true, 44},  {false, 3},  {true, 5},   {false, 51}};
  int killed = 0;
  int round = 0;
  for (const Try& attempt : tries) {
    // Every other try, the photos' kept originals must follow them too.
    const bool withOriginals = round % 2 == 1;
    // The round is raised here, after the line above has read it, so rounds 1, 3, 5 and so on have
    // originals. The number also gives each try a folder of its own, where nothing of an earlier
    // batch is in the way.
    const Shelf shelf(machine.dir.path() / ("try" + std::to_string(round++)), withOriginals);
    std::vector<fs::path> newNames;
    CMediaFileOperation operation;
    for (int n = 0; n < kPhotos; ++n) {
      const fs::path from = shelf.root / "album" / (Name("img", n) + ".jpg");
      const fs::path to = attempt.move ? shelf.root / "moved" / (Name("img", n) + ".jpg")
                                       : shelf.root / "album" / (Name("renamed", n) + ".jpg");
      newNames.push_back(to);
      const bool queued = attempt.move ? operation.AddMove(shelf.Drive(from).c_str(), shelf.Drive(to).c_str(), TRUE)
                                       : operation.AddRename(shelf.Drive(from).c_str(), shelf.Drive(to).c_str());
      ASSERT_TRUE(queued);
    }
    // The child gets a copy of the filled operation and executes that; the parent's object is
    // never executed and serves only to be copied.
    const pid_t child = fork();
    ASSERT_GE(child, 0);
    // _exit ends the child on the spot, without the exit handlers and unwritten stream buffers it
    // inherited, and keeps it from running the rest of the test.
    if (child == 0) _exit(operation.Execute(CMediaFileOperation::Quiet | CMediaFileOperation::NoReports) ? 0 : 1);
    killed += KillAfter(child, newNames, attempt.killAfter);
    // The next start settles what the killed program left.
    EditFileJournal::SettleAbandoned(true);
    const std::string what = std::string(attempt.move ? "move" : "rename") + ", kill after " +
                             std::to_string(attempt.killAfter);
    shelf.ExpectEveryPhotoWithItsOwnEdits(newNames, what);
    if (withOriginals) shelf.ExpectEveryOriginalWithItsPhoto(newNames, what);
    EXPECT_TRUE(fs::is_empty(JournalFolder())) << what;
  }
  // Most kills must land inside the batch, or the test shows nothing.
  EXPECT_GE(killed, 6);
  SetMediaBrowserServices(nullptr);
}

// A rename or move of a batch on a full disk completes: every photo stands
// under its new name with its own edits, none changed by a byte, and the
// batch leaves nothing behind on that disk.
TEST(EditFileStep, ABatchOnAFullDiskLeavesEveryPhotoWithItsOwnEdits) {
  FakeMachine machine;
  CMediaBrowserServices::Register();
  for (const size_t leave : lumira::test::kFullDiskLeaves)
    for (const bool move : {false, true}) {
      const std::string what = std::string(move ? "move" : "rename") + " with " + std::to_string(leave) + " free";
      const fs::path folder = machine.dir.path() / ("small" + std::to_string(leave) + (move ? "m" : "r"));
      fs::create_directories(folder);
      // The lambda works on a disk of 1 << 20 bytes, 1 MiB, at the folder, and its result comes
      // back as a number. Failed expectations inside are turned into code 5 for that reason.
      const int code = lumira::test::ExitCodeOnSmallDisk(folder.string(), 1 << 20, [&] {
        // The photos are written before the disk is filled, as there might be no room for them
        // afterwards.
        const Shelf shelf(folder);
        if (!lumira::test::FillDiskLeaving(folder.string(), leave)) return lumira::test::kCannotArrange;
        std::vector<fs::path> newNames;
        CMediaFileOperation operation;
        for (int n = 0; n < kPhotos; ++n) {
          const fs::path from = shelf.root / "album" / (Name("img", n) + ".jpg");
          const fs::path to = move ? shelf.root / "moved" / (Name("img", n) + ".jpg")
                                   : shelf.root / "album" / (Name("renamed", n) + ".jpg");
          newNames.push_back(to);
          if (!(move ? operation.AddMove(shelf.Drive(from).c_str(), shelf.Drive(to).c_str(), TRUE)
                     : operation.AddRename(shelf.Drive(from).c_str(), shelf.Drive(to).c_str())))
            return 1;
        }
        if (!operation.Execute(CMediaFileOperation::Quiet | CMediaFileOperation::NoReports)) return 2;
        shelf.ExpectEveryPhotoWithItsOwnEdits(newNames, what);
        // The check above accepts a photo under its old name too. Here the batch was not cut, so
        // the new name is required.
        for (const fs::path& name : newNames)
          if (!fs::exists(name)) return 3;
        // Allowed on the disk are photos, edit files and the filler that takes up the space; any
        // other regular file is a leftover of the batch.
        for (const auto& entry : fs::recursive_directory_iterator(folder)) {
          const std::string name = entry.path().filename().string();
          if (entry.is_regular_file() && name != "filler" && entry.path().extension() != ".jpg" &&
              entry.path().extension() != ".jpx")
            return 4;
        }
        return testing::Test::HasFailure() ? 5 : 0;
      });
      if (code == lumira::test::kCannotArrange) GTEST_SKIP() << "no small file system can be mounted here";
      EXPECT_EQ(code, 0) << what << ": 2: refused, 3: a photo is not under its new name, 4: a temporary stayed, "
                                    "5: a photo lost its edits";
    }
  SetMediaBrowserServices(nullptr);
}

// Run by scripts/kill-loops, which kills it at random moments: renames
// (or moves to the folder beside it) every photo of the album named by
// LUMIRA_BATCH_ALBUM, or with LUMIRA_BATCH=settle settles what a killed
// batch left, as the program's next start does.
TEST(EditFileStepChild, RunsTheNamedBatch) {
  const char* album = std::getenv("LUMIRA_BATCH_ALBUM");
  const char* kind = std::getenv("LUMIRA_BATCH");
  if (!album || !kind) GTEST_SKIP() << "run by scripts/kill-loops";
  FakeMachine machine;
  CMediaBrowserServices::Register();
  const std::string mode = kind;
  if (mode == "settle") {
    EditFileJournal::SettleAbandoned(true);
  } else {
    CMediaFileOperation operation;
    std::vector<fs::path> photos;
    // The names are gathered before anything is renamed, and sorted because a directory lists its
    // entries in no fixed order. Runs over the same album thus queue its photos in the same order.
    for (const auto& item : fs::directory_iterator(album))
      if (item.path().extension() == ".jpg") photos.push_back(item.path());
    std::sort(photos.begin(), photos.end());
    for (const fs::path& from : photos) {
      const std::string stem = from.stem().string();
      // A move keeps the file name and goes to the folder "moved" beside the album, while a rename
      // stays in the album: img01.jpg becomes renamed-img01.jpg.
      const fs::path to = mode == "move" ? fs::path(album).parent_path() / "moved" / from.filename()
                                         : from.parent_path() / ("renamed-" + stem + ".jpg");
      const std::string source = platform::ToDrivePath(from.string()), target = platform::ToDrivePath(to.string());
      ASSERT_TRUE(mode == "move" ? operation.AddMove(source.c_str(), target.c_str(), TRUE)
                                 : operation.AddRename(source.c_str(), target.c_str()));
    }
    EXPECT_TRUE(operation.Execute(CMediaFileOperation::Quiet | CMediaFileOperation::NoReports));
  }
  SetMediaBrowserServices(nullptr);
}

TEST(EditFileStep, AnEditFileOfAnotherPhotoIsNeverReplaced) {
  FakeMachine machine;
  CMediaBrowserServices::Register();
  const fs::path album = machine.dir.path() / "album";
  // `files` and `after` are the whole album before and after, as names with contents. `after` is
  // in name order, because the listing is sorted before the comparison, and the contents show
  // which photo an edit file came from.
  struct Case {
    const char* what;
    std::vector<std::pair<std::string, std::string>> files;
    bool done;
    std::vector<std::pair<std::string, std::string>> after;
  };
  const Case cases[] = {
      {"a free name: the photo takes its edits along",
       {{"a.jpg", "A"}, {"a.jpx", "edits of a"}},
       true,
       {{"b.jpg", "A"}, {"b.jpx", "edits of a"}}},
      {"the edits of a photo gone stand at the new name: refused",
       {{"a.jpg", "A"}, {"a.jpx", "edits of a"}, {"b.jpx", "edits of b"}},
       false,
       {{"a.jpg", "A"}, {"a.jpx", "edits of a"}, {"b.jpx", "edits of b"}}},
      {"the photo cannot go: its edits come back",
       {{"a.jpg", "A"}, {"a.jpx", "edits of a"}, {"b.jpg", "B"}},
       false,
       {{"a.jpg", "A"}, {"a.jpx", "edits of a"}, {"b.jpg", "B"}}},
  };
  for (const Case& c : cases) {
    fs::remove_all(album);
    for (const auto& [name, text] : c.files) Write(album / name, text);
    CMediaFileOperation operation;
    const std::string drive = platform::ToDrivePath(album.string());
    // Queueing succeeds in all three cases, even where the new name is taken; the refusal comes
    // from Execute.
    ASSERT_TRUE(operation.AddRename((drive + "\\a.jpg").c_str(), (drive + "\\b.jpg").c_str())) << c.what;
    EXPECT_EQ(operation.Execute(CMediaFileOperation::Quiet | CMediaFileOperation::NoReports) != FALSE, c.done)
        << c.what;
    std::vector<std::pair<std::string, std::string>> found;
    for (const auto& item : fs::directory_iterator(album))
      found.emplace_back(item.path().filename().string(), Read(item.path()));
    std::sort(found.begin(), found.end());
    EXPECT_EQ(found, c.after) << c.what;
  }
  SetMediaBrowserServices(nullptr);
}

// A cut step found on disk, and where the edit file (and the kept original)
// must stand after the next start settled it.
TEST(EditFileJournal, ACutStepIsCompletedOrRolledBack) {
  FakeMachine machine;
  const fs::path album = machine.dir.path() / "album";
  // Without `keptAt` no kept original is written, and without `keptAfter` none may be found at
  // either name.
  struct Case {
    const char* what;
    DWORD operation;
    std::vector<std::string> files;  // the state the kill left
    std::vector<std::string> after;
    const char* keptAt = nullptr;  // the photo whose name the kept original stood under
    const char* keptAfter = nullptr;
  };
  const Case cases[] = {
      {"edits moved, photo not: they come back", CMediaFileOperation::OpMove, {"a.jpg", "b.jpx"}, {"a.jpg", "a.jpx"}},
      {"photo moved, edits not: they follow", CMediaFileOperation::OpMove, {"b.jpg", "a.jpx"}, {"b.jpg", "b.jpx"}},
      {"both moved: nothing to do", CMediaFileOperation::OpRename, {"b.jpg", "b.jpx"}, {"b.jpg", "b.jpx"}},
      {"edits at both names: none is replaced",
       CMediaFileOperation::OpMove,
       {"a.jpg", "a.jpx", "b.jpx"},
       {"a.jpg", "a.jpx", "b.jpx"}},
      {"edits copied, photo not: the copy goes",
       CMediaFileOperation::OpCopy,
       {"a.jpg", "a.jpx", "b.jpx"},
       {"a.jpg", "a.jpx"}},
      {"photo and edits copied: both stay",
       CMediaFileOperation::OpCopy,
       {"a.jpg", "a.jpx", "b.jpg", "b.jpx"},
       {"a.jpg", "a.jpx", "b.jpg", "b.jpx"}},
      {"photo renamed, its kept original not: it follows", CMediaFileOperation::OpRename, {"b.jpg"}, {"b.jpg"},
       "a.jpg", "b.jpg"},
      {"photo and edits moved, kept original not: it follows", CMediaFileOperation::OpMove, {"b.jpg", "b.jpx"},
       {"b.jpg", "b.jpx"}, "a.jpg", "b.jpg"},
      {"photo not moved: its kept original stays", CMediaFileOperation::OpMove, {"a.jpg"}, {"a.jpg"}, "a.jpg",
       "a.jpg"},
      {"photo and kept original moved: nothing to do", CMediaFileOperation::OpRename, {"b.jpg"}, {"b.jpg"}, "b.jpg",
       "b.jpg"},
  };
  const std::string drive = platform::ToDrivePath(album.string());
  const auto kept = [&](const std::string& name) {
    std::string linux;
    platform::ToLinuxPath(KeptOriginalPath(drive + "\\" + name), linux);
    return fs::path(linux);
  };
  for (const Case& c : cases) {
    fs::remove_all(album);
    for (const std::string& name : c.files) Write(album / name, name);
    // The originals are found through KeptOriginalPath, so emptying the album is not relied on to
    // remove them: one left by an earlier case would falsify the next.
    for (const char* name : {"a.jpg", "b.jpg"}) fs::remove_all(kept(name).parent_path());
    if (c.keptAt) {
      fs::create_directories(kept(c.keptAt).parent_path());
      Write(kept(c.keptAt), "the original");
    }
    // A record is the encoded batch followed by one line for each step begun or ended. Below, step
    // 0 has both lines and step 1 has only its start, which makes 1 the open step.
    EditFileJournal::Batch batch;
    batch.operation = c.operation;
    batch.entries = {{drive + "\\x.jpg", drive + "\\y.jpg"}, {drive + "\\a.jpg", drive + "\\b.jpg"}};
    // Step 0 ended, step 1 was under way: only step 1 is settled.
    const std::string record = EditFileJournal::Encode(batch) + "start 0\nend 0\nstart 1\n";
    // The first number in the name is a process id, as the last test builds it from getpid().
    // 999999999 is above the highest id Linux gives out, so the record counts as that of a program
    // no longer running.
    Write(JournalFolder() / "edits.999999999.0.journal", record);
    EditFileJournal::SettleAbandoned(false);
    std::vector<std::string> found;
    for (const auto& item : fs::directory_iterator(album)) found.push_back(item.path().filename().string());
    std::sort(found.begin(), found.end());
    EXPECT_EQ(found, c.after) << c.what;
    EXPECT_TRUE(fs::is_empty(JournalFolder())) << c.what;
    for (const char* name : {"a.jpg", "b.jpg"}) {
      const bool there = c.keptAfter && std::string(c.keptAfter) == name;
      EXPECT_EQ(fs::exists(kept(name)), there) << c.what << ": the kept original of " << name;
    }
  }
  for (const char* name : {"a.jpg", "b.jpg"}) fs::remove_all(kept(name).parent_path());
}

// A folder moved or renamed whole, killed before its pictures' kept
// originals followed: the next start takes each to its picture's new name,
// and leaves alone the photo beside the folder whose edit file bears the
// folder's name.
TEST(EditFileJournal, AMovedFoldersKeptOriginalsFollowItAtTheNextStart) {
  FakeMachine machine;
  const fs::path root = machine.dir.path();
  const std::vector<std::string> photos = {"a.jpg", "sub/b.jpg"};
  for (const DWORD operation : {CMediaFileOperation::OpMove, CMediaFileOperation::OpRename}) {
    SCOPED_TRACE(operation);
    fs::remove_all(root / "album");
    fs::remove_all(root / "moved");
    // The kill's state: the folder stands under its new name, the
    // originals are still keyed by the old one.
    for (const std::string& photo : photos) {
      Write(root / "moved" / "album" / photo, photo);
      Write(KeptOf(root / "album" / photo), "original " + photo);
    }
    Write(root / "album.jpg", "a photo beside the folder");
    Write(root / "album.jpx", Edits(7));
    EditFileJournal::Batch batch;
    batch.operation = operation;
    const std::string drive = platform::ToDrivePath(root.string());
    // The backslash at the end makes both paths folders. One entry for the folder has to bring
    // along the originals of a.jpg and sub/b.jpg, which the record does not name.
    batch.entries = {{drive + "\\album\\", drive + "\\moved\\album\\"}};
    Write(JournalFolder() / "edits.999999999.0.journal", EditFileJournal::Encode(batch) + "start 0\n");
    EditFileJournal::SettleAbandoned(false);
    for (const std::string& photo : photos) {
      EXPECT_EQ(Read(KeptOf(root / "moved" / "album" / photo)), "original " + photo) << photo;
      EXPECT_FALSE(fs::exists(KeptOf(root / "album" / photo))) << photo;
      fs::remove_all(KeptOf(root / "moved" / "album" / photo).parent_path());
    }
    EXPECT_EQ(Read(root / "album.jpx"), Edits(7));
    EXPECT_FALSE(fs::exists(root / "moved" / "album.jpx"));
    EXPECT_TRUE(fs::is_empty(JournalFolder()));
  }
}

// A folder of photos with kept originals moved into another folder, the
// program killed at once after the folder arrived: after the next start
// every original stands under its photo's new name.
TEST(EditFileStep, AKilledFolderMoveLeavesEveryKeptOriginalWithItsPhoto) {
  FakeMachine machine;
  CMediaBrowserServices::Register();
  int cut = 0;
  for (int round = 0; round < 8; ++round) {
    SCOPED_TRACE(round);
    const Shelf shelf(machine.dir.path() / ("try" + std::to_string(round)), true);
    // The target folder exists beforehand, and the album is expected to land inside it as
    // moved/album, with the file names unchanged.
    fs::create_directories(shelf.root / "moved");
    std::vector<fs::path> newNames;
    for (int n = 0; n < kPhotos; ++n) newNames.push_back(shelf.root / "moved" / "album" / (Name("img", n) + ".jpg"));
    CMediaFileOperation operation;
    ASSERT_TRUE(operation.AddMove((shelf.Drive(shelf.root / "album") + "\\").c_str(),
                                  (shelf.Drive(shelf.root / "moved") + "\\").c_str(), TRUE));
    const pid_t child = fork();
    ASSERT_GE(child, 0);
    if (child == 0) _exit(operation.Execute(CMediaFileOperation::Quiet | CMediaFileOperation::NoReports) ? 0 : 1);
    // Only the arrival of the folder is waited for. The return value is not used, as the state on
    // disk counted below says more exactly where the kill fell.
    KillAfter(child, {shelf.root / "moved" / "album"}, 1);
    int left = 0;
    // Originals still at the old place show that the kill came before they had all followed. The
    // round counts as cut only if the folder has arrived too, since otherwise the originals are
    // rightly where they were.
    for (int n = 0; n < kPhotos; ++n) left += fs::exists(KeptOf(shelf.root / "album" / (Name("img", n) + ".jpg")));
    cut += fs::exists(shelf.root / "moved" / "album") && left > 0;
    EditFileJournal::SettleAbandoned(true);
    shelf.ExpectEveryOriginalWithItsPhoto(newNames, "a folder moved");
    EXPECT_TRUE(fs::is_empty(JournalFolder()));
  }
  // The kill must fall between the folder's arrival and its originals'.
  EXPECT_GT(cut, 0);
  SetMediaBrowserServices(nullptr);
}

TEST(EditFileJournal, ADamagedRecordIsIgnored) {
  FakeMachine machine;
  const fs::path album = machine.dir.path() / "album";
  const std::string drive = platform::ToDrivePath(album.string());
  EditFileJournal::Batch batch;
  batch.operation = CMediaFileOperation::OpMove;
  batch.entries = {{drive + "\\a.jpg", drive + "\\b.jpg"}};
  const std::string good = EditFileJournal::Encode(batch) + "start 0\n";
  std::string flipped = good;
  // The changed letter turns the source into c.jpg, a photo that does exist in the cases below. If
  // the record were followed, the edits at b.jpx would go to c.jpx, which is checked for.
  flipped[flipped.find("a.jpg")] = 'c';
  struct Case {
    const char* what;
    std::string record;
  };
  const Case cases[] = {
      {"a changed name", flipped},
      {"cut short", good.substr(0, good.size() / 2)},
      {"empty", ""},
      {"another operation", [&] {
         // The record is encoded anew with the other operation, so it is whole in itself and has
         // to be refused for its operation.
         EditFileJournal::Batch other = batch;
         other.operation = CMediaFileOperation::OpDelete;
         return EditFileJournal::Encode(other) + "start 0\n";
       }()},
      {"a step beyond the entries", EditFileJournal::Encode(batch) + "start 1\n"},
  };
  for (const Case& c : cases) {
    fs::remove_all(album);
    // a.jpg with the edits at b.jpx is the state in which a good move record brings the edits back
    // to a.jpx. That nothing moves therefore shows that the record was ignored.
    Write(album / "a.jpg", "A");
    Write(album / "b.jpx", "edits of b");
    Write(album / "c.jpg", "C");
    Write(JournalFolder() / "edits.999999999.1.journal", c.record);
    EditFileJournal::SettleAbandoned(false);
    EXPECT_TRUE(fs::exists(album / "b.jpx")) << c.what;
    EXPECT_FALSE(fs::exists(album / "a.jpx")) << c.what;
    EXPECT_FALSE(fs::exists(album / "c.jpx")) << c.what;
  }
  // The good record is followed, which shows the rows above were refused
  // for their damage alone.
  Write(JournalFolder() / "edits.999999999.2.journal", good);
  EditFileJournal::SettleAbandoned(false);
  EXPECT_TRUE(fs::exists(album / "a.jpx"));
}

// What a batch writes reads back whole, with the step under way.
TEST(EditFileJournal, TheStepsOfABatchFollowItsRecord) {
  FakeMachine machine;
  EditFileJournal::Batch batch;
  batch.operation = CMediaFileOperation::OpRename;
  batch.entries = {{"C:\\a\\one.jpg", "C:\\a\\two.jpg"}, {"C:\\a\\three.jpg", "C:\\a\\four.jpg"}};
  // `open` is the entry that was started and not ended, or -1 when there is none: start 0, end 0,
  // start 1 leaves 1 open.
  struct Case {
    std::vector<std::pair<bool, int>> steps;  // started or ended, entry
    int open;
  };
  const Case cases[] = {{{}, -1}, {{{true, 0}}, 0}, {{{true, 0}, {false, 0}}, -1}, {{{true, 0}, {false, 0}, {true, 1}}, 1}};
  for (const Case& c : cases) {
    // The journal lives for one round, and its record is deleted with it. That is why one record
    // is found in each round, not one more each time.
    EditFileJournal journal;
    ASSERT_TRUE(journal.Begin(batch));
    for (const auto& [started, entry] : c.steps) started ? journal.StartStep(entry) : journal.EndStep(entry);
    std::vector<fs::path> records;
    for (const auto& item : fs::directory_iterator(JournalFolder())) records.push_back(item.path());
    ASSERT_EQ(records.size(), 1u);
    EditFileJournal::Batch read;
    // The record is read while the journal is still at work, so the step lines must have reached
    // the file by then. A program killed at this point would leave just what is read here.
    ASSERT_TRUE(EditFileJournal::Decode(Read(records[0]), read)) << Read(records[0]);
    EXPECT_EQ(read.entries.size(), 2u);
    EXPECT_EQ(read.entries[1].target, "C:\\a\\four.jpg");
    EXPECT_EQ(read.openStep, c.open);
  }
  // Each batch took its record away when it ended.
  EXPECT_TRUE(fs::is_empty(JournalFolder()));
}

TEST(EditFileJournal, TheRecordOfARunningProgramIsLeftAlone) {
  FakeMachine machine;
  const fs::path album = machine.dir.path() / "album";
  Write(album / "a.jpg", "A");
  Write(album / "b.jpx", "edits");
  EditFileJournal::Batch batch;
  batch.operation = CMediaFileOperation::OpMove;
  const std::string drive = platform::ToDrivePath(album.string());
  batch.entries = {{drive + "\\a.jpg", drive + "\\b.jpg"}};
  const fs::path record =
      JournalFolder() / ("edits." + std::to_string(getpid()) + ".3.journal");
  Write(record, EditFileJournal::Encode(batch) + "start 0\n");
  // With false, a record bearing the id of a live process, here the test's own, is not touched;
  // otherwise the step of a batch at work would be undone under it.
  EditFileJournal::SettleAbandoned(false);
  EXPECT_TRUE(fs::exists(album / "b.jpx"));
  EXPECT_TRUE(fs::exists(record));
  // At start the program's own id is a killed program's that came back.
  EditFileJournal::SettleAbandoned(true);
  EXPECT_TRUE(fs::exists(album / "a.jpx"));
  EXPECT_FALSE(fs::exists(record));
}

}  // namespace

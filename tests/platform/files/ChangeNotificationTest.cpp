/*
 * Makes changes in a temporary folder and checks that a change handle is signalled for those it
 * was asked about and stays quiet for the rest. The tests follow the handle's cycle: open it, make
 * a change, wait, ask for the next change to rearm it, close it. An expected change gets a long
 * limit that ends as soon as the signal comes, while an unexpected one costs its whole short wait.
 * The last test watches a drive root instead: it feeds invented disc states to the shared DriveMap
 * and gives the map its default source back at the end.
 */
#include <sys/stat.h>

#include <filesystem>
#include <fstream>
#include <string>

#include <gtest/gtest.h>

#include "platform/files/Files.h"
#include "tests/support/TempDir.h"

namespace {

namespace fs = std::filesystem;
using platform::ToDrivePath;

constexpr DWORD kSeen = 5000;    // a change that must be reported
constexpr DWORD kUnseen = 300;   // how long a change that must not be reported is waited for

class ChangeNotificationTest : public testing::Test {
 protected:
  // Also called by hand from a test that empties the folder between its cases, so it has to work
  // when the file and the subfolder are already there.
  void SetUp() override {
    dir_.write("a.txt", "old");
    fs::create_directory(dir_.path() / "sub");
  }
  std::string Root() const { return ToDrivePath(dir_.path().string()); }
  // A failed open is reported here with its error code but does not stop the test; the invalid
  // handle is still returned.
  HANDLE Watch(BOOL subtree, DWORD filter) const {
    HANDLE h = FindFirstChangeNotificationA(Root().c_str(), subtree, filter);
    EXPECT_NE(h, INVALID_HANDLE_VALUE) << GetLastError();
    return h;
  }

  lumira::test::TempDir dir_;
};

TEST_F(ChangeNotificationTest, ReportsTheKindsOfChangeItWasAskedFor) {
  constexpr DWORD kNames = FILE_NOTIFY_CHANGE_FILE_NAME | FILE_NOTIFY_CHANGE_DIR_NAME;
  const fs::path root = dir_.path();
  struct Case {
    const char* what;
    DWORD filter;
    BOOL subtree;
    // A plain function pointer, so the lambdas capture nothing and get the folder as their
    // argument.
    void (*change)(const fs::path&);
    bool reported;
  } cases[] = {
      {"new file, names asked", kNames, FALSE, [](const fs::path& r) { std::ofstream(r / "new.txt") << "x"; }, true},
      {"new file, only folder names asked", FILE_NOTIFY_CHANGE_DIR_NAME, FALSE,
       [](const fs::path& r) { std::ofstream(r / "new.txt") << "x"; }, false},
      {"new folder, folder names asked", FILE_NOTIFY_CHANGE_DIR_NAME, FALSE,
       [](const fs::path& r) { fs::create_directory(r / "d"); }, true},
      {"removed file", FILE_NOTIFY_CHANGE_FILE_NAME, FALSE, [](const fs::path& r) { fs::remove(r / "a.txt"); }, true},
      {"renamed file", FILE_NOTIFY_CHANGE_FILE_NAME, FALSE,
       [](const fs::path& r) { fs::rename(r / "a.txt", r / "b.txt"); }, true},
      {"written file, last write asked", FILE_NOTIFY_CHANGE_LAST_WRITE, FALSE,
       [](const fs::path& r) { std::ofstream(r / "a.txt", std::ios::app) << "more"; }, true},
      {"written file, only names asked", kNames, FALSE,
       [](const fs::path& r) { std::ofstream(r / "a.txt", std::ios::app) << "more"; }, false},
      {"read-only set, attributes asked", FILE_NOTIFY_CHANGE_ATTRIBUTES, FALSE,
       [](const fs::path& r) { ::chmod((r / "a.txt").c_str(), 0444); }, true},
      {"file in a subfolder, no subtree", kNames, FALSE,
       [](const fs::path& r) { std::ofstream(r / "sub" / "n.txt") << "x"; }, false},
      {"file in a subfolder, subtree", kNames, TRUE,
       [](const fs::path& r) { std::ofstream(r / "sub" / "n.txt") << "x"; }, true},
  };
  for (const auto& c : cases) {
    // Fills the folder again after the previous case emptied it. This comes before the handle is
    // opened, so that making these files is not itself a change the handle could report.
    SetUp();
    HANDLE h = Watch(c.subtree, c.filter);
    // Nobody sets this event. It holds the first place in the wait below, so a result of
    // WAIT_OBJECT_0 + 1 proves that the change handle ended the wait, and that it can be waited
    // for together with other objects.
    HANDLE stop = CreateEvent(nullptr, FALSE, FALSE, nullptr);
    c.change(root);
    HANDLE both[] = {stop, h};
    const DWORD r = WaitForMultipleObjects(2, both, FALSE, c.reported ? kSeen : kUnseen);
    EXPECT_EQ(r, c.reported ? WAIT_OBJECT_0 + 1 : WAIT_TIMEOUT) << c.what;
    EXPECT_TRUE(FindCloseChangeNotification(h)) << c.what;
    CloseHandle(stop);
    // Each case starts from the same folder.
    ::chmod((root / "a.txt").c_str(), 0644);
    // The handle is closed by now, so this clearing signals nothing. The subfolder goes too, with
    // whatever a case put in it.
    for (const auto& entry : fs::directory_iterator(root)) fs::remove_all(entry.path());
  }
}

// The program's own cache files in a watched folder are no change of it;
// every other name is, even one that merely contains an ignored name.
TEST_F(ChangeNotificationTest, NamesItWasToldToIgnoreDoNotSignal) {
  const fs::path root = dir_.path();
  // The list ends with a null pointer, as no count is passed along.
  const char* const ignored[] = {"Cache.rvc3", "Related.RVC2", nullptr};
  struct Case {
    const char* what;
    void (*change)(const fs::path&);
    bool reported;
  } cases[] = {
      {"cache written", [](const fs::path& r) { std::ofstream(r / "Cache.rvc3") << "x"; }, false},
      {"cache rewritten through a temporary",
       [](const fs::path& r) {
         // The temporary's name is an ignored name with a suffix added. Both making it and
         // renaming it over the cache file have to stay silent, while "MyCache.rvc3", which has
         // something in front of the ignored name, has to signal.
         std::ofstream(r / "Cache.rvc3.~12.ab.tmp") << "x";
         fs::rename(r / "Cache.rvc3.~12.ab.tmp", r / "Cache.rvc3");
       },
       false},
      {"other case of an ignored name", [](const fs::path& r) { std::ofstream(r / "related.rvc2") << "x"; }, false},
      {"a photo beside them", [](const fs::path& r) { std::ofstream(r / "a.jpg") << "x"; }, true},
      {"an ignored name inside another", [](const fs::path& r) { std::ofstream(r / "MyCache.rvc3") << "x"; }, true},
  };
  for (const auto& c : cases) {
    // Both names and writes are asked for, so a silent case shows that the name was ignored and
    // not that the filter left the change out. A new handle for each case keeps the files left by
    // earlier cases from counting.
    HANDLE h = FindFirstChangeNotificationIgnoring(Root().c_str(), FALSE,
                                                   FILE_NOTIFY_CHANGE_FILE_NAME | FILE_NOTIFY_CHANGE_LAST_WRITE, ignored);
    ASSERT_NE(h, INVALID_HANDLE_VALUE) << c.what;
    c.change(root);
    EXPECT_EQ(WaitForSingleObject(h, c.reported ? kSeen : kUnseen), c.reported ? WAIT_OBJECT_0 : WAIT_TIMEOUT)
        << c.what;
    EXPECT_TRUE(FindCloseChangeNotification(h)) << c.what;
  }
}

TEST_F(ChangeNotificationTest, StaysSignalledUntilFindNextAndKeepsLaterChanges) {
  // With only folder names asked for, each folder made below is one change and no write adds a
  // second signal.
  HANDLE h = Watch(FALSE, FILE_NOTIFY_CHANGE_DIR_NAME);
  fs::create_directory(dir_.path() / "one");
  ASSERT_EQ(WaitForSingleObject(h, kSeen), WAIT_OBJECT_0);
  EXPECT_EQ(WaitForSingleObject(h, 0), WAIT_OBJECT_0) << "a wait does not reset it";
  // This call, not the wait, takes the signal back. The folder "one" has been reported and must
  // not be reported again.
  ASSERT_TRUE(FindNextChangeNotification(h));
  EXPECT_EQ(WaitForSingleObject(h, 0), WAIT_TIMEOUT) << "nothing changed since the wait";

  fs::create_directory(dir_.path() / "two");
  ASSERT_EQ(WaitForSingleObject(h, kSeen), WAIT_OBJECT_0);
  // A change after the wait returned and before the next request is not
  // lost: the handle is signalled again, whether the watcher took the change
  // in before the request or takes it in after.
  fs::create_directory(dir_.path() / "three");
  // "two" was consumed by the wait above, so the signal expected after this request can only stand
  // for "three".
  ASSERT_TRUE(FindNextChangeNotification(h));
  EXPECT_EQ(WaitForSingleObject(h, kSeen), WAIT_OBJECT_0);
  EXPECT_TRUE(FindCloseChangeNotification(h));
}

TEST_F(ChangeNotificationTest, SubtreeWatchCoversFoldersMadeLater) {
  // Folder names are in the filter so that the new folder itself signals, which tells the test
  // when the folder's own watch is in place.
  HANDLE h = Watch(TRUE, FILE_NOTIFY_CHANGE_FILE_NAME | FILE_NOTIFY_CHANGE_DIR_NAME);
  fs::create_directories(dir_.path() / "new");
  // The watcher adds the new folder's watch before it signals.
  ASSERT_EQ(WaitForSingleObject(h, kSeen), WAIT_OBJECT_0);
  // Rearmed and checked to be quiet before the file is written, so the last signal can only come
  // from inside the new folder.
  ASSERT_TRUE(FindNextChangeNotification(h));
  ASSERT_EQ(WaitForSingleObject(h, 0), WAIT_TIMEOUT);
  std::ofstream(dir_.path() / "new" / "inside.txt") << "x";
  EXPECT_EQ(WaitForSingleObject(h, kSeen), WAIT_OBJECT_0);
  EXPECT_TRUE(FindCloseChangeNotification(h));
}

TEST_F(ChangeNotificationTest, AFolderNamedThroughALinkIsWatched) {
  fs::create_directory_symlink(dir_.path() / "sub", dir_.path() / "link");
  HANDLE h = FindFirstChangeNotification((Root() + "\\link").c_str(), FALSE, FILE_NOTIFY_CHANGE_FILE_NAME);
  ASSERT_NE(h, INVALID_HANDLE_VALUE) << GetLastError();
  // The change is made through the real folder while the handle was opened through the link, so
  // the watch has to sit on the link's target and not on the link.
  std::ofstream(dir_.path() / "sub" / "new.txt") << "x";
  EXPECT_EQ(WaitForSingleObject(h, kSeen), WAIT_OBJECT_0);
  EXPECT_TRUE(FindCloseChangeNotification(h));
}

TEST_F(ChangeNotificationTest, BadRequestsFailWithTheirCodes) {
  // These strings live as long as the test because the table below keeps only pointers into them.
  const std::string root = Root();
  const std::string file = root + "\\a.txt";
  const std::string missing = Root() + "\\missing";
  struct Case {
    const char* what;
    const char* path;
    DWORD filter;
    DWORD error;
  } cases[] = {
      {"no path", nullptr, FILE_NOTIFY_CHANGE_FILE_NAME, ERROR_INVALID_PARAMETER},
      {"missing folder", missing.c_str(), FILE_NOTIFY_CHANGE_FILE_NAME, ERROR_FILE_NOT_FOUND},
      {"a file, not a folder", file.c_str(), FILE_NOTIFY_CHANGE_FILE_NAME, ERROR_DIRECTORY},
      {"empty filter", root.c_str(), 0, ERROR_INVALID_PARAMETER},
      {"unknown filter bit", root.c_str(), 0x200, ERROR_INVALID_PARAMETER},
  };
  for (const auto& c : cases) {
    // Cleared so that a code left by the previous case cannot pass for this one's.
    SetLastError(0);
    EXPECT_EQ(FindFirstChangeNotification(c.path, FALSE, c.filter), INVALID_HANDLE_VALUE) << c.what;
    EXPECT_EQ(GetLastError(), c.error) << c.what;
  }
  // An event is a valid handle of the wrong kind. Both calls must refuse it like a null or invalid
  // one, and the close call must not close it: the later wait gives a timeout, not a failure.
  HANDLE event = CreateEvent(nullptr, TRUE, FALSE, nullptr);
  for (HANDLE bad : {event, static_cast<HANDLE>(nullptr), INVALID_HANDLE_VALUE}) {
    SetLastError(0);
    EXPECT_FALSE(FindNextChangeNotification(bad));
    EXPECT_EQ(GetLastError(), ERROR_INVALID_HANDLE);
    EXPECT_FALSE(FindCloseChangeNotification(bad));
    EXPECT_EQ(GetLastError(), ERROR_INVALID_HANDLE);
  }
  EXPECT_EQ(WaitForSingleObject(event, 0), WAIT_TIMEOUT) << "the event survives";
  CloseHandle(event);
}

}  // namespace

namespace {

// An optical drive's root is watched for its discs: inserting, replacing
// and ejecting one signal the handle, with or without files on the disc.
TEST(OpticalDriveWatch, DiscsComingAndGoingSignalTheRoot) {
  lumira::test::TempDir dir;
  // Only the system root is mounted, so the optical drive is the first to get a letter after C:
  // and becomes D:.
  dir.write("mounts", "/dev/sda1 / ext4 rw 0 0\n");
  platform::MountSource source(dir.file("mounts"), dir.path().string());
  source.opticalDrives = std::vector<platform::OpticalDevice>{{dir.file("sr0"), false, ""}};
  platform::DriveMap::Instance().SetSource(source);
  HANDLE watch = FindFirstChangeNotification("D:\\", TRUE, 0x11F);
  ASSERT_NE(watch, INVALID_HANDLE_VALUE);
  // Opening the watch on an empty drive is no change in itself.
  EXPECT_EQ(WaitForSingleObject(watch, 0), static_cast<DWORD>(WAIT_TIMEOUT));
  struct Step {
    const char* what;
    bool medium;
    const char* label;
    bool signalled;
  } steps[] = {
      {"audio disc inserted", true, "", true},
      {"nothing happened", true, "", false},
      {"another disc", true, "OTHER", true},
      {"ejected", false, "", true},
  };
  // Each step is judged against the state the one before it left. The second repeats the first and
  // stays silent; the third differs only in its label, "" against "OTHER", which is enough to
  // count as another disc.
  for (const Step& s : steps) {
    platform::DriveMap::Instance().SetOpticalDrives({{dir.file("sr0"), s.medium, s.label}});
    // The wait below has no time limit to spare, so the signal must be up when these two calls
    // have returned.
    platform::DriveMap::Instance().Drives();
    EXPECT_EQ(WaitForSingleObject(watch, 0) == WAIT_OBJECT_0, s.signalled) << s.what;
    // Takes the signal back; without this the step where nothing happens would still see the first
    // one.
    FindNextChangeNotification(watch);
  }
  EXPECT_TRUE(FindCloseChangeNotification(watch));
  // Puts the default source back for the tests that run after this one in the same process.
  platform::DriveMap::Instance().SetSource({});
}

}  // namespace

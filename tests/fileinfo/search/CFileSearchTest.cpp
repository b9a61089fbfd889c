// The search engine over real folders: which names each kind of search
// text matches, how size limits treat folders, date bounds in the user's
// time zone, the walk over every drive, and stopping.
#include "fileinfo/search/CFileSearch.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <ctime>
#include <filesystem>
#include <set>
#include <string>
#include <vector>

#include "fileinfo/search/CFileSearchCallbackBase.h"
#include "platform/files/DriveMap.h"
#include "platform/files/PathConversion.h"
#include "tests/files/support/FakeMachine.h"
#include "tests/support/RunProgram.h"
#include "tests/support/ScopedEnv.h"
#include "tests/support/TempDir.h"

namespace fs = std::filesystem;

namespace {

// Notes each call of the search. paths and names grow together, so one index means the same find
// in both. answer is what OnProgress returns to the search; stopAfter 0 means no limit, and a
// limit works only with search set as well.
class Collector : public CFileSearchCallbackBase {
 public:
  int OnProgress(const char*, int percent) override {
    percents.push_back(percent);
    return answer;
  }
  int OnFound(const char* path, const WIN32_FIND_DATA& data) override {
    paths.push_back(path);
    names.push_back(data.cFileName);
    // Stop is called from inside the search's own callback, in the middle of the walk, as an owner
    // would do it.
    if (stopAfter && static_cast<int>(paths.size()) >= stopAfter && search) search->Stop();
    return 1;
  }
  // The order in which a folder lists its entries is not defined, so finds are compared sorted.
  // The order is by bytes: digits, capitals, then small letters, and expected lists have to follow
  // it.
  std::vector<std::string> Sorted() const {
    std::vector<std::string> sorted = names;
    std::sort(sorted.begin(), sorted.end());
    return sorted;
  }
  std::vector<std::string> paths, names;
  std::vector<int> percents;
  int answer = 1;
  int stopAfter = 0;
  CFileSearch* search = nullptr;
};

// A search root ends with a backslash.
std::string DriveFolder(const fs::path& folder) { return platform::ToDrivePath(folder.string()) + "\\"; }

// The search keeps the pointer to found, so the collector has to live until Search returns.
void RunSearch(CFileSearch& search, Collector& found, const std::string& root, const char* text, BOOL words) {
  search.m_callback = &found;
  search.SetRoot(root.c_str());
  search.SetSearchString(text);
  search.m_wordsMode = words;
  search.Search();
}

std::vector<std::string> Found(CFileSearch& search, const std::string& root, const char* text, BOOL words) {
  // This collector ends with the function while the search still points to it. Before the same
  // search runs again it needs a new callback, which the next call through RunSearch sets.
  Collector found;
  RunSearch(search, found, root, text, words);
  return found.Sorted();
}

using Names = std::vector<std::string>;

TEST(FileSearchTest, NamesMatchWordsWildcardsAndPlainTerms) {
  lumira::test::TempDir dir;
  // axc, ac and abbc have one, no and two characters between a and c, which tells '?' from '*'.
  // abc.png shows that a pattern has to cover the whole name.
  for (const char* name : {"a.jpg", "a.jpg.bak", "2007 Holiday.jpg", "IMG_0012.JPG", "abc.png", "axc", "ac", "abbc"})
    dir.write(name, "x");
  fs::create_directory(dir.path() / "Holiday 2007 Rome");
  fs::create_directory(dir.path() / "shots.jpg");
  const std::string root = DriveFolder(dir.path());
  struct Case {
    const char* what;
    const char* text;
    BOOL words;
    Names expected;
  } cases[] = {
      {"a pattern matches whole names and no folder", "*.jpg", FALSE,
       {"2007 Holiday.jpg", "IMG_0012.JPG", "a.jpg"}},
      {"a word matches files and folders in any case", "holiday", TRUE, {"2007 Holiday.jpg", "Holiday 2007 Rome"}},
      {"several words in any order", "holiday 2007", TRUE, {"2007 Holiday.jpg", "Holiday 2007 Rome"}},
      {"blanks around words are dropped", "  2007   rome ", TRUE, {"Holiday 2007 Rome"}},
      {"'?' is exactly one character", "a?c", FALSE, {"axc"}},
      {"'*' inside a pattern", "a*c", FALSE, {"abbc", "ac", "axc"}},
      {"a plain term is contained", "img", FALSE, {"IMG_0012.JPG"}},
      {"a plain term matches a folder's name", "shots", FALSE, {"shots.jpg"}},
      {"a word that is nowhere", "holiday 2008", TRUE, {}},
      {"blanks only search nothing", "   ", TRUE, {}},
  };
  for (const Case& c : cases) {
    // A new search for each case, so no text, mode or limit is left over from the one before.
    CFileSearch search;
    EXPECT_EQ(Found(search, root, c.text, c.words), c.expected) << c.what;
  }
}

TEST(FileSearchTest, AnEmptySearchMakesNoCallAtAll) {
  lumira::test::TempDir dir;
  dir.write("a.jpg", "x");
  for (const char* text : {"", "    "}) {
    Collector found;
    CFileSearch search;
    search.m_callback = &found;
    search.SetRoot(DriveFolder(dir.path()).c_str());
    search.SetSearchString(text);
    search.Search();
    // Neither progress nor a find may be reported: with no term to look for, the search ends
    // before it visits the folder.
    EXPECT_TRUE(found.paths.empty() && found.percents.empty()) << "'" << text << "'";
  }
}

TEST(FileSearchTest, TheEleventhWordIsIgnored) {
  lumira::test::TempDir dir;
  dir.write("a b c d e f g h i j.txt", "x");
  CFileSearch search;
  // The name holds the ten letters but not "zzz". If the eleventh word counted, nothing would be
  // found.
  EXPECT_EQ(Found(search, DriveFolder(dir.path()), "a b c d e f g h i j zzz", TRUE), Names{"a b c d e f g h i j.txt"});
}

TEST(FileSearchTest, SizeLimitsApplyToFilesAndKeepFoldersOut) {
  lumira::test::TempDir dir;
  dir.write("empty.dat", "");
  // Exactly 1 KB, and the next file exactly 3 KB, so the limits 1 and 3 hit both edges and show
  // that they belong to the range.
  dir.write("one.dat", std::string(1024, 'x'));
  dir.write("three.dat", std::string(3 * 1024, 'x'));
  fs::create_directory(dir.path() / "folder.dat");
  const std::string root = DriveFolder(dir.path());
  struct Case {
    const char* what;
    unsigned lo, hi;
    Names expected;
  } cases[] = {
      {"no limit: folders too", 0, CFileSearch::kNoUpperLimitKB, {"empty.dat", "folder.dat", "one.dat", "three.dat"}},
      {"upper limit 0 keeps only empty files", 0, 0, {"empty.dat"}},
      {"both limits inclusive", 1, 3, {"one.dat", "three.dat"}},
      {"lower limit alone", 2, CFileSearch::kNoUpperLimitKB, {"three.dat"}},
      {"upper limit alone", 0, 1, {"empty.dat", "one.dat"}},
  };
  for (const Case& c : cases) {
    CFileSearch search;
    search.SetLoSizeKB(c.lo);
    // 0 is a real upper limit that lets empty files through; no limit has its own constant. As
    // soon as either limit is set folders drop out, which is why folder.dat is expected in the
    // first case alone.
    search.SetHiSizeKB(c.hi);
    EXPECT_EQ(Found(search, root, "dat", TRUE), c.expected) << c.what;
  }
  CFileSearch search;
  search.SetHiSizeKB(CFileSearch::kNoUpperLimitKB);
  // The getter reports a missing limit as -1, not as the constant that was set.
  EXPECT_EQ(search.GetHiSizeKB(), -1.0);
  search.SetHiSizeKB(10);
  EXPECT_EQ(search.GetHiSizeKB(), 10.0);
}

// A moment given on the user's wall clock; tzset makes the zone take effect.
CTime Local(int year, int month, int day, int hour, int minute) {
  tzset();
  return CTime(year, month, day, hour, minute, 0);
}

TEST(FileSearchTest, DateBoundsAreTheUsersWallClockInAnyZone) {
  if (!lumira::test::HaveProgram("touch")) GTEST_SKIP() << "touch is missing";
  for (const char* zone : {"Pacific/Kiritimati", "America/Los_Angeles"}) {
    // The two zones lie on either side of UTC. In Los Angeles 23:30 in summer is 06:30 UTC on the
    // next day, in Kiritimati it is 09:30 UTC on the same day, so a bound taken for UTC moves
    // files across an edge in at least one of them. tzset has to follow each change of TZ.
    lumira::test::ScopedEnv tz("TZ", zone);
    tzset();
    lumira::test::TempDir dir;
    struct File {
      const char* name;
      const char* when;
    } files[] = {{"before.jpg", "2026-06-30 23:29"}, {"at.jpg", "2026-06-30 23:30"},
                 {"inside.jpg", "2026-07-01 12:00"}, {"end.jpg", "2026-07-02 23:30"},
                 {"after.jpg", "2026-07-02 23:31"}};
    for (const File& f : files) {
      dir.write(f.name, "x");
      int code = -1;
      // touch reads the time as local, so the zone must be in force before it runs. The files sit
      // one minute outside, exactly on and well inside the bounds.
      lumira::test::RunProgram({"touch", "-m", "-d", f.when, dir.file(f.name)}, &code);
      ASSERT_EQ(code, 0) << zone;
    }
    CFileSearch search;
    // With this mode the last write time, which touch -m sets, is held against both bounds, and a
    // file exactly on a bound is found.
    search.m_timeMode = 2;
    search.SetLoDate(Local(2026, 6, 30, 23, 30));
    search.SetHiDate(Local(2026, 7, 2, 23, 30));
    EXPECT_EQ(Found(search, DriveFolder(dir.path()), "*.jpg", FALSE), (Names{"at.jpg", "end.jpg", "inside.jpg"}))
        << zone;
    // Without a time mode the bounds are not looked at.
    search.m_timeMode = 0;
    EXPECT_EQ(Found(search, DriveFolder(dir.path()), "*.jpg", FALSE).size(), 5u) << zone;
  }
  tzset();
}

TEST(FileSearchTest, SubfoldersAreSearchedOnlyWhenRecursive) {
  lumira::test::TempDir dir;
  dir.write("top.jpg", "x");
  fs::create_directories(dir.path() / "a/b");
  dir.write("a/b/deep.jpg", "x");
  CFileSearch search;
  // Nothing has set m_recursive yet, so this also shows that a new search goes into subfolders by
  // default.
  EXPECT_EQ(Found(search, DriveFolder(dir.path()), "*.jpg", FALSE), (Names{"deep.jpg", "top.jpg"}));
  search.m_recursive = FALSE;
  EXPECT_EQ(Found(search, DriveFolder(dir.path()), "*.jpg", FALSE), (Names{"top.jpg"}));
}

TEST(FileSearchTest, AnEmptyTreeReportsTenPercentForItsFirstFile) {
  lumira::test::TempDir dir;
  dir.write("empty.jpg", "");
  Collector found;
  CFileSearch search;
  search.m_callback = &found;
  search.SetRoot(DriveFolder(dir.path()).c_str());
  search.SetSearchString("*.jpg");
  search.m_wordsMode = FALSE;
  search.Search();
  ASSERT_FALSE(found.percents.empty());
  EXPECT_EQ(found.percents.back(), 10);
}

TEST(FileSearchTest, AnAnswerOfZeroTwiceStopsTheWalk) {
  lumira::test::TempDir dir;
  // With so many files a zero answer that was overlooked would show up as further finds and
  // further reports.
  for (int i = 0; i < 250; ++i) dir.write("f" + std::to_string(i) + ".jpg", "x");
  Collector found;
  found.answer = 0;
  CFileSearch search;
  search.m_callback = &found;
  search.SetRoot(DriveFolder(dir.path()).c_str());
  search.SetSearchString("*.jpg");
  search.m_wordsMode = FALSE;
  search.Search();
  // The first file's progress is asked twice, then the folder ends.
  EXPECT_EQ(found.paths.size(), 1u);
  EXPECT_EQ(found.percents.size(), 2u);
}

// Sticks of the test's own machine; the root drive is left out so that the
// walk covers only the test's tree.
TEST(FileSearchTest, AllDrivesWalkEndsOnALinkLoopAndFindsEachFileOnce) {
  lumira::test::FakeMachine machine;
  machine.Mount({{"STICK", "1234-ABCD"}, {"CARD", "5678-9ABC"}});
  // Two drives are needed: one holds a loop, the other can be reached both as a drive and through
  // a link.
  const fs::path stick = machine.StickFolder("STICK"), card = machine.StickFolder("CARD");
  fs::create_directories(stick / "photos/2026");
  fs::create_directories(card / "DCIM");
  machine.dir.write("media/ann/STICK/photos/a.png", "x");
  machine.dir.write("media/ann/STICK/photos/2026/b.png", "x");
  machine.dir.write("media/ann/CARD/DCIM/c.png", "x");
  machine.dir.write("media/ann/CARD/DCIM/d.jpg", "x");
  // The target is relative to the link's own folder, so it leads from photos/2026 back to the top
  // of the stick. A walk that follows it blindly would not end.
  fs::create_directory_symlink("../..", stick / "photos/2026/loop");
  // c.png can now be reached through the stick as well as on the card, and is still expected once.
  fs::create_directory_symlink(card, stick / "to-card");

  Collector found;
  CFileSearch search;
  search.m_callback = &found;
  // No root is set in this test, which makes the search visit every drive type whose bit is clear
  // in this mask.
  search.m_excludedDriveTypes |= 1u << DRIVE_FIXED;
  search.SetSearchString("*.png");
  search.m_wordsMode = FALSE;
  search.Search();
  EXPECT_EQ(found.Sorted(), (Names{"a.png", "b.png", "c.png"}));

  // The owner's stop ends the walk at its limit.
  for (int i = 0; i < 30; ++i) machine.dir.write("media/ann/CARD/DCIM/n" + std::to_string(i) + ".png", "x");
  Collector limited;
  limited.stopAfter = 10;
  limited.search = &search;
  search.m_callback = &limited;
  search.Search();
  // The card now holds 31 matching files, so exactly ten means that no find is reported after the
  // call in which Stop was made.
  EXPECT_EQ(limited.paths.size(), 10u);
}

// The walk reads an entry's record only for what it reports; the record
// reported must still be the whole one a folder search gives.
TEST(FileSearchTest, FoundEntriesCarryTheirWholeRecords) {
  lumira::test::TempDir dir;
  // More than 65535 bytes, so a size cut to 16 bits would be noticed.
  dir.write("big.jpg", std::string(70000, 'b'));
  dir.write("sub/inner.jpg", "x");
  fs::create_directory(dir.path() / "jpg album");
  fs::create_symlink("big.jpg", dir.path() / "alias.jpg");
  // The folder behind this link also holds inner.jpg, yet the list below expects that name once:
  // the link itself is a find, its content is not found again.
  fs::create_directory_symlink("sub", dir.path() / "jpg link");
  std::vector<WIN32_FIND_DATA> records;
  struct Keeper : Collector {
    std::vector<WIN32_FIND_DATA>* records = nullptr;
    int OnFound(const char* path, const WIN32_FIND_DATA& data) override {
      // Stored before the base class notes path and name, so records, paths and names keep the
      // same index.
      records->push_back(data);
      return Collector::OnFound(path, data);
    }
  } keeper;
  keeper.records = &records;
  CFileSearch search;
  RunSearch(search, keeper, DriveFolder(dir.path()), "jpg", FALSE);
  ASSERT_EQ(keeper.Sorted(), (Names{"alias.jpg", "big.jpg", "inner.jpg", "jpg album", "jpg link"}));
  for (size_t i = 0; i < records.size(); ++i) {
    std::string path = keeper.paths[i];
    // A found folder ends with a backslash, and FindFirstFile needs the name without it.
    if (path.back() == '\\') path.pop_back();
    WIN32_FIND_DATA expected{};
    HANDLE find = FindFirstFile(path.c_str(), &expected);
    ASSERT_NE(find, INVALID_HANDLE_VALUE) << path;
    FindClose(find);
    const WIN32_FIND_DATA& got = records[i];
    EXPECT_EQ(got.dwFileAttributes, expected.dwFileAttributes) << path;
    EXPECT_EQ(got.nFileSizeLow, expected.nFileSizeLow) << path;
    EXPECT_EQ(CompareFileTime(&got.ftLastWriteTime, &expected.ftLastWriteTime), 0) << path;
    EXPECT_EQ(CompareFileTime(&got.ftCreationTime, &expected.ftCreationTime), 0) << path;
    EXPECT_STREQ(got.cFileName, expected.cFileName) << path;
  }
  // The position of big.jpg in names is also its position in records.
  EXPECT_EQ(records[std::find(keeper.names.begin(), keeper.names.end(), "big.jpg") - keeper.names.begin()].nFileSizeLow,
            70000u);
}

// An owner that keeps only paths gets no look at its finds, but the time
// and size tests must still see each entry's record.
TEST(FileSearchTest, AnOwnerOfPathsAloneStillGetsTheTimeAndSizeTests) {
  if (!lumira::test::HaveProgram("touch")) GTEST_SKIP() << "touch is missing";
  lumira::test::TempDir dir;
  dir.write("small.jpg", "x");
  dir.write("large.jpg", std::string(4096, 'x'));
  dir.write("old.jpg", std::string(4096, 'x'));
  dir.write("album.jpg/inner.jpg", "x");
  int code = -1;
  lumira::test::RunProgram({"touch", "-m", "-d", "2001-01-01 12:00", dir.file("old.jpg")}, &code);
  ASSERT_EQ(code, 0);
  struct PathsOnly : Collector {
    // Tells the search that OnFound will not look at its data argument, so the search may leave
    // the record unread unless a limit needs it.
    bool NeedsRecords() const override { return false; }
  };
  struct Case {
    const char* what;
    unsigned loKB;
    int timeMode;
    Names expected;
  } cases[] = {
      {"no test: names and the folder flag", 0, 0, {"album.jpg", "inner.jpg", "large.jpg", "old.jpg", "small.jpg"}},
      {"a size test reads sizes", 2, 0, {"large.jpg", "old.jpg"}},
      {"a time test reads times; folders take none", 0, 2, {"album.jpg", "inner.jpg", "large.jpg", "small.jpg"}},
  };
  for (const Case& c : cases) {
    PathsOnly found;
    CFileSearch search;
    search.SetLoSizeKB(c.loKB);
    search.m_timeMode = c.timeMode;
    // Set in every case, but it takes effect only in the one whose time mode is not 0.
    search.SetLoDate(Local(2020, 1, 1, 0, 0));
    RunSearch(search, found, DriveFolder(dir.path()), "jpg", TRUE);
    EXPECT_EQ(found.Sorted(), c.expected) << c.what;
    // The folder's path has to end with a backslash even when no record is wanted. "album.jpg\" is
    // 10 characters long, so it starts at size - 10 in the folder's own path, but 9 characters
    // earlier in that of inner.jpg.
    for (const std::string& path : found.paths)
      EXPECT_EQ(path.back() == '\\', path.find("album.jpg\\") == path.size() - 10) << path;
  }
}

// One walk: the progress is counted as it goes, so it must never run back,
// stay within its scale, and move over a tree of many folders.
TEST(FileSearchTest, ProgressRisesAsTheWalkGoesAndNeverFalls) {
  // Four folders of five folders with three files each: 60 files in 20 folders. The root and the
  // four upper folders hold no files, so without recursion nothing is found.
  lumira::test::TempDir dir;
  for (int a = 0; a < 4; ++a)
    for (int d = 0; d < 5; ++d)
      for (int f = 0; f < 3; ++f)
        dir.write("a" + std::to_string(a) + "/d" + std::to_string(d) + "/f" + std::to_string(f) + ".jpg", "x");
  for (BOOL recursive : {TRUE, FALSE}) {
    Collector found;
    CFileSearch search;
    search.m_recursive = recursive;
    RunSearch(search, found, DriveFolder(dir.path()), "*.jpg", FALSE);
    if (!recursive) {
      EXPECT_TRUE(found.paths.empty());
      continue;
    }
    EXPECT_EQ(found.paths.size(), 60u);
    // The 20 reports come from the folders that hold files; the four above them add none.
    ASSERT_EQ(found.percents.size(), 20u) << "one report for the first file of each folder";
    EXPECT_TRUE(std::is_sorted(found.percents.begin(), found.percents.end()));
    EXPECT_GE(found.percents.front(), 10);
    EXPECT_LE(found.percents.back(), 100);
    EXPECT_GE(found.percents.back(), 90) << "the last folder is near the end of the walk";
  }
}

TEST(FileSearchTest, WildcardPatternsMatchByteByByte) {
  struct Case {
    const char* name;
    const char* pattern;
    bool match;
  } cases[] = {
      {"a.jpg", "*.jpg", true},   {"a.jpg.bak", "*.jpg", false}, {"abc", "a?c", true},   {"ac", "a?c", false},
      {"abc", "abc*", true},      {"abc", "***", true},          {"", "*", true},        {"", "?", false},
      {"aaaaaaaaab", "*a*a*a*b", true}, {"aaaaaaaaaa", "*a*a*a*b", false},
  };
  // The two long names make every star give back characters. Ten a's against "*a*a*a*b" must end
  // in a mismatch, after the last star has looked for a b in vain.
  for (const Case& c : cases) EXPECT_EQ(MatchesSearchPattern(c.name, c.pattern), c.match) << c.name << " " << c.pattern;
}

}  // namespace

#include "files/model/CFileInfo.h"
#include "files/model/BrowserPathTests.h"
#include "files/model/CFileInfoEx.h"
#include "files/model/CTessoPathFileItem.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <string>

#include "foundation/paths/CTessoPath.h"
#include "platform/files/Files.h"
#include "platform/kernel/Time.h"
#include "tests/support/TempDir.h"

namespace {

bool FindData(const std::string& path, WIN32_FIND_DATA& data) {
  HANDLE find = FindFirstFileA(path.c_str(), &data);
  if (find == INVALID_HANDLE_VALUE) return false;
  FindClose(find);
  return true;
}

TEST(CFileInfo, PathSetsDisplayNameByKind) {
  struct Case {
    DWORD type;
    const char* path;
    const char* storedPath;
    const char* displayName;
  };
  const Case cases[] = {
      {25, "C:\\Photos\\Trip", "C:\\Photos\\Trip\\", "Trip"},
      {25, "C:\\Photos\\Trip\\", "C:\\Photos\\Trip\\", "Trip"},
      {25, "C:\\", "C:\\", ""},
      {27, "C:\\Photos\\Trip\\beach.jpg", "C:\\Photos\\Trip\\beach.jpg", "beach.jpg"},
      {4, "\\\\server\\share\\song.mp3", "\\\\server\\share\\song.mp3", "song.mp3"},
  };
  for (const Case& c : cases) {
    CFileInfo record;
    record.SetType(c.type);
    record.SetPath(c.path);
    EXPECT_STREQ(record.GetPath(), c.storedPath) << c.path;
    EXPECT_STREQ(record.GetDisplayName(), c.displayName) << c.path;
  }
  CFileInfo unc;
  unc.SetPath("\\\\server\\share\\song.mp3");
  EXPECT_STREQ(unc.m_driveText, "\\\\server\\share");
  EXPECT_EQ(unc.GetDriveNumber(), 100);
  EXPECT_TRUE(unc.IsVirtual());
}

TEST(CFileInfo, ClearKeepsOwnerAndCountButResetsTheRest) {
  auto* record = new CFileInfo();
  record->m_ownerName = "ann";
  record->SetDatabaseFileId(17);
  record->SetFileSize(5);
  record->SetPath("C:\\a.jpg");
  record->AddRef();
  record->AddRef();
  record->Clear();
  EXPECT_STREQ(record->m_ownerName, "ann");
  EXPECT_EQ(record->GetDatabaseFileId(), -1);
  EXPECT_EQ(record->m_stateB & CFileInfo::B11_DatabaseIdKnown, 0);
  EXPECT_EQ(record->m_stateA, 0);
  EXPECT_STREQ(record->GetPath(), "");
  EXPECT_EQ(record->Release(), 1) << "the count survives Clear";
  EXPECT_EQ(record->Release(), 0);
}

TEST(CFileInfo, CopiesLeaveCountAndPendingUsageBehind) {
  auto* record = new CFileInfo();
  record->AddRef();
  record->SetPath("C:\\a.mp3");
  record->AddUsage();
  CFileInfo* copy = record->Clone();
  EXPECT_STREQ(copy->GetPath(), "C:\\a.mp3");
  EXPECT_EQ(copy->GetPendingUsage(), 0);
  EXPECT_EQ(copy->AddRef(), 1);
  EXPECT_EQ(copy->Release(), 0);
  EXPECT_EQ(record->Release(), 0);
}

TEST(CFileInfo, RefreshFileTypeKeepsFinerCodes) {
  struct Case {
    DWORD old;
    const char* path;
    DWORD expected;
  };
  const Case cases[] = {
      {20, "C:\\v\\a.mpg", 20},  {29, "C:\\v\\a.wmv", 17}, {29, "C:\\v\\a.asf", 29},
      {32, "C:\\v\\a.wma", 32},  {35, "C:\\v\\a.wav", 35}, {23, "C:\\v\\a.avi", 23},
      {0, "C:\\v\\a.xyz", 1},
  };
  for (const Case& c : cases) {
    CFileInfo record;
    record.SetType(c.old);
    record.SetPath(c.path);
    RefreshFileType(record);
    EXPECT_EQ(record.GetType(), c.expected) << c.old << " " << c.path;
  }
}

TEST(CFileInfo, CreationTimes) {
  CFileInfo record;
  record.SetCreationTime(FILETIME{0, 0});
  EXPECT_FALSE(record.HasCreationTime()) << "a zero time is ignored";
  const SYSTEMTIME local = {2004, 5, 4, 6, 7, 8, 9, 0};
  record.SetCreationTimeFromSystemTime(local);
  EXPECT_TRUE(record.HasCreationTime());
  SYSTEMTIME back = {};
  record.GetCreationTimeLocal(back);
  EXPECT_EQ(back.wYear, 2004);
  EXPECT_EQ(back.wMonth, 5);
  EXPECT_EQ(back.wDay, 6);
  EXPECT_EQ(back.wHour, 7);
  EXPECT_EQ(back.wMinute, 8);
  EXPECT_EQ(back.wSecond, 9);
  FILETIME utcLocal = {};
  SystemTimeToFileTime(&local, &utcLocal);
  FILETIME expected = {};
  LocalFileTimeToFileTime(&utcLocal, &expected);
  EXPECT_EQ(record.GetCreationTime()->dwLowDateTime, expected.dwLowDateTime) << "stored in UTC";
  EXPECT_EQ(record.GetCreationTime()->dwHighDateTime, expected.dwHighDateTime);
}

TEST(CFileInfo, AudioPlayListTypes) {
  struct Case {
    DWORD type;
    int expected;
  };
  const Case cases[] = {{3, 1}, {4, 1}, {19, 1}, {6, 0}, {18, 0}, {27, 0}, {35, 0}, {36, 0}, {37, 0}, {38, 1}, {25, 1}};
  for (const Case& c : cases) {
    CFileInfo record;
    record.SetType(c.type);
    EXPECT_EQ(IsAudioPlayListType(record), c.expected) << c.type;
  }
}

TEST(CFileInfo, UpToDateComparesWithTheDisk) {
  lumira::test::TempDir dir;
  const std::string linux = dir.write("a.mp3", "x");
  const std::string path = platform::ToDrivePath(linux);
  WIN32_FIND_DATA data;
  ASSERT_TRUE(FindData(path, data));

  CFileInfo record;
  record.SetType(3);
  record.SetPath(path.c_str());
  record.m_gatheredMask = record.GetCapabilities();
  FILETIME older = data.ftLastWriteTime;
  older.dwHighDateTime -= 1;
  record.SetLastWriteTime(older);
  EXPECT_FALSE(record.IsUpToDate()) << "disk is newer";
  record.SetLastWriteTime(data.ftLastWriteTime);
  EXPECT_TRUE(record.IsUpToDate());
  record.m_gatheredMask = 0;
  EXPECT_FALSE(record.IsUpToDate(&data)) << "facts of the type not gathered";

  CFileInfo gone;
  gone.SetType(3);
  gone.SetPath((path + ".missing").c_str());
  EXPECT_TRUE(gone.IsUpToDate()) << "a file that no longer exists counts as up to date";
}

TEST(CFileInfo, PathObjectTakesItsTextAsItStands) {
  CFileInfo folder;
  folder.SetType(25);
  folder.SetPathObject(CTessoPath("C:\\Photos\\Trip"));
  EXPECT_STREQ(folder.GetPath(), "C:\\Photos\\Trip") << "no backslash is added";
  EXPECT_STREQ(folder.GetPathObject().GetFullPathString(), "C:\\Photos\\Trip");

  CFileInfo song;
  song.SetPathObject(CTessoPath("\\\\server\\share\\Music\\song.mp3"));
  EXPECT_STREQ(song.GetDisplayName(), "song.mp3");
  EXPECT_STREQ(song.m_driveText, "\\\\server\\share");
  EXPECT_STREQ(song.GetPathObject().GetFileName(), "song.mp3");
}

TEST(CFileInfo, PathFromRecordEndsFoldersWithABackslash) {
  CFileInfo folder;
  folder.SetType(25);
  folder.SetPath("C:\\Photos\\Trip");
  EXPECT_STREQ(TessoPathFromFileItem(folder).GetFullPathString(), "C:\\Photos\\Trip\\");

  CFileInfo photo;
  photo.SetPath("C:\\Photos\\Trip\\a.jpg");
  CTessoPath path("D:\\other");
  EXPECT_EQ(&SetFromFileItem(path, photo), &path);
  EXPECT_STREQ(path.GetFullPathString(), "C:\\Photos\\Trip\\a.jpg");
}

TEST(CFileInfo, SpecialFolderIsTheDesktop) {
  // The test's home is its own temporary folder.
  std::filesystem::create_directories(std::string(std::getenv("HOME")) + "/Desktop");
  const CTessoPath desktop = CTessoPath::CTessoPathSpecialFolder(RvOSAL::RvPath::kDesktop);
  ASSERT_FALSE(desktop.IsEmpty());
  CFileInfo record;
  record.SetType(25);
  record.SetPath(desktop.GetFullPathString());
  EXPECT_TRUE(record.IsSpecialFolder());
  record.SetPath("C:\\Somewhere\\Else\\");
  EXPECT_FALSE(record.IsSpecialFolder());
  CFileInfo empty;
  EXPECT_FALSE(empty.IsSpecialFolder());
}

}  // namespace

namespace {

// The browser's own view of a path, as it registers it: here every path
// below a "Favourites" root is special as well.
class FavouritesBrowser : public IBrowserPathTests {
 public:
  virtual ~FavouritesBrowser() = default;
  BOOL IsOrdinaryPath(const CTessoPath& path) override { return !IsBrowserPseudoRoot(path.GetFullPathString()); }
  BOOL IsSpecialPathObject(const CTessoPath& path) override {
    return !IsOrdinaryPath(path) || CString(path.GetFullPathString()).Find("Favourites:") == 0;
  }
};

TEST(CFileInfo, RealAndSpecialPathsFollowTheBrowsersPseudoRoots) {
  struct Case {
    const char* path;
    BOOL real, special, specialWithBrowser;
  } cases[] = {
      {"C:\\Photos\\a.jpg", TRUE, FALSE, FALSE},
      {"DRIVELIST\\", FALSE, TRUE, TRUE},
      {"wrkhistlist\\", FALSE, TRUE, TRUE},
      {"upnp://", FALSE, TRUE, TRUE},
      {"unc_root\\", FALSE, TRUE, TRUE},    // the network root in any case
      {"DriveList\\", TRUE, FALSE, FALSE},  // the drive list only as written
      {"Favourites:\\", TRUE, FALSE, TRUE},
      {"", TRUE, FALSE, FALSE},  // no path is never special
  };
  FavouritesBrowser browser;
  for (const Case& c : cases) {
    CFileInfo record;
    record.SetPathString(c.path);
    ASSERT_STREQ(record.GetPath(), c.path);
    EXPECT_EQ(record.IsRealPath(), c.real) << c.path;
    EXPECT_EQ(record.IsSpecialPath(), c.special) << c.path;
    SetBrowserPathTests(&browser);
    EXPECT_EQ(record.IsSpecialPath(), c.specialWithBrowser) << c.path;
    EXPECT_EQ(record.IsRealPath(), c.real) << c.path;
    SetBrowserPathTests(nullptr);
  }
}

TEST(CFileInfo, EditSideFilesOfPicturesAndFolders) {
  lumira::test::TempDir dir;
  dir.write("edited/a.jpg", "x");
  dir.write("edited/a.jpx", "x");
  dir.write("plain/b.jpg", "x");
  dir.write("deep/inner/c.jpx", "x");
  dir.write("songs/a.mp3", "x");
  dir.write("songs/a.jpx", "x");
  const struct {
    const char* path;
    DWORD type;
    BOOL has;
  } rows[] = {
      {"edited/a.jpg", 27, TRUE}, {"plain/b.jpg", 27, FALSE}, {"songs/a.mp3", 4, FALSE},
      {"deep", 25, TRUE},         {"plain", 25, FALSE},
  };
  for (const auto& row : rows) {
    CFileInfo record;
    record.SetType(row.type);
    record.SetPath(platform::ToDrivePath(dir.file(row.path)).c_str());
    EXPECT_EQ(record.HasEditSideFile(), row.has) << row.path;
  }
}

TEST(CFileInfo, OnlyAnUpToDateRecordKnowsItsContentIsProtected) {
  lumira::test::TempDir dir;
  const std::string path = platform::ToDrivePath(dir.write("a.wma", "x"));
  WIN32_FIND_DATA data;
  ASSERT_TRUE(FindData(path, data));
  CFileInfo record;
  record.SetType(26);
  record.SetPath(path.c_str());
  record.m_gatheredMask = record.GetCapabilities();
  record.m_stateA |= CFileInfo::A12_DrmProtected;
  record.SetLastWriteTime(data.ftLastWriteTime);
  EXPECT_TRUE(record.IsDrmProtected());
  CFileInfo stale(record);
  stale.m_stateA &= static_cast<WORD>(~CFileInfo::A9_UpToDate);
  FILETIME older = data.ftLastWriteTime;
  older.dwHighDateTime -= 1;
  stale.SetLastWriteTime(older);
  EXPECT_FALSE(stale.IsDrmProtected()) << "the file changed since it was read";
}

}  // namespace

namespace {

// A category list that counts its references.
class CountedList : public IRecordCategoryList {
 public:
  virtual ~CountedList() = default;
  LONG AddRef() override { return ++count; }
  LONG Release() override { return --count; }
  LONG count = 0;
};

TEST(CFileInfoEx, RecordsHoldTheirCategoryListWhileTheyLive) {
  CountedList first, second;
  {
    CFileInfoEx record;
    record.SetCategoryList(&first);
    record.SetCategoryList(&first);
    EXPECT_EQ(first.count, 1) << "setting the same list again keeps one reference";
    CFileInfoEx copy(record);
    EXPECT_EQ(first.count, 2);
    copy.SetCategoryList(&second);
    EXPECT_EQ(first.count, 1);
    copy = record;
    EXPECT_EQ(copy.GetCategoryList(), &first);
    EXPECT_EQ(second.count, 0);
    CFileInfoEx fromPlain{CFileInfo()};
    EXPECT_EQ(fromPlain.GetCategoryList(), nullptr);
  }
  EXPECT_EQ(first.count, 0);
}

}  // namespace

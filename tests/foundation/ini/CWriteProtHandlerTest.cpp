// Write protection, access checks and security attributes.

#include "foundation/ini/CWriteProtHandler.h"

#include <gtest/gtest.h>

#include <sys/stat.h>

#include <clocale>
#include <filesystem>
#include <string>

#include "foundation/ini/CRVIniFile.h"
#include "foundation/ini/CSID.h"
#include "foundation/ini/CSecurityAttributes.h"
#include "foundation/ini/CSetLocaleGuard.h"
#include "foundation/ini/CheckFileAccess.h"
#include "foundation/ini/IWriteProtHandlerUI.h"
#include "platform/files/FileApi.h"
#include "platform/files/PathConversion.h"
#include "tests/support/TempDir.h"

namespace {

using lumira::test::TempDir;
namespace fs = std::filesystem;

// The protection calls take the drive form, std::filesystem the Linux form.
std::string ProtectedDriveForm(const std::string& linuxPath) { return platform::ToDrivePath(linuxPath); }

// Answers every question the same way and counts them.
class ScriptedUI : public IWriteProtHandlerUI {
 public:
  // By default the answer is yes, for this one file only. A test sets just the fields in which it
  // differs.
  bool goOn = true, yesToAll = false, cancel = false;
  // Counts across all four kinds of question, so a test can also prove that none was asked again.
  int questions = 0;
  bool LiftVolumeProtection(LPCSTR, BOOL, BOOL&, BOOL& cancelled) override { return Answer(cancelled); }
  bool FolderRights(LPCSTR, BOOL, BOOL&, BOOL& cancelled) override { return Answer(cancelled); }
  bool ReadOnlyAttribute(LPCSTR, BOOL, BOOL&, BOOL& all, BOOL& cancelled) override {
    all = yesToAll;
    return Answer(cancelled);
  }
  bool SystemAttribute(LPCSTR, BOOL, BOOL&, BOOL& all, BOOL& cancelled) override {
    all = yesToAll;
    return Answer(cancelled);
  }

 private:
  // Cancel outweighs goOn. The flag is only ever set here, never cleared, so otherwise the
  // caller's own starting value remains.
  bool Answer(BOOL& cancelled) {
    ++questions;
    if (cancel) cancelled = TRUE;
    return goOn && !cancel;
  }
};

bool IsReadOnly(const std::string& path) { return GetFileAttributes(path.c_str()) & FILE_ATTRIBUTE_READONLY; }

// For a file that does not exist the folder decides, and asking must not create the file.
TEST(CWriteProtHandler, MissingFileInAWritableFolder) {
  TempDir dir;
  CWriteProtHandler handler(FALSE, nullptr);
  const std::string path = ProtectedDriveForm(dir.file("new.txt"));
  EXPECT_TRUE(handler.PrepareWrite(path.c_str()));
  // Starts as false, so the true expected below has to come from the handler's record of its
  // earlier answer.
  bool earlier = false;
  EXPECT_TRUE(handler.IsChecked(path.c_str(), earlier));
  EXPECT_TRUE(earlier);
  EXPECT_FALSE(fs::exists(dir.file("new.txt")));
}

TEST(CWriteProtHandler, YesToAllClearsReadOnlyUntilTheHandlerEnds) {
  TempDir dir;
  const std::string a = ProtectedDriveForm(dir.write("a.txt", "a")), b = ProtectedDriveForm(dir.write("b.txt", "b"));
  // Both files need lifting; without "yes to all" there would be two questions.
  ASSERT_TRUE(SetFileAttributes(a.c_str(), FILE_ATTRIBUTE_READONLY));
  ASSERT_TRUE(SetFileAttributes(b.c_str(), FILE_ATTRIBUTE_READONLY));
  ScriptedUI ui;
  ui.yesToAll = true;
  {
    // Lives only inside this block, so the attributes can be checked both while it exists and
    // after its destructor has put them back.
    CWriteProtHandler handler(TRUE, &ui);
    EXPECT_TRUE(handler.PrepareWrite(a.c_str()));
    EXPECT_TRUE(handler.PrepareWrite(b.c_str()));
    EXPECT_EQ(ui.questions, 1) << "the second file needs no question";
    EXPECT_FALSE(IsReadOnly(a));
    EXPECT_FALSE(IsReadOnly(b));
  }
  EXPECT_TRUE(IsReadOnly(a));
  EXPECT_TRUE(IsReadOnly(b));
}

// Every row starts with a read-only file. In the last row the user agrees and cancels at once, and
// the cancel wins.
TEST(CWriteProtHandler, AnswersTable) {
  struct Case {
    bool withUi, goOn, cancel, quiet;
    bool expected;
    const char* what;
  } cases[] = {
      {false, false, false, false, false, "no interface: a protection makes it fail"},
      {true, true, false, true, false, "quiet never asks"},
      {true, false, false, false, false, "the user says no"},
      {true, true, false, false, true, "the user says go on"},
      {true, true, true, false, false, "the user cancels"},
  };
  for (const auto& c : cases) {
    TempDir dir;
    const std::string path = ProtectedDriveForm(dir.write("ro.txt", "x"));
    ASSERT_TRUE(SetFileAttributes(path.c_str(), FILE_ATTRIBUTE_READONLY));
    ScriptedUI ui;
    ui.goOn = c.goOn;
    ui.cancel = c.cancel;
    CWriteProtHandler handler(FALSE, c.withUi ? &ui : nullptr);
    EXPECT_EQ(handler.PrepareWriteEx(path.c_str(), FALSE, c.quiet), c.expected) << c.what;
    // The attribute is gone exactly when the request succeeded; a refused request leaves the file
    // as it was.
    EXPECT_EQ(IsReadOnly(path), !c.expected) << c.what;
    if (c.cancel) {
      // This file has no protection at all, so its refusal can only come from the cancel before
      // it.
      const std::string other = ProtectedDriveForm(dir.write("w.txt", "x"));
      EXPECT_FALSE(handler.PrepareWrite(other.c_str())) << "after cancel every request fails";
    }
    // Done while the handler is still alive: Reset restores the attribute on its own, without
    // waiting for the destructor.
    handler.Reset();
    EXPECT_TRUE(IsReadOnly(path)) << "Reset puts the attribute back: " << c.what;
  }
}

TEST(CheckFileAccess, Table) {
  TempDir dir;
  const std::string file = ProtectedDriveForm(dir.write("f.txt", "x"));
  // These strings must outlive the table, whose rows only point into them.
  const std::string trailing = file + "\\", missing = file + ".missing";
  // Opening a pipe for reading normally blocks until somebody opens it for writing, so a check
  // that simply opened its target would hang here.
  ASSERT_EQ(::mkfifo(dir.file("pipe").c_str(), 0600), 0);
  const std::string pipe = ProtectedDriveForm(dir.file("pipe"));
  const std::string missingFolder = ProtectedDriveForm(dir.file("none/f.txt"));
  struct Case {
    const char* path;
    DWORD wanted;
    int expected;
    const char* what;
  } cases[] = {
      {nullptr, FILE_ACCESS_READ, FILE_ACCESS_UNDETERMINED, "no path"},
      {file.c_str(), FILE_ACCESS_READ | FILE_ACCESS_WRITE, FILE_ACCESS_ALLOWED, "own file"},
      {trailing.c_str(), FILE_ACCESS_READ, FILE_ACCESS_ALLOWED, "trailing separator cut"},
      {missing.c_str(), FILE_ACCESS_READ, FILE_ACCESS_NOT_FOUND, "missing file"},
      {"C:\\", FILE_ACCESS_READ, FILE_ACCESS_ALLOWED, "the root is not looked up"},
      {pipe.c_str(), FILE_ACCESS_READ | FILE_ACCESS_WRITE, FILE_ACCESS_ALLOWED, "a pipe is answered without blocking"},
      {file.c_str(), FILE_ACCESS_EXECUTE, FILE_ACCESS_DENIED, "a plain file is not executable"},
      {missingFolder.c_str(), FILE_ACCESS_READ, FILE_ACCESS_NOT_FOUND, "missing folder"},
  };
  for (const auto& c : cases) EXPECT_EQ(CheckFileAccess(c.path, c.wanted), c.expected) << c.what;
  const std::string folder = ProtectedDriveForm(dir.path().string());
  // Taken before the folder check. A test file that was created and deleted again would leave the
  // entry count right but still move this time.
  const auto folderTime = fs::last_write_time(dir.path());
  EXPECT_EQ(CheckFileAccess(folder.c_str(), FILE_ACCESS_READ | FILE_ACCESS_ADD_FILES), FILE_ACCESS_ALLOWED);
  EXPECT_EQ(CheckFileAccess(file.c_str(), FILE_ACCESS_READ | FILE_ACCESS_WRITE), FILE_ACCESS_ALLOWED);
  // The two entries are f.txt and the pipe.
  EXPECT_EQ(std::distance(fs::directory_iterator(dir.path()), fs::directory_iterator()), 2)
      << "the folder test leaves nothing behind";
  EXPECT_EQ(fs::last_write_time(dir.path()), folderTime) << "the folder test makes no file in it";
}

// Kind 9 is the one row that yields an empty identifier, and the checks below use it again as the
// failing input.
TEST(CSecurityAttributes, Identifiers) {
  struct Case {
    int kind;
    bool empty;
    DWORD trustee;
  } cases[] = {{0, false, 5}, {1, false, 5}, {2, false, 5}, {3, false, 2}, {4, false, 5}, {9, true, 7}};
  for (const auto& c : cases) {
    CSID sid(c.kind);
    EXPECT_EQ(sid.IsEmpty(), c.empty) << c.kind;
    EXPECT_EQ(sid.GetTrusteeType(), c.trustee) << c.kind;
  }
  CSecurityAttributes none;
  // A failed build leaves the object empty with a null attributes pointer, so nothing half-made
  // can be passed on.
  EXPECT_FALSE(none.CSecurityAttributesForSid(9, 0x10000000, 2, 3));
  EXPECT_TRUE(none.IsEmpty());
  EXPECT_EQ(none.GetSecurityAttributes(), nullptr);
  DWORD rights = 0;
  EXPECT_EQ(none.GetEffectiveRights(CSID(9), rights), 6u);
}

// Follows one set of rights all the way: built for an identifier, turned into permission bits,
// applied to a new file, and read back from that file.
TEST(CSecurityAttributes, LocalUsersFullAccessReachesNewSettingsFiles) {
  CSecurityAttributes shared;
  ASSERT_TRUE(shared.CSecurityAttributesForSid(CSID::kLocal, 0x10000000, CSecurityAttributes::kSetAccess, 3));
  unsigned bits = 0;
  ASSERT_TRUE(shared.GetPermissionBits(false, bits));
  EXPECT_EQ(bits, 0666u);
  // The flag adds the execute bits, turning 0666 into 0777.
  ASSERT_TRUE(shared.GetPermissionBits(true, bits));
  EXPECT_EQ(bits, 0777u);
  DWORD rights = 0;
  EXPECT_EQ(shared.GetEffectiveRights(CSID(CSID::kLocal), rights), 0u);
  EXPECT_EQ(rights, 0x10000000u);
  CSecurityAttributes copy;
  // Built from the raw attributes pointer alone, the form in which the settings file receives them
  // too.
  EXPECT_TRUE(copy.CSecurityAttributesFromAttributes(shared.GetSecurityAttributes()));
  EXPECT_FALSE(copy.IsEmpty());
  TempDir dir;
  const std::string linuxPath = dir.file("common.ini");
  {
    CRVIniFile file;
    // The attributes are given when the file is opened, although it does not exist yet; they have
    // to take effect when the save creates it.
    ASSERT_TRUE(file.CRVIniFileOpen(ProtectedDriveForm(linuxPath).c_str(), 0, shared.GetSecurityAttributes()));
    ASSERT_TRUE(file.WriteInt("s", "k", 1));
    ASSERT_TRUE(file.Flush());
  }
  CRVIniFile::FlushAll(true);
  // The usual creation mask would cut this down, for example 022 turns 0666 into 0644, so the full
  // bits show that the attributes were really applied. The mask 0777 drops everything but the
  // permission bits.
  EXPECT_EQ(static_cast<unsigned>(fs::status(linuxPath).permissions()) & 0777u, 0666u);
  CSecurityAttributes fromFile;
  ASSERT_TRUE(fromFile.CSecurityAttributesFromObject(ProtectedDriveForm(linuxPath).c_str(), CSecurityAttributes::kFileObject));
  ASSERT_TRUE(fromFile.GetPermissionBits(false, bits));
  EXPECT_EQ(bits, 0666u);
}

TEST(CSetLocaleGuard, RestoresTheLocale) {
  // Copied into a string at once, because a later setlocale call may overwrite the text behind the
  // returned pointer. With a null name the call only asks and changes nothing.
  const std::string before = std::setlocale(LC_NUMERIC, nullptr);
  {
    // The guard acts for the length of this block, so the last check runs after its destructor.
    CSetLocaleGuard guard(LC_NUMERIC, "C");
    EXPECT_TRUE(guard.IsSet());
    EXPECT_STREQ(std::setlocale(LC_NUMERIC, nullptr), "C");
  }
  EXPECT_EQ(std::setlocale(LC_NUMERIC, nullptr), before);
}

}  // namespace

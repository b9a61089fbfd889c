// Photos sent by e-mail through the controller: the batch converter makes
// them smaller with the "EMail" profile (its page asked first) in the
// temporary folder, and the desktop's mail program (a recording xdg-email
// first on PATH) gets them as attachments, one argument each; as a ZIP the
// one archive holds the two converted pictures. Cancel sends nothing.

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <sstream>
#include <string>
#include <vector>

#include "audio/convert/RegisterConversionService.h"
#include "export/dialogs/CExportPictureDlgUseCase.h"
#include "export/dialogs/RegisterPictureExport.h"
#include "files/arrays/CFileInfoArray.h"
#include "files/manager/FileChangeNotification.h"
#include "files/model/CFileInfo.h"
#include "files/model/MediaTypes.h"
#include "files/zip/IZipCommandUI.h"
#include "mainwnd/controller/CTessoMain.h"
#include "app/mode/IMainWindowHost.h"
#include "platform/files/PathConversion.h"
#include "platform/imaging/ImageCodecs.h"
#include "platform/mfc/CWinApp.h"
#include "tests/support/ModalAnswers.h"
#include "tests/support/Prerequisite.h"
#include "tests/support/QuietProgress.h"
#include "tests/support/RunProgram.h"
#include "tests/support/TempDir.h"
#include "tests/support/WaitUntil.h"
#include "tests/ui/dialogs/ScriptedDialog.h"
#include "tests/ui/info/InfoBoxTestSupport.h"

namespace {

namespace fs = std::filesystem;
using lumira::test::TempDir;

// Sends two large JPEGs through the controller's SendFilesByEMail and checks both the arguments
// that reach the mail program and the files left in temp/EMail. SetUp puts a shell script named
// xdg-email first on PATH, registers the host and the services the controller needs, and only then
// creates the controller; TearDown takes this apart again. Send answers the profile's page with a
// button, waits for the script's log and returns its lines. The ZIP tests also keep a
// PhotoMailZipUser alive during the call, which answers the archive dialog.
std::string PhotoMailDrive(const fs::path& path) { return platform::ToDrivePath(path.string()); }

// The application's side: its temporary folder.
class PhotoMailHost : public IMainWindowHost {
 public:
  void SetSplashText(const char*) override {}
  void CloseSplash() override {}
  CString GetCaption() override { return "Lumira"; }
  void SetNextMode(int) override {}
  int GetCurrentMode() override { return 7; }
  // Returns the caller's own default, so each setting behaves as if it had never been stored.
  int GetSettingInt(const char*, const char*, int value) override { return value; }
  void WriteSettingInt(const char*, const char*, int) override {}
  void SetTransportBarSetting(int) override {}
  int GetTransportBarSetting() override { return 0; }
  std::string GetTempFolder() override { return temporary; }
  // A drive path ending in a backslash, filled by SetUp before the host is registered.
  std::string temporary;
};

// The archive dialog as the user fills it: a name, no password.
class PhotoMailZipUser : public IZipCommandUI {
 public:
  // Registers itself for as long as it lives, so a test that makes an archive declares one before
  // calling Send.
  PhotoMailZipUser() { SetZipCommandUI(this); }
  ~PhotoMailZipUser() override { SetZipCommandUI(nullptr); }
  BOOL PickFolder(const char*, CString&) override { return FALSE; }
  int AskZipParameters(UINT, ZipParameters& parameters) override {
    // Given without an extension; the archive is expected as Holiday.ZIP.
    parameters.archiveName = "Holiday";
    return IDOK;
  }
  // Hands out the address of a member, so this object has to outlive the archive job.
  IProgressDlg* ShowProgressMessage(UINT, UINT) override { return &progress; }
  void CloseProgressMessage() override {}
  lumira::test::QuietProgress progress;
};

class PhotoMailTest : public testing::Test {
 protected:
  static void SetUpTestSuite() {
    // One folder serves all tests of the suite, and the variable naming it is set before the first
    // SetUp runs.
    common_ = new TempDir;
    setenv("LUMIRA_COMMON_DIR", common_->path().c_str(), 1);
  }
  static void TearDownTestSuite() {
    unsetenv("LUMIRA_COMMON_DIR");
    delete common_;
  }
  void SetUp() override {
    // getenv returns null for an unset variable, and a std::string must not be built from null.
    oldPath_ = std::getenv("PATH") ? std::getenv("PATH") : "";
    // Send reads this file as soon as it exists. The script therefore writes mail.tmp beside it
    // and renames that at the end, so the name appears only with the full contents.
    log_ = bin_.file("mail");
    // One argument a line, written whole once the program has them all.
    const std::string stub = bin_.write(
        "xdg-email", "#!/bin/sh\nfor a in \"$@\"; do printf '%s\\n' \"$a\"; done > \"" + log_ + ".tmp\"\nmv \"" +
                         log_ + ".tmp\" \"" + log_ + "\"\n");
    // Without the execute permission the search along PATH would pass over the script.
    fs::permissions(stub, fs::perms::owner_all);
    // In front, so the script wins over an installed xdg-email; the old folders stay behind it,
    // since the script itself needs mv and the tests need identify and unzip.
    setenv("PATH", (bin_.path().string() + ":" + oldPath_).c_str(), 1);
    SetDialogApplication(&application_);
    app_.m_pMainWnd = &main_;
    fs::create_directories(dir_.path() / "temp");
    host_.temporary = PhotoMailDrive(dir_.path() / "temp") + "\\";
    SetMainWindowHost(&host_);
    RegisterPictureExport();
    RegisterConversionService(true);
    controller_ = CTessoMain::GetInstance();
    // A fatal failure in SetUp skips the test's body, but TearDown still runs.
    ASSERT_NE(controller_, nullptr);
    fs::create_directories(dir_.path() / "photos");
    for (const char* name : {"first.jpg", "second.jpg"}) {
      const std::string path = (dir_.path() / "photos" / name).string();
      // Plain grey at three bytes a pixel, 36,000,000 bytes in all. At 4000x3000 the picture is
      // far above the mail size, so a result of 800x600 can only come from a conversion.
      std::vector<uint8_t> bits(static_cast<size_t>(4000) * 3000 * 3, 0x70);
      ASSERT_TRUE(lumira::imaging::EncodeJpegFile(path.c_str(), bits.data(), 4000, 3000, false, 85));
      auto* record = new CFileInfo;
      record->SetPath(PhotoMailDrive(path).c_str());
      record->SetDisplayName(name);
      record->SetType(FileTypePicture);
      records_.Add(record);
    }
  }
  void TearDown() override {
    // The test's main window keeps no catalogue to tell of the new files.
    DiscardQueuedFileChanges(main_.m_hWnd);
    // The controller goes first, while the host, the conversion service and the main window are
    // still in place.
    CTessoMain::DeleteInstance();
    RegisterConversionService(false);
    SetMainWindowHost(nullptr);
    app_.m_pMainWnd = nullptr;
    SetDialogApplication(nullptr);
    // PATH belongs to the whole process; left as it is, the next SetUp would save it with this
    // test's folder at the front.
    setenv("PATH", oldPath_.c_str(), 1);
  }
  // Sends the photos, the profile's page answered with `button`; the
  // arguments the mail program got (none when it was not started).
  std::vector<std::string> Send(bool asZip, int button, bool& sent, std::string* page) {
    // Has to exist before the call below, because the page runs its modal loop inside
    // SendFilesByEMail.
    lumira::test::ModalAnswers answers({[&](HWND dialog) {
      if (page) *page = "shown";
      ui_test::Click(dialog, button);
    }});
    sent = controller_->SendFilesByEMail(records_, asZip);
    std::vector<std::string> arguments;
    // A cancelled job starts no mail program, so there is nothing to wait for. After a sent one
    // the script may still be running; if its log never appears the list stays empty and the
    // caller's comparison fails.
    if (!sent || !lumira::test::WaitUntil([&] { return fs::exists(log_); })) return arguments;
    std::istringstream lines(TempDir::read(log_));
    for (std::string line; std::getline(lines, line);) arguments.push_back(line);
    return arguments;
  }
  // The native path of a file in the job's folder, which is the form the mail program receives,
  // not the drive path.
  std::string Linux(const char* name) const { return (dir_.path() / "temp" / "EMail" / name).string(); }

  static inline TempDir* common_ = nullptr;
  CWinApp app_;
  ui_test::TestApplication application_;
  ui_test::TestMainWindow main_;
  PhotoMailHost host_;
  // bin_ holds the script and its log, dir_ the photos and the temporary folder, so the check of
  // what lies in temp does not see the log.
  TempDir bin_, dir_;
  std::string oldPath_, log_;
  CFileInfoArray records_;
  CTessoMain* controller_ = nullptr;
};

TEST_F(PhotoMailTest, BothPhotosAreMadeEMailSizedAndAttachedToOneMessage) {
  LUMIRA_REQUIRE_TOOL(lumira::test::HaveProgram("identify"), "ImageMagick");
  bool sent = false;
  std::string page;
  const std::vector<std::string> arguments = Send(false, IDOK, sent, &page);
  ASSERT_TRUE(sent);
  EXPECT_EQ(page, "shown") << "the profile's page is asked first";
  // Comparing the whole list also catches an extra argument or a changed order; each picture needs
  // an --attach of its own.
  const std::vector<std::string> expected = {"--subject", "Lumira",           "--attach",
                                             Linux("first.jpg"), "--attach", Linux("second.jpg")};
  EXPECT_EQ(arguments, expected);
  for (const char* name : {"first.jpg", "second.jpg"}) {
    SCOPED_TRACE(name);
    EXPECT_EQ(lumira::test::RunProgram({"identify", "-format", "%w %h", Linux(name)}), "800 600");
  }
  EXPECT_TRUE(fs::exists(dir_.path() / "photos" / "first.jpg")) << "the originals stay";
}

TEST_F(PhotoMailTest, AsZipTheArchiveHoldsTheTwoConvertedPictures) {
  LUMIRA_REQUIRE_TOOL(lumira::test::HaveProgram("unzip"), "unzip");
  PhotoMailZipUser zip;
  bool sent = false;
  const std::vector<std::string> arguments = Send(true, IDOK, sent, nullptr);
  ASSERT_TRUE(sent);
  const std::string archive = Linux("Holiday.ZIP");
  EXPECT_EQ(arguments, (std::vector<std::string>{"--subject", "Lumira", "--attach", archive}));
  // Starts at -1, so a run that sets no exit code cannot pass as unzip's 0 for a whole archive.
  int code = -1;
  lumira::test::RunProgram({"unzip", "-t", archive}, &code);
  EXPECT_EQ(code, 0) << "the archive tests whole";
  std::string listing = lumira::test::RunProgram({"unzip", "-Z1", archive});
  // The entries carry no folder and keep the order of the records.
  EXPECT_EQ(listing, "first.jpg\nsecond.jpg\n");
  // The pictures in the archive are the converted ones.
  const std::string packed = lumira::test::RunProgram({"unzip", "-p", archive, "first.jpg"});
  // unzip -p writes only the entry's bytes, so their number must match the converted copy left
  // beside the archive.
  EXPECT_EQ(packed.size(), fs::file_size(Linux("first.jpg")));
}

// The copies are the user's alone, and only the last job's are kept: the
// mail program reads them after the job has returned.
TEST_F(PhotoMailTest, TheCopiesAreTheUsersAloneAndOnlyTheLastJobsAreKept) {
  PhotoMailZipUser zip;
  // Also makes the job's folder exist beforehand, so the permission check below covers a folder
  // that was found and not only a new one.
  dir_.write("temp/EMail/earlier.jpg", "an earlier job's copy");
  bool sent = false;
  Send(false, IDOK, sent, nullptr);
  ASSERT_TRUE(sent);
  EXPECT_FALSE(fs::exists(Linux("earlier.jpg")));
  const auto others = fs::perms::group_all | fs::perms::others_all;
  EXPECT_EQ(fs::status(dir_.path() / "temp" / "EMail").permissions() & others, fs::perms::none);
  // The first message's log would otherwise end the wait in the second Send at once, before the
  // script has run again.
  fs::remove(log_);
  DiscardQueuedFileChanges(main_.m_hWnd);
  Send(true, IDOK, sent, nullptr);
  ASSERT_TRUE(sent);
  for (const char* name : {"first.jpg", "second.jpg", "Holiday.ZIP"}) {
    SCOPED_TRACE(name);
    ASSERT_TRUE(fs::exists(Linux(name)));
    EXPECT_EQ(fs::status(Linux(name)).permissions() & others, fs::perms::none);
  }
  // Counts the entries of temp; the only one allowed is the EMail folder.
  EXPECT_EQ(std::distance(fs::directory_iterator(dir_.path() / "temp"), fs::directory_iterator()), 1)
      << "nothing of the job lies beside its folder";
}

TEST_F(PhotoMailTest, CancellingTheProfilesPageSendsNothing) {
  // Starts as true, so the false expected below has to come from the call.
  bool sent = true;
  const std::vector<std::string> arguments = Send(false, IDCANCEL, sent, nullptr);
  EXPECT_FALSE(sent);
  EXPECT_TRUE(arguments.empty());
  EXPECT_FALSE(fs::exists(log_)) << "the mail program was not started";
}

}  // namespace

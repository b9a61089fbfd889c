// The export chooser on the headless display: the stored choice shown, the
// packager's column emptied without the packager, a click stored at once,
// and the sign-up address opened only when it is a web page (a browser of
// the test's own, first on PATH, records what it is given).

#include <gtest/gtest.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <string>

#include "platform/base/ProgramFile.h"
#include "platform/display/Display.h"
#include "platform/files/PathConversion.h"
#include "platform/user/Controls.h"
#include "platform/user/User.h"
#include "playback/playlist/CPlaylistExportDlg.h"
#include "playback/playlist/IOnlineAlbumClient.h"
#include "tests/support/ModalAnswers.h"
#include "tests/support/TempDir.h"
#include "tests/support/WaitUntil.h"
#include "tests/ui/dialogs/ScriptedDialog.h"

namespace {

namespace fs = std::filesystem;
using D = CPlaylistExportDlg;
using lumira::test::ModalAnswers;

// The place in this array is not the stored number. kZipFiles sits at index 8 yet is stored as 9,
// and a stored 7 checks none of these buttons.
constexpr int kChoiceButtons[] = {D::kConvertAll, D::kToDesktop, D::kToExe,   D::kToScreensaver,
                                  D::kSendEmail,  D::kToCalendar, D::kToVideo, D::kToMobile,
                                  D::kZipFiles,   D::kZipEmail,  D::kUpload};

bool Checked(HWND dialog, int id) { return ::SendMessage(::GetDlgItem(dialog, id), BM_GETCHECK, 0, 0) == BST_CHECKED; }
// IsWindowVisible also needs a visible parent, so this answers correctly only while the dialog is
// on the screen, that is, inside a script given to Run.
bool Shown(HWND dialog, int id) { return ::IsWindowVisible(::GetDlgItem(dialog, id)) != FALSE; }
void Click(HWND dialog, int id) { ::SendMessage(::GetDlgItem(dialog, id), BM_CLICK, 0, 0); }

// The service as the test's server would describe it.
class TestService : public IOnlineAlbumClient {
 public:
  // Both getters read public fields, so a test can change the address between two runs without
  // registering the service again.
  std::string GetServiceName() override { return name; }
  std::string GetSignUpAddress() override { return address; }
  std::string name, address;
};

class PlaylistExportDlgTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // The script appends each argument on a line of its own to a log named after its own path,
    // which is the file Opened reads.
    bin_.write("xdg-open", "#!/bin/sh\nprintf '%s\\n' \"$@\" >> \"$0.log\"\n");
    fs::permissions(bin_.path() / "xdg-open", fs::perms::owner_all);
    oldPath_ = std::getenv("PATH");
    // The test's folder goes in front so that its xdg-open is found before an installed one. The
    // old PATH stays behind it for other programs.
    setenv("PATH", (bin_.path().string() + ":" + oldPath_).c_str(), 1);
    lumira::display::StartDisplay(lumira::display::DisplayKind::Headless);
  }
  void TearDown() override {
    // A registered service is a local of the test body, so the pointer must not last into the next
    // test. The check for the title "Online Album" also needs no service to be registered.
    SetOnlineAlbumClient(nullptr);
    lumira::display::StopDisplay();
    setenv("PATH", oldPath_.c_str(), 1);
  }
  std::string Opened() const {
    const fs::path log = bin_.path() / "xdg-open.log";
    return fs::exists(log) ? lumira::test::TempDir::read(log.string()) : std::string();
  }
  // Runs the dialog; `script` acts on it before Cancel closes it.
  void Run(const std::function<void(HWND)>& script) {
    ui_test::ScriptedBox<CPlaylistExportDlg> dialog(nullptr);
    dialog.onShown = [&](CPlaylistExportDlg& self) {
      script(self.m_hWnd);
      // DoModal returns only when the dialog closes, so this click ends the run. Scripts may
      // capture locals by reference because they finish before Run returns.
      Click(self.m_hWnd, IDCANCEL);
    };
    dialog.DoModal();
  }

  lumira::test::TempDir bin_;
  std::string oldPath_;
};

TEST_F(PlaylistExportDlgTest, TheStoredChoiceIsChecked) {
  const struct {
    int stored;
    int checked;  // 0: no button
  } cases[] = {{0, D::kConvertAll}, {6, D::kToVideo}, {9, D::kZipFiles}, {7, 0}, {42, 0}};
  for (const auto& c : cases) {
    // The choice is stored before the dialog is made, because the test checks what a newly opened
    // dialog shows.
    D::ExportType() = c.stored;
    int count = 0;
    // For a value without a button nothing may be checked, so the result starts as right. The
    // count still fails the case if some button is checked.
    bool right = c.checked == 0;
    Run([&](HWND dialog) {
      for (int id : kChoiceButtons)
        if (Checked(dialog, id)) ++count, right = id == c.checked;
    });
    EXPECT_EQ(count, c.checked ? 1 : 0) << "stored " << c.stored;
    EXPECT_TRUE(right) << "stored " << c.stored;
  }
}

TEST_F(PlaylistExportDlgTest, WithoutThePackagerTheCreativeColumnIsEmpty) {
  // Three of these flags start at the failing value, so a script that never ran cannot pass the
  // test.
  bool creativeShown = true, creativeTitle = false, sendTitle = false, forwarding = true;
  std::string box;
  Run([&](HWND dialog) {
    creativeShown = false;
    for (int id : {D::kToScreensaver, D::kToDesktop, D::kToCalendar, D::kToExe}) creativeShown |= Shown(dialog, id);
    for (int id : {D::kSendEmail, D::kToMobile, D::kZipFiles, D::kZipEmail}) forwarding &= Shown(dialog, id);
    creativeTitle = Shown(dialog, D::kCreativeTitle);
    sendTitle = Shown(dialog, D::kSendTitle);
    char text[128] = {};
    ::GetDlgItemText(dialog, D::kOnlineBox, text, sizeof text);
    box = text;
  });
  EXPECT_FALSE(creativeShown) << "no packshow beside the test program";
  EXPECT_TRUE(creativeTitle) << "the column keeps its title while the other column has buttons";
  EXPECT_TRUE(sendTitle);
  EXPECT_TRUE(forwarding);
  EXPECT_EQ(box, "Online Album") << "no service names itself";
}

// The packager is looked for beside the program: the folder the program's
// executable lies in, on the drive that holds it.
TEST(PlaylistExportPackager, IsLookedForBesideTheProgram) {
  std::string onLinux;
  // PackagerPath gives a drive path, so it is converted before it is compared with the Linux
  // folder. A failed conversion ends the test, since there would be nothing to compare.
  ASSERT_TRUE(platform::ToLinuxPath(D::PackagerPath(), onLinux)) << D::PackagerPath();
  EXPECT_EQ(onLinux, platform::ProgramLinuxFolder() + "/packshow");
}

TEST_F(PlaylistExportDlgTest, AClickStoresItsChoiceAtOnce) {
  D::ExportType() = 0;
  int whileOpen = -1;
  bool shown = false;
  Run([&](HWND dialog) {
    Click(dialog, D::kZipEmail);
    // Read while the dialog is still open, which tells storing at the click from storing on close.
    // The second read, after Run, shows that Cancel does not undo it.
    whileOpen = D::ExportType().GetValue();
    shown = Checked(dialog, D::kZipEmail) && !Checked(dialog, D::kConvertAll);
  });
  EXPECT_EQ(whileOpen, 10);
  EXPECT_TRUE(shown);
  EXPECT_EQ(D::ExportType().GetValue(), 10) << "Cancel keeps the click";
}

// Only a web page is opened; a local file or no address tells the user so.
TEST_F(PlaylistExportDlgTest, OnlyAWebSignUpAddressIsOpened) {
  TestService service;
  service.name = "Photo Cloud";
  SetOnlineAlbumClient(&service);
  const struct {
    const char* address;
    bool told;
  } cases[] = {
      {"file:///etc/passwd", true},
      {"", true},
      {"javascript:alert(1)", true},
      {"https://albums.example.test/signup", false},
  };
  for (const auto& c : cases) {
    service.address = c.address;
    int told = 0;
    std::string title;
    Run([&](HWND dialog) {
      char text[128] = {};
      ::GetDlgItemText(dialog, D::kOnlineBox, text, sizeof text);
      title = text;
      // The answer must be in place before the click, because the message box is modal and the
      // click does not return until the box is closed.
      ModalAnswers answers({[&told](HWND box) {
        ++told;
        ::SendMessage(box, WM_COMMAND, MAKEWPARAM(IDOK, BN_CLICKED), 0);
      }});
      Click(dialog, D::kRegisterButton);
    });
    EXPECT_EQ(told, c.told ? 1 : 0) << c.address;
    EXPECT_EQ(title, "Photo Cloud");
  }
  // The browser is a separate process and may write its log after the dialog has closed. If the
  // wait runs out, the comparison below fails.
  lumira::test::WaitUntil([&] { return !Opened().empty(); }, std::chrono::seconds(5));
  // All four cases share one log, so comparing the whole text also proves that the three refused
  // addresses never reached the browser.
  EXPECT_EQ(Opened(), "https://albums.example.test/signup\n") << "the browser saw only the web page";
}

}  // namespace

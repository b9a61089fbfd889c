// "Add unknown device..." in the import page's source box starts the
// dialogue that records a phone by hand; called off, it leaves the page
// without a source, on "no device".
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "acquire/devices/IPortableSources.h"
#include "acquire/import/CCameraImportDlg.h"
#include "acquire/import/CCameraListBox.h"
#include "acquire/import/CImportTabsDlg.h"
#include "app/core/CKestruneApp.h"
#include "export/devices/RegisterPortableImportSources.h"
#include "platform/display/Display.h"
#include "platform/files/PathConversion.h"
#include "platform/mfc/CWnd.h"
#include "platform/user/Controls.h"
#include "tests/support/ModalAnswers.h"
#include "tests/support/TempDir.h"

namespace {

class AddingPhoneMainWindow : public CWnd {
 public:
  // A visible popup with a class of its own, there to own the import window and the boxes that
  // open above it.
  AddingPhoneMainWindow() {
    CreateEx(0, AfxRegisterWndClass(0, nullptr, nullptr), "main", WS_POPUP | WS_VISIBLE, 0, 0, 900, 700, nullptr,
             nullptr);
  }
  // The window has to be destroyed while the object still exists. In the test it goes after the
  // import window, which is declared later.
  ~AddingPhoneMainWindow() override { DestroyWindow(); }
};

std::string AddingPhoneComboText(CWnd& page, int index) {
  char text[MAX_PATH] = "";
  // The buffer starts empty, so an index the box does not have gives an empty text.
  page.SendDlgItemMessage(CCameraImportDlg::kDevices, CB_GETLBTEXT, index, reinterpret_cast<LPARAM>(text));
  return text;
}

TEST(ImportPageAddsPhone, CallingTheAdditionOffLeavesThePageWithoutASource) {
  // The display has to run before the first window is made. The block below ends the windows and
  // the application before StopDisplay is called.
  lumira::display::StartDisplay(lumira::display::DisplayKind::Headless);
  {
    CKestruneApp app;
    lumira::test::TempDir dir;
    std::filesystem::create_directories(dir.path() / "card/DCIM/100TEST");
    // A single picture, so that exactly one row shows that the card was read.
    dir.write("card/DCIM/100TEST/IMG_0001.jpg", std::string(2000, 'x'));
    // The program's registration, without the device plug-ins' search.
    RegisterPortableImportSources();
    SetPortableSourcesMaker(nullptr);
    AddingPhoneMainWindow main;
    CImportTabsDlg window(CImportTabsDlg::kDevices, platform::ToDrivePath(dir.file("card")), &main);
    ASSERT_TRUE(window.Create(CImportTabsDlg::kTemplateId, &main));
    CCameraImportDlg& page = *window.GetDevicePage();
    ASSERT_EQ(page.GetCameraList()->GetFileRows().size(), 1u) << "the handed-over card is shown";
    const int count = static_cast<int>(page.SendDlgItemMessage(CCameraImportDlg::kDevices, CB_GETCOUNT));
    // The card, the entry for adding a device and the one for no device make three. The last two
    // are found by counting from the end, however many devices come before them.
    ASSERT_GE(count, 3);
    EXPECT_EQ(AddingPhoneComboText(page, count - 2), "Add unknown device...");
    EXPECT_EQ(AddingPhoneComboText(page, count - 1), "-- No external device is selected --");

    std::vector<std::string> texts;
    // The answers are set up before the choice is made, because both boxes open and close inside
    // the SendMessage below. They are used in this order: OK for the message, whose text is kept,
    // then Cancel for the folder.
    lumira::test::ModalAnswers answers({lumira::test::ModalAnswers::Box(IDOK, &texts),
                                        lumira::test::ModalAnswers::Type(0, "", IDCANCEL)});
    page.SendDlgItemMessage(CCameraImportDlg::kDevices, CB_SETCURSEL, count - 2);
    // CB_SETCURSEL does not notify the parent, so the change a user's click would report is sent
    // by hand.
    page.SendMessage(WM_COMMAND, MAKEWPARAM(CCameraImportDlg::kDevices, CBN_SELCHANGE),
                     reinterpret_cast<LPARAM>(page.GetDlgItem(CCameraImportDlg::kDevices)->GetSafeHwnd()));
    EXPECT_EQ(answers.answered, 2);
    ASSERT_EQ(texts.size(), 1u);
    // Searching backwards from position 0 can match only there, which makes this a test of how the
    // text begins.
    EXPECT_EQ(texts[0].rfind("Select the folder on your external device", 0), 0u) << texts[0];
    EXPECT_TRUE(page.GetCameraList()->GetFileRows().empty());
    EXPECT_EQ(page.SendDlgItemMessage(CCameraImportDlg::kDevices, CB_GETCURSEL), count - 1);
    window.DestroyWindow();
    // The adder is set for the whole process and would otherwise still be there for the tests that
    // follow.
    SetPortableDeviceAdder(nullptr);
  }
  lumira::display::StopDisplay();
}

}  // namespace

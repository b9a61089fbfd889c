// The print window run by the driver: the user picks a layout on the local
// page and presses Print; the photos go into the chosen PDF and the page's
// state is kept for the next print of the run.
#include <gtest/gtest.h>

#include <filesystem>
#include <mutex>
#include <regex>

#include "export/print/CPhotoPrint.h"
#include "export/print/CPhotoPrintDlg.h"
#include "export/print/CPrintTabsDlg.h"
#include "export/print/CPropertiesIndexPrintDlg.h"
#include "export/print/PhotoGridLayouts.h"
#include "platform/files/PathConversion.h"
#include "platform/kernel/Time.h"
#include "platform/mfc/CDC.h"
#include "platform/mfc/CFileDialog.h"
#include "platform/mfc/CWinApp.h"
#include "platform/user/CommonControls.h"
#include "platform/user/Controls.h"
#include "platform/user/User.h"
#include "tests/imaging/ImagingTestPictures.h"
#include "tests/support/ModalAnswers.h"
#include "tests/support/RunProgram.h"
#include "tests/support/TempDir.h"
#include "tests/ui/dialogs/ScriptedDialog.h"
#include "tests/ui/info/InfoBoxTestSupport.h"
#include "ui/dialogs/IDialogApplication.h"
#include "ui/progress/CProgressMessageDlg.h"
#include "ui/progress/ProgressIds.h"

namespace {

using lumira::test::TempDir;

// Looks through all descendants of `host`, not only its direct children, for the window that has
// the layout list as its own direct child, since GetDlgItem searches one level only. `host` itself
// is not tested, and the result is null when nothing matches, so callers check it before use.
HWND FindPage(HWND host) {
  HWND found = nullptr;
  ::EnumChildWindows(
      host,
      [](HWND child, LPARAM param) -> BOOL {
        if (!::GetDlgItem(child, CPhotoPrintDlg::kLayoutList)) return TRUE;
        *reinterpret_cast<HWND*>(param) = child;
        // FALSE ends the enumeration, so the first match stays in `found`.
        return FALSE;
      },
      reinterpret_cast<LPARAM>(&found));
  return found;
}

// CB_SETCURSEL moves the selection without telling the parent. The CBN_SELCHANGE command is
// therefore sent by hand, with the id in the low word and the list's handle in lParam, or the page
// would not react as it does to a user's choice. `entry` counts from 0.
void Choose(HWND page, int id, int entry) {
  HWND list = ::GetDlgItem(page, id);
  ::SendMessage(list, CB_SETCURSEL, entry, 0);
  ::SendMessage(page, WM_COMMAND, MAKEWPARAM(id, CBN_SELCHANGE), reinterpret_cast<LPARAM>(list));
}

// Members are built in the order app, application, main, dir and destroyed in reverse. The
// constructor's body can therefore hand out pointers to finished members, and the destructor's
// body must take them back.
class CPrintTabsDlgTest : public testing::Test {
 protected:
  CPrintTabsDlgTest() {
    SetDialogApplication(&application);
    app.m_pMainWnd = &main;
  }
  // Runs before the members go. `main` is destroyed before `app`, so without this `app` would hold
  // a pointer to a dead window for a moment, and the dialog application would stay set to an
  // object of a finished test.
  ~CPrintTabsDlgTest() override {
    app.m_pMainWnd = nullptr;
    SetDialogApplication(nullptr);
  }
  // One landscape photo, printed to a file with the first layout.
  void Prepare(CPhotoPrint& driver) {
    PhotoList photos{platform::ToDrivePath(dir.file("a.jpg"))};
    // A failed ASSERT leaves Prepare only, not the test that called it. That is why the callers
    // wrap the call in ASSERT_NO_FATAL_FAILURE.
    ASSERT_TRUE(imaging_test::WriteJpeg(photos[0], 400, 300));
    driver.ReplacePhotos(photos);
    // Written straight into the driver's own setup, because the tests that use Prepare open
    // CPrintTabsDlg over that same object. The tests that go through Print() save a setup first
    // instead.
    driver.GetPrintSetup().choice.outputFile = platform::ToDrivePath(dir.file("x.pdf"));
    driver.SelectLayout(0, &driver.GetPrintSetup());
  }
  CWinApp app;
  ui_test::TestApplication application;
  ui_test::TestMainWindow main;
  TempDir dir;
};

// Entry 2 of the layout list puts four photos on a page, so five photos fill one page and leave
// one photo for a second.
TEST_F(CPrintTabsDlgTest, FourPerPageToAFilePrintsFivePhotosOnTwoPages) {
  PhotoList photos;
  for (int i = 0; i < 5; ++i) {
    photos.push_back(platform::ToDrivePath(dir.file("p" + std::to_string(i) + ".jpg")));
    ASSERT_TRUE(imaging_test::WriteJpeg(photos.back(), 400, 300));
  }
  const std::string pdf = dir.file("prints.pdf");
  {
    // Print() takes no setup, so the output file is handed over through the saved printer
    // settings. They must be saved before Print() opens its window.
    PRINTDLG setup;
    setup.choice.outputFile = platform::ToDrivePath(pdf);
    CPhotoPrint().SavePrinterSettings(setup);
  }
  bool shown = false, okEnabled = false;
  // Print() blocks until its window closes, so the script has to be queued beforehand. It only
  // records what it sees in the captured flags, and they are checked once Print() has returned.
  main.Later([&] {
    HWND host = ::FindWindow(nullptr, "Print");
    HWND page = host ? FindPage(host) : nullptr;
    shown = page && ::IsWindowVisible(page);
    if (!page) return;
    Choose(page, CPhotoPrintDlg::kLayoutList, 2);
    // Read before the click, because the click closes the window and the button with it. The
    // layout is chosen first, so this is the state of the button for the new layout.
    okEnabled = ::IsWindowEnabled(::GetDlgItem(page, IDOK));
    ui_test::Click(page, IDOK);
  });
  CPhotoPrint driver;
  // 1 is the result of a finished print; leaving the window with Cancel gives 0, as the next test
  // expects.
  EXPECT_EQ(driver.Print(photos, 1), 1);
  EXPECT_TRUE(shown) << "the local page is shown first";
  EXPECT_TRUE(okEnabled);
  std::smatch m;
  const std::string info = lumira::test::RunProgram({"pdfinfo", pdf});
  // ASSERT, because `m[1]` below holds nothing useful unless the search matched. The tool's whole
  // output is shown on failure.
  ASSERT_TRUE(std::regex_search(info, m, std::regex("Pages:\\s+(\\d+)"))) << info;
  EXPECT_EQ(m[1], "2");
  // Asked of the class and not of `driver`: the state is shared by the drivers of one run. Slot 13
  // holds the list entry chosen above.
  EXPECT_EQ(CPhotoPrint::RunState().values[13], 2) << "the layout is kept for the next print";
}

TEST_F(CPrintTabsDlgTest, QuitPrintsNothing) {
  PhotoList photos{platform::ToDrivePath(dir.file("a.jpg"))};
  ASSERT_TRUE(imaging_test::WriteJpeg(photos[0], 40, 30));
  PRINTDLG setup;
  setup.choice.outputFile = platform::ToDrivePath(dir.file("none.pdf"));
  CPhotoPrint().SavePrinterSettings(setup);
  // Cancel is pressed on the host window itself, so the page need not be looked up as it is for
  // Print, whose button lies on the page.
  main.Later([&] {
    if (HWND host = ::FindWindow(nullptr, "Print")) ui_test::Click(host, IDCANCEL);
  });
  CPhotoPrint driver;
  EXPECT_EQ(driver.Print(photos, 1), 0);
  // Checks the disk as well as the result, as a file could have been created before the window was
  // left.
  EXPECT_FALSE(std::filesystem::exists(dir.file("none.pdf")));
}

}  // namespace

namespace {

TEST_F(CPrintTabsDlgTest, ThePreviewDrawsTheFirstPage) {
  CPhotoPrint driver;
  ASSERT_NO_FATAL_FAILURE(Prepare(driver));
  ui_test::ScriptedBox<CPrintTabsDlg> host(1, &driver, &driver.GetPrintSetup(), &main);
  bool hasWindow = false, drew = false;
  host.onShown = [&](CPrintTabsDlg& self) {
    CBitmapCtrl& preview = self.GetLocalPage()->GetPreview();
    hasWindow = preview.m_hWnd != nullptr;
    // Waits for the preview's drawing to end, at most 100 × 50 ms = 5 seconds. Reading the pixel
    // earlier could meet a page that is still blank.
    for (int i = 0; i < 100 && preview.IsRunning(); ++i) ::Sleep(50);
    if (CDC* memory = preview.GetMemoryDC()) {
      CRect client;
      preview.GetClientRect(&client);
      // The middle of the picture stands for the photo: on an empty sheet this pixel would be
      // white.
      drew = ::GetPixel(memory->GetSafeHdc(), client.Width() / 2, client.Height() / 2) != RGB(255, 255, 255);
    }
    // DoModal() below returns only when the box is closed, so the script has to end by closing it.
    ui_test::Click(self.m_hWnd, IDCANCEL);
  };
  host.DoModal();
  EXPECT_TRUE(hasWindow);
  EXPECT_TRUE(drew) << "the photo is in the preview's picture";
}

}  // namespace

namespace {

TEST_F(CPrintTabsDlgTest, WithoutTheAutomaticPreviewItsButtonDrawsThePageAnew) {
  CPhotoPrint driver;
  ASSERT_NO_FATAL_FAILURE(Prepare(driver));
  ui_test::ScriptedBox<CPrintTabsDlg> host(1, &driver, &driver.GetPrintSetup(), &main);
  bool drew = false;
  host.onShown = [&](CPrintTabsDlg& self) {
    CPhotoPrintDlg* page = self.GetLocalPage();
    CBitmapCtrl& preview = page->GetPreview();
    // The first drawing must be over before the page is whitened below; if it were still running,
    // it could put the photo back and the button would seem to work.
    for (int i = 0; i < 100 && preview.IsRunning(); ++i) ::Sleep(50);
    // CheckDlgButton changes the mark without a notification, so the BN_CLICKED command after it
    // is what tells the page that the automatic preview is off.
    page->CheckDlgButton(CPhotoPrintDlg::kAutomaticPreview, BST_UNCHECKED);
    page->SendMessage(WM_COMMAND, MAKEWPARAM(CPhotoPrintDlg::kAutomaticPreview, BN_CLICKED), 0);
    CDC* memory = preview.GetMemoryDC();
    CRect client;
    preview.GetClientRect(&client);
    // A white page: only a new drawing puts the photo back.
    if (memory) ::PatBlt(memory->GetSafeHdc(), 0, 0, client.Width(), client.Height(), WHITENESS);
    page->SendMessage(WM_COMMAND, MAKEWPARAM(CPhotoPrintDlg::kRenderPreview, BN_CLICKED), 0);
    for (int i = 0; i < 100 && preview.IsRunning(); ++i) ::Sleep(50);
    // The memory DC is asked for again rather than reused, so that the pixel comes from whatever
    // picture the preview holds after the new drawing.
    if ((memory = preview.GetMemoryDC()))
      drew = ::GetPixel(memory->GetSafeHdc(), client.Width() / 2, client.Height() / 2) != RGB(255, 255, 255);
    ui_test::Click(self.m_hWnd, IDCANCEL);
  };
  host.DoModal();
  EXPECT_TRUE(drew) << "Preview drew the photo into the page again";
}

TEST_F(CPrintTabsDlgTest, TheIndexPrintsCaptionsAreChosenInItsProperties) {
  PhotoList photos{platform::ToDrivePath(dir.file("a.jpg"))};
  ASSERT_TRUE(imaging_test::WriteJpeg(photos[0], 40, 30));
  CPhotoPrint driver;
  driver.ReplacePhotos(photos);
  driver.GetPrintSetup().choice.outputFile = platform::ToDrivePath(dir.file("x.pdf"));
  ui_test::ScriptedBox<CPrintTabsDlg> host(1, &driver, &driver.GetPrintSetup(), &main);
  // Both flags start as the opposite of what is expected, so a script that never ran cannot pass.
  bool enabledForGrid = true, enabledForIndex = false;
  TPhotoPrintOptions chosen;
  host.onShown = [&](CPrintTabsDlg& self) {
    HWND page = self.GetLocalPage()->m_hWnd;
    // Taken before the layout changes, while the page still has the grid layout it opened with.
    // Entry 9, chosen next, is the index print.
    enabledForGrid = ::IsWindowEnabled(::GetDlgItem(page, CPhotoPrintDlg::kIndexProperties));
    Choose(page, CPhotoPrintDlg::kLayoutList, 9);
    enabledForIndex = ::IsWindowEnabled(::GetDlgItem(page, CPhotoPrintDlg::kIndexProperties));
    // Queued before the click on the properties button, because that click opens a modal box and
    // comes back only when the box is closed. The queued script runs inside that box.
    main.Later([] {
      HWND properties = ::FindWindow(nullptr, "IndexPrint");
      if (!properties) return;
      // Each click turns a check box over: the file name goes from on to off and the size from off
      // to on. The expected values 0 and 1 below follow from these defaults.
      ui_test::Click(properties, CPropertiesIndexPrintDlg::kFileName);
      ui_test::Click(properties, CPropertiesIndexPrintDlg::kSize);
      ui_test::Click(properties, IDOK);
    });
    ui_test::Click(page, CPhotoPrintDlg::kIndexProperties);
    // Read after the properties box has closed and before the print window does, while the page
    // still exists.
    chosen = self.GetLocalPage()->GetPrintOptions();
    ui_test::Click(self.m_hWnd, IDCANCEL);
  };
  host.DoModal();
  EXPECT_FALSE(enabledForGrid) << "only the index print has properties";
  EXPECT_TRUE(enabledForIndex);
  EXPECT_EQ(chosen.captionFileName, 0) << "the file name, on by default, was cleared";
  EXPECT_EQ(chosen.captionFileSize, 1);
  // A second page that is never shown and shares nothing with the first, so the size option can
  // only come from the settings. It was stored by OK in the properties box, and Cancel in the
  // print window did not take it back.
  CPhotoPrintDlg fresh(nullptr);
  EXPECT_EQ(fresh.GetPrintOptions().captionFileSize, 1) << "kept in the settings";
}

}  // namespace

namespace {

// Gives screen coordinates, so the rectangles of different controls can be compared with each
// other directly.
CRect ChildRect(HWND page, int id) {
  CRect rect;
  ::GetWindowRect(::GetDlgItem(page, id), &rect);
  return rect;
}

TEST_F(CPrintTabsDlgTest, CopiesSpinOrientationPictureAndShadowsFollowThePage) {
  CPhotoPrint driver;
  // Set before Prepare, because Prepare passes this setup to SelectLayout and the page is opened
  // over it afterwards.
  driver.GetPrintSetup().choice.orientation = DMORIENT_PORTRAIT;
  ASSERT_NO_FATAL_FAILURE(Prepare(driver));
  ui_test::ScriptedBox<CPrintTabsDlg> host(1, &driver, &driver.GetPrintSetup(), &main);
  using P = CPhotoPrintDlg;
  int low = 0, high = 0;
  HWND buddy = nullptr, copies = nullptr;
  bool portraitShown = false, landscapeHidden = false, portraitHiddenAfter = false, landscapeShownAfter = false;
  CRect preview, top, bottom, left, right;
  host.onShown = [&](CPrintTabsDlg& self) {
    HWND page = self.GetLocalPage()->m_hWnd;
    // UDM_GETRANGE32 writes the lower limit through wParam and the upper one through lParam, both
    // as pointers to int, hence the casts of `&low` and `&high`.
    HWND spin = ::GetDlgItem(page, P::kCopiesSpin);
    ::SendMessage(spin, UDM_GETRANGE32, reinterpret_cast<WPARAM>(&low), reinterpret_cast<LPARAM>(&high));
    buddy = reinterpret_cast<HWND>(::SendMessage(spin, UDM_GETBUDDY, 0, 0));
    copies = ::GetDlgItem(page, P::kCopies);
    portraitShown = ::IsWindowVisible(::GetDlgItem(page, P::kPortraitPicture));
    landscapeHidden = !::IsWindowVisible(::GetDlgItem(page, P::kLandscapePicture));
    // The five rectangles are measured together and before the click on landscape, so they
    // describe one arrangement of the page.
    preview = ChildRect(page, P::kPreview), top = ChildRect(page, P::kShadowTop);
    bottom = ChildRect(page, P::kShadowBottom), left = ChildRect(page, P::kShadowLeft);
    right = ChildRect(page, P::kShadowRight);
    ui_test::Click(page, P::kLandscape);
    portraitHiddenAfter = !::IsWindowVisible(::GetDlgItem(page, P::kPortraitPicture));
    landscapeShownAfter = ::IsWindowVisible(::GetDlgItem(page, P::kLandscapePicture));
    ui_test::Click(self.m_hWnd, IDCANCEL);
  };
  host.DoModal();
  EXPECT_EQ(low, 1);
  EXPECT_EQ(high, P::kMaxCopies);
  EXPECT_EQ(buddy, copies) << "the spin counts the copies field";
  EXPECT_TRUE(portraitShown && landscapeHidden) << "a standing sheet for portrait";
  EXPECT_TRUE(portraitHiddenAfter && landscapeShownAfter) << "a lying sheet for landscape";
  // The orientation reached the driver's setup although the window was left with Cancel: the page
  // writes it while the window is open.
  EXPECT_EQ(driver.GetPrintSetup().choice.orientation, DMORIENT_LANDSCAPE);
  // A RECT's right and bottom lie one past its last pixel, so two controls touch when these edges
  // are equal. With a preview starting at y = 100, the top shadow has bottom 100 and fills row 99
  // last, and the side shadows start at 99, level with that row.
  const struct {
    const char* what;
    long got, expected;
  } edges[] = {
      {"top above the preview", top.bottom, preview.top},
      {"top from the left shadow's outer edge", top.left, left.left},
      {"top to the preview's right edge", top.right, preview.right},
      {"bottom below the preview", bottom.top, preview.bottom},
      {"bottom to the right shadow's outer edge", bottom.right, right.right},
      {"left beside the preview", left.right, preview.left},
      {"right beside the preview", right.left, preview.right},
      {"the sides one pixel above the preview", left.top, preview.top - 1},
      {"the sides down to its bottom", right.bottom, preview.bottom},
  };
  for (const auto& edge : edges) EXPECT_EQ(edge.got, edge.expected) << edge.what;
  // The table fixes where the top shadow ends but not where it starts, so a shadow of no height
  // would pass it.
  EXPECT_GT(top.Height(), 0) << "each shadow keeps its thickness";
}

}  // namespace

namespace {

// Presses the progress window's Cancel while it draws photo `cancelOn`.
class CancellingLayout : public CRPL8PerPage {
 public:
  // Counts first and then sends the cancel message. SendMessage returns only after the window has
  // handled it, so the cancellation is known before the base class draws. The photo is still
  // passed on to the base class, and stopping is left to the code that runs the print.
  int DrawPhoto(const char* path, const RECT& cell, HDC dc, const TPhotoPrintOptions* options,
                std::timed_mutex* lock, int quick, int part) override {
    ++drawn;
    if (drawn == cancelOn)
      if (auto* box = dynamic_cast<CProgressMessageDlg*>(m_progress)) box->SendMessage(progress_ids::kCancelMessage);
    return CRPL8PerPage::DrawPhoto(path, cell, dc, options, lock, quick, part);
  }
  int drawn = 0;
  // 0 means never, as `drawn` is at least 1 when the two are compared.
  int cancelOn = 0;
};

TEST_F(CPrintTabsDlgTest, CancelInTheProgressWindowEndsThePrintAndLeavesNoFile) {
  PhotoList photos;
  for (int i = 0; i < 5; ++i) {
    photos.push_back(platform::ToDrivePath(dir.file("p" + std::to_string(i) + ".jpg")));
    ASSERT_TRUE(imaging_test::WriteJpeg(photos.back(), 80, 60));
  }
  PRINTDLG setup;
  setup.choice.outputFile = platform::ToDrivePath(dir.file("cancelled.pdf"));
  CancellingLayout layout;
  // Five photos fit on one page of eight cells, so cancelling at the third falls in the middle of
  // a page: photos 4 and 5 must not reach DrawPhoto, and the count stays at 3.
  layout.cancelOn = 3;
  layout.SetPhotoList(photos);
  CProgressMessageDlg progress(progress_ids::kOneBarTwoTexts, &main);
  layout.SetProgress(&progress);
  HDC printer = CreatePrinterDC(setup.choice);
  ASSERT_NE(printer, nullptr);
  std::timed_mutex lock;
  const RECT unused{0, 0, 1, 1};
  const TPhotoPrintOptions options{};
  EXPECT_NE(layout.PrintDocument(printer, &setup, &unused, &lock, &options), 0);
  DeleteDC(printer);
  EXPECT_EQ(layout.drawn, 3) << "nothing is drawn after Cancel";
  EXPECT_FALSE(progress.GetSafeHwnd()) << "the progress window is closed";
  // Every entry of the folder is looked at, so a PDF left under another name is found too.
  for (const auto& entry : std::filesystem::directory_iterator(dir.path()))
    EXPECT_NE(entry.path().extension(), ".pdf") << "a cancelled print leaves no PDF";
}

}  // namespace

namespace {

// Choosing "Print to file" asks for the file's name; the photos go into
// the file named there.
TEST_F(CPrintTabsDlgTest, PrintToFileAsksForTheFile) {
  PhotoList photos{platform::ToDrivePath(dir.file("a.jpg"))};
  ASSERT_TRUE(imaging_test::WriteJpeg(photos[0], 400, 300));
  PRINTDLG setup;
  // The settings name one file and the chooser gets another. That shows which of them is used:
  // chosen.pdf must exist and offered.pdf must not.
  setup.choice.outputFile = platform::ToDrivePath(dir.file("offered.pdf"));
  CPhotoPrint().SavePrinterSettings(setup);
  const std::string chosen = platform::ToDrivePath(dir.file("chosen.pdf"));
  bool asked = false;
  main.Later([&] {
    HWND host = ::FindWindow(nullptr, "Print");
    HWND page = host ? FindPage(host) : nullptr;
    if (!page) return;
    // Has to be in place before the printer entry is chosen, since the chooser is modal and the
    // script could not go on to answer it. It lives to the end of the script, which covers the
    // click on Print as well.
    lumira::test::ModalAnswers answers({[&](HWND chooser) {
      // A field with this id marks the window as the file chooser, so `asked` stays false if some
      // other box comes up.
      asked = ::GetDlgItem(chooser, CFileDialog::kNameId) != nullptr;
      ::SetDlgItemText(chooser, CFileDialog::kNameId, chosen.c_str());
      ::SendMessage(chooser, WM_COMMAND, MAKEWPARAM(IDOK, BN_CLICKED), 0);
    }});
    // The file entry is the last one, after the printers of the machine, so its place has to be
    // counted: with two printers there are three entries and the file is entry 2.
    const int entries = static_cast<int>(::SendDlgItemMessage(page, CPhotoPrintDlg::kPrinterList, CB_GETCOUNT, 0, 0));
    Choose(page, CPhotoPrintDlg::kPrinterList, entries - 1);
    ui_test::Click(page, IDOK);
  });
  CPhotoPrint driver;
  EXPECT_EQ(driver.Print(photos, 1), 1);
  EXPECT_TRUE(asked) << "the file chooser came";
  EXPECT_NE(lumira::test::RunProgram({"pdfinfo", dir.file("chosen.pdf")}).find("Pages:"), std::string::npos);
  EXPECT_FALSE(std::filesystem::exists(dir.file("offered.pdf")));
}

}  // namespace

namespace {

// Cuts the text at 1023 characters plus the closing zero. The buffer starts empty, so a control
// without text gives an empty string.
std::string ItemText(HWND page, int id) {
  char text[1024] = "";
  ::GetDlgItemText(page, id, text, sizeof text);
  return text;
}

// The file printed to is shown as the Linux path it is, once (the device
// line names the file entry), and a Linux path typed in its place is where
// the photos go.
TEST_F(CPrintTabsDlgTest, TheOutputFileIsShownAndTypedAsALinuxPath) {
  PhotoList photos{platform::ToDrivePath(dir.file("a.jpg"))};
  ASSERT_TRUE(imaging_test::WriteJpeg(photos[0], 400, 300));
  PRINTDLG setup;
  setup.choice.outputFile = platform::ToDrivePath(dir.file("offered.pdf"));
  CPhotoPrint().SavePrinterSettings(setup);
  std::string field, device;
  main.Later([&] {
    HWND host = ::FindWindow(nullptr, "Print");
    HWND page = host ? FindPage(host) : nullptr;
    if (!page) return;
    // Both texts are read before the field is overwritten, as they show what the page filled in
    // from the saved settings.
    field = ItemText(page, CPhotoPrintDlg::kOutputFile);
    device = ItemText(page, CPhotoPrintDlg::kDeviceName);
    ::SetDlgItemText(page, CPhotoPrintDlg::kOutputFile, dir.file("typed.pdf").c_str());
    ui_test::Click(page, IDOK);
  });
  CPhotoPrint driver;
  EXPECT_EQ(driver.Print(photos, 1), 1);
  // The setup was given the drive form of the path, and the field must show the plain form that
  // `dir.file` returns.
  EXPECT_EQ(field, dir.file("offered.pdf"));
  EXPECT_EQ(device, "Print to file") << "the path stands once, in its field";
  EXPECT_NE(lumira::test::RunProgram({"pdfinfo", dir.file("typed.pdf")}).find("Pages:"), std::string::npos);
  EXPECT_FALSE(std::filesystem::exists(dir.file("offered.pdf")));
}

}  // namespace

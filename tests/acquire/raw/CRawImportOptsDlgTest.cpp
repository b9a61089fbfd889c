/*
 * Drives the RAW options dialog with scripted clicks, typed text and slider moves, then opens the
 * picture's side file to see what was written. Each Run shows a new dialog on the fixture's
 * current record, calls the script and closes with Cancel, so the values have to reach the side
 * file before the dialog ends. Choices stay with the picture between runs: UsePicture starts
 * afresh, while two runs without it share one side file.
 */
#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "acquire/raw/CRawImportOptsDlg.h"
#include "files/model/CFileInfo.h"
#include "imaging/sidefile/CJpxFile.h"
#include "platform/files/PathConversion.h"
#include "platform/user/CommonControls.h"
#include "platform/user/Controls.h"
#include "platform/user/User.h"
#include "tests/support/TempDir.h"
#include "tests/ui/dialogs/ScriptedDialog.h"

namespace {

using RawOptsDlg = CRawImportOptsDlg;
using lumira::test::TempDir;

// SendMessage returns only after the click is handled, so a script can check or press the next
// control straight away.
void Press(CWnd& dialog, int id) { ::SendMessage(dialog.GetDlgItem(id)->m_hWnd, BM_CLICK, 0, 0); }

void ReleaseSliderAt(CWnd& dialog, int id, int position) {
  const HWND slider = dialog.GetDlgItem(id)->m_hWnd;
  ::SendMessage(slider, TBM_SETPOS, TRUE, position);
  // TBM_SETPOS moves the thumb without telling the parent, so the scroll message a user's release
  // would cause is sent by hand. The position travels in the high word, and the slider's handle
  // tells the dialog which slider it was.
  dialog.SendMessage(WM_HSCROLL, MAKEWPARAM(TB_THUMBPOSITION, position), reinterpret_cast<LPARAM>(slider));
}

void Type(CWnd& dialog, int id, const char* text) { dialog.SetDlgItemText(id, text); }

class RawOptionsDialogTest : public ::testing::Test {
 protected:
  void SetUp() override { UsePicture("picture.dng"); }
  void TearDown() override { record_->Release(); }
  // A new picture without a side file.
  void UsePicture(const std::string& name) {
    // The first call, from SetUp, finds no record yet; later ones give back the reference to the
    // previous picture.
    if (record_) record_->Release();
    path_ = platform::ToDrivePath(dir_.write(name, "not developed here"));
    record_ = new CFileInfo();
    // The fixture's own reference, which keeps the record alive through each dialog until
    // UsePicture or TearDown releases it.
    record_->AddRef();
    record_->SetPath(path_.c_str());
  }

  // Runs the dialog with `script`, then closes it with Cancel.
  void Run(const std::function<void(RawOptsDlg&)>& script) {
    ui_test::ScriptedBox<RawOptsDlg> dialog(record_, nullptr);
    // Capturing the script by reference is enough, because DoModal does not return before the
    // script has run.
    dialog.onShown = [&](RawOptsDlg& self) {
      script(self);
      Press(self, IDCANCEL);
    };
    dialog.DoModal();
  }

  TempDir dir_;
  std::string path_;
  CFileInfo* record_ = nullptr;
};

TEST_F(RawOptionsDialogTest, EditsAndSlidersWriteWhatTheirRangesHold) {
  struct Case {
    const char* what;
    std::function<void(RawOptsDlg&)> act;
    // What the side file must hold afterwards. 10, -1 and 0 are the values read when nothing was
    // stored, so a refused entry such as brightness 501 leaves all three.
    int brightness, blackPoint, highlight;
  } cases[] = {
      {"slider released at 75", [](RawOptsDlg& d) { ReleaseSliderAt(d, RawOptsDlg::kBrightnessSlider, 75); }, 75, -1, 0},
      {"75 typed and applied (the slider's range)", [](RawOptsDlg& d) { Type(d, RawOptsDlg::kBrightnessEdit, "75"), Press(d, RawOptsDlg::kApplyButton); },
       75, -1, 0},
      {"brightness beyond the slider", [](RawOptsDlg& d) { Type(d, RawOptsDlg::kBrightnessEdit, "501"), Press(d, RawOptsDlg::kApplyButton); }, 10, -1, 0},
      {"black point -1 is the camera's", [](RawOptsDlg& d) { Type(d, RawOptsDlg::kBlackPointEdit, "-1"), Press(d, RawOptsDlg::kApplyButton); }, 10, -1, 0},
      {"black point 40", [](RawOptsDlg& d) { Type(d, RawOptsDlg::kBlackPointEdit, "40"), Press(d, RawOptsDlg::kApplyButton); }, 10, 40, 0},
      {"black point 100 only by slider", [](RawOptsDlg& d) { Type(d, RawOptsDlg::kBlackPointEdit, "100"), Press(d, RawOptsDlg::kApplyButton); }, 10, -1, 0},
      {"highlight 10 refused", [](RawOptsDlg& d) { Type(d, RawOptsDlg::kHighlightEdit, "10"), Press(d, RawOptsDlg::kApplyButton); }, 10, -1, 0},
      {"highlight slider at 9", [](RawOptsDlg& d) { ReleaseSliderAt(d, RawOptsDlg::kHighlightSlider, 9); }, 10, -1, 9},
      {"text is no number", [](RawOptsDlg& d) { Type(d, RawOptsDlg::kBrightnessEdit, "bright"), Press(d, RawOptsDlg::kApplyButton); }, 10, -1, 0},
  };
  int n = 0;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    // A new name for each case, case1.dng, case2.dng and so on; with a shared picture the 75 of
    // the first case would still be stored when a later one expects 10.
    UsePicture("case" + std::to_string(++n) + ".dng");
    Run(c.act);
    CJpxFile file(path_.c_str());
    EXPECT_EQ(file.GetRawBrightness(), c.brightness);
    EXPECT_EQ(file.GetRawBlackPoint(), c.blackPoint);
    EXPECT_EQ(file.GetRawHighlight(), c.highlight);
  }
}

TEST_F(RawOptionsDialogTest, SwitchesWriteAtOnceAndTheStoredChoiceIsShown) {
  Run([](RawOptsDlg& d) {
    Press(d, RawOptsDlg::kAhdRadio);
    Press(d, RawOptsDlg::kHalfSize);
    Press(d, RawOptsDlg::kCameraWhiteBalance);
  });
  {
    CJpxFile file(path_.c_str());
    EXPECT_EQ(file.GetRawInterpolationQuality(), 3);
    EXPECT_EQ(file.GetRawHalfSizeColorImage(), 1);
    EXPECT_EQ(file.GetRawUseCameraWhiteBalance(), 1);
    EXPECT_EQ(file.GetRawWholeImageWhiteBalance(), 0);
  }
  // Each starts with a value the checks below reject, so a script that never ran cannot pass.
  bool ahdShown = false, bilinearShown = true, halfShown = false;
  int brightnessShown = -5;
  // The same picture as in the first run: this dialog has to fill its controls from the side file
  // that run left behind.
  Run([&](RawOptsDlg& d) {
    ahdShown = d.IsDlgButtonChecked(RawOptsDlg::kAhdRadio) == BST_CHECKED;
    bilinearShown = d.IsDlgButtonChecked(RawOptsDlg::kBilinearRadio) == BST_CHECKED;
    halfShown = d.IsDlgButtonChecked(RawOptsDlg::kHalfSize) == BST_CHECKED;
    brightnessShown = static_cast<int>(d.GetDlgItemInt(RawOptsDlg::kBrightnessEdit));
    // A second click on the checked box clears it, which the last check reads back as 0.
    Press(d, RawOptsDlg::kHalfSize);
  });
  EXPECT_TRUE(ahdShown);
  EXPECT_FALSE(bilinearShown);
  EXPECT_TRUE(halfShown);
  EXPECT_EQ(brightnessShown, 10);
  EXPECT_EQ(CJpxFile(path_.c_str()).GetRawHalfSizeColorImage(), 0);
}

}  // namespace

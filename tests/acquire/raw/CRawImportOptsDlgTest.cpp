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

using D = CRawImportOptsDlg;
using lumira::test::TempDir;

void Press(CWnd& dialog, int id) { ::SendMessage(dialog.GetDlgItem(id)->m_hWnd, BM_CLICK, 0, 0); }

void ReleaseSliderAt(CWnd& dialog, int id, int position) {
  const HWND slider = dialog.GetDlgItem(id)->m_hWnd;
  ::SendMessage(slider, TBM_SETPOS, TRUE, position);
  dialog.SendMessage(WM_HSCROLL, MAKEWPARAM(TB_THUMBPOSITION, position), reinterpret_cast<LPARAM>(slider));
}

void Type(CWnd& dialog, int id, const char* text) { dialog.SetDlgItemText(id, text); }

class RawOptionsDialogTest : public ::testing::Test {
 protected:
  void SetUp() override { UsePicture("picture.dng"); }
  void TearDown() override { record_->Release(); }
  // A new picture without a side file.
  void UsePicture(const std::string& name) {
    if (record_) record_->Release();
    path_ = platform::ToDrivePath(dir_.write(name, "not developed here"));
    record_ = new CFileInfo();
    record_->AddRef();
    record_->SetPath(path_.c_str());
  }

  // Runs the dialog with `script`, then closes it with Cancel.
  void Run(const std::function<void(D&)>& script) {
    ui_test::ScriptedBox<D> dialog(record_, nullptr);
    dialog.onShown = [&](D& self) {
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
    std::function<void(D&)> act;
    int brightness, blackPoint, highlight;
  } cases[] = {
      {"slider released at 75", [](D& d) { ReleaseSliderAt(d, D::kBrightnessSlider, 75); }, 75, -1, 0},
      {"75 typed and applied (the slider's range)", [](D& d) { Type(d, D::kBrightnessEdit, "75"), Press(d, D::kApplyButton); },
       75, -1, 0},
      {"brightness beyond the slider", [](D& d) { Type(d, D::kBrightnessEdit, "501"), Press(d, D::kApplyButton); }, 10, -1, 0},
      {"black point -1 is the camera's", [](D& d) { Type(d, D::kBlackPointEdit, "-1"), Press(d, D::kApplyButton); }, 10, -1, 0},
      {"black point 40", [](D& d) { Type(d, D::kBlackPointEdit, "40"), Press(d, D::kApplyButton); }, 10, 40, 0},
      {"black point 100 only by slider", [](D& d) { Type(d, D::kBlackPointEdit, "100"), Press(d, D::kApplyButton); }, 10, -1, 0},
      {"highlight 10 refused", [](D& d) { Type(d, D::kHighlightEdit, "10"), Press(d, D::kApplyButton); }, 10, -1, 0},
      {"highlight slider at 9", [](D& d) { ReleaseSliderAt(d, D::kHighlightSlider, 9); }, 10, -1, 9},
      {"text is no number", [](D& d) { Type(d, D::kBrightnessEdit, "bright"), Press(d, D::kApplyButton); }, 10, -1, 0},
  };
  int n = 0;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    UsePicture("case" + std::to_string(++n) + ".dng");
    Run(c.act);
    CJpxFile file(path_.c_str());
    EXPECT_EQ(file.GetRawBrightness(), c.brightness);
    EXPECT_EQ(file.GetRawBlackPoint(), c.blackPoint);
    EXPECT_EQ(file.GetRawHighlight(), c.highlight);
  }
}

TEST_F(RawOptionsDialogTest, SwitchesWriteAtOnceAndTheStoredChoiceIsShown) {
  Run([](D& d) {
    Press(d, D::kAhdRadio);
    Press(d, D::kHalfSize);
    Press(d, D::kCameraWhiteBalance);
  });
  {
    CJpxFile file(path_.c_str());
    EXPECT_EQ(file.GetRawInterpolationQuality(), 3);
    EXPECT_EQ(file.GetRawHalfSizeColorImage(), 1);
    EXPECT_EQ(file.GetRawUseCameraWhiteBalance(), 1);
    EXPECT_EQ(file.GetRawWholeImageWhiteBalance(), 0);
  }
  bool ahdShown = false, bilinearShown = true, halfShown = false;
  int brightnessShown = -5;
  Run([&](D& d) {
    ahdShown = d.IsDlgButtonChecked(D::kAhdRadio) == BST_CHECKED;
    bilinearShown = d.IsDlgButtonChecked(D::kBilinearRadio) == BST_CHECKED;
    halfShown = d.IsDlgButtonChecked(D::kHalfSize) == BST_CHECKED;
    brightnessShown = static_cast<int>(d.GetDlgItemInt(D::kBrightnessEdit));
    Press(d, D::kHalfSize);
  });
  EXPECT_TRUE(ahdShown);
  EXPECT_FALSE(bilinearShown);
  EXPECT_TRUE(halfShown);
  EXPECT_EQ(brightnessShown, 10);
  EXPECT_EQ(CJpxFile(path_.c_str()).GetRawHalfSizeColorImage(), 0);
}

}  // namespace

// The recorder and disc information of an image drive, and their texts.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "burn/dialogs/CBurnDiscInfoDlg.h"
#include "burn/dialogs/CRecorderInfoDlg.h"
#include "burn/dvd/CBurnDvdSupport.h"
#include "burn/support/RecorderRecords.h"
#include "files/manager/CQuestionBox.h"
#include "platform/user/Controls.h"
#include "platform/user/User.h"
#include "tests/support/TempDir.h"
#include "tests/ui/dialogs/ScriptedDialog.h"

namespace {

TEST(CBurnDiscInfoDlg, Texts) {
  // 359847 sectors of 2048 bytes are 736966656 bytes, or 702.8 when divided by 1048576. As audio
  // at 75 sectors a second they are 4797 seconds and 72 sectors, hence 79:57:72, whose last part
  // is sectors and not hundredths.
  EXPECT_STREQ(CBurnDiscInfoDlg::SizeText(359847LL * 2048, 359847, true).GetString(),
               "702.8 MB (corresponds to 79:57:72 minute[s] audio)");
  // With no sectors the audio part is left out although it was asked for.
  EXPECT_STREQ(CBurnDiscInfoDlg::SizeText(0, 0, true).GetString(), "0.0 MB");
  EXPECT_STREQ(CBurnDiscInfoDlg::SizeText(4700000000LL, 2294921, false).GetString(), "4482.3 MB");
  struct Row {
    int value;
    const char* medium;
    const char* discType;
    const char* finalize;
  };
  // One number is looked up in three separate tables, so a row does not describe a real disc.
  // Value 10 lies past the known ones: the medium falls back to the same text as 0, the other two
  // to an empty string.
  const Row rows[] = {{0, "Not a blank CD", "", "Not finalized"}, {2, "CD-R", "Single session", "Completed"},
                      {7, "DVD-RW", "Audio CD", ""},               {9, "DVD+RW", "XA", ""},
                      {10, "Not a blank CD", "", ""}};
  for (const Row& row : rows) {
    EXPECT_STREQ(CBurnDiscInfoDlg::MediumText(row.value), row.medium) << row.value;
    EXPECT_STREQ(CBurnDiscInfoDlg::DiscTypeText(row.value), row.discType) << row.value;
    EXPECT_STREQ(CBurnDiscInfoDlg::FinalizeText(row.value), row.finalize) << row.value;
  }
}

TEST(CRecorderInfoDlg, FeatureBoxesAndUnknownCache) {
  EXPECT_EQ(CRecorderInfoDlg::FeatureBox(0), 4959);
  EXPECT_EQ(CRecorderInfoDlg::FeatureBox(13), 4970);
  // Zero means the feature bit has no check box, which callers must test before using the result
  // as a control id.
  EXPECT_EQ(CRecorderInfoDlg::FeatureBox(1), 0);
  EXPECT_EQ(CRecorderInfoDlg::FeatureBox(11), 0);
  RecorderInfoRecord record;
  // A freshly made record has no cache size yet and must not be shown as 0.0 KB. The size is held
  // in bytes: 2097152 / 1024 gives 2048.0.
  EXPECT_STREQ(CRecorderInfoDlg::CacheText(record).GetString(), "unknown");
  record.cacheSize = 2048 * 1024;
  EXPECT_STREQ(CRecorderInfoDlg::CacheText(record).GetString(), "2048.0 KB");
}

class Quiet : public IQuestionBox {
 public:
  Quiet() { SetQuestionBox(this); }
  ~Quiet() override { SetQuestionBox(nullptr); }
  int Ask(const char* text, UINT) override {
    // Questions are gathered with a line break after each, so a failing test can print them and an
    // exact comparison also shows how many there were. Texts passed to Inform are dropped.
    asked += std::string(text) + "\n";
    return IDOK;
  }
  void Inform(const char*) override {}
  std::string asked;
};

TEST(InfoDialogs, AnImageDriveIsListedAndShown) {
  lumira::test::TempDir dir;
  // The image file is not created beforehand; the drive has to be listed without it.
  CBurnDvdSupport support({CString(("stdio:" + dir.file("disc.iso")).c_str())}, false);
  Quiet quiet;
  CString recorder, manufacturer, medium, capacity;
  {
    ui_test::ScriptedBox<CRecorderInfoDlg> dialog(&support, nullptr);
    dialog.onShown = [&](CRecorderInfoDlg& self) {
      self.GetDlgItemText(CRecorderInfoDlg::kRecorder, recorder);
      self.GetDlgItemText(CRecorderInfoDlg::kManufacturer, manufacturer);
      ::SendMessage(self.GetDlgItem(CRecorderInfoDlg::kClose)->m_hWnd, BM_CLICK, 0, 0);
    };
    // The Close button ends the dialog with IDOK. The collected questions are printed on failure
    // because they may tell why it did not open.
    EXPECT_EQ(dialog.DoModal(), IDOK) << quiet.asked;
  }
  EXPECT_FALSE(recorder.IsEmpty());
  EXPECT_FALSE(manufacturer.IsEmpty());
  {
    ui_test::ScriptedBox<CBurnDiscInfoDlg> dialog(&support, nullptr);
    dialog.onShown = [&](CBurnDiscInfoDlg& self) {
      self.GetDlgItemText(CBurnDiscInfoDlg::kCapacity, capacity);
      self.GetDlgItemText(CBurnDiscInfoDlg::kMedium, medium);
      ::SendMessage(self.GetDlgItem(IDOK)->m_hWnd, BM_CLICK, 0, 0);
    };
    EXPECT_EQ(dialog.DoModal(), IDOK) << quiet.asked;
  }
  // Just the unit is checked, as the figure is not fixed by the test.
  EXPECT_NE(std::string(capacity.GetString()).find(" MB"), std::string::npos) << capacity.GetString();
  EXPECT_FALSE(medium.IsEmpty());
}

// An image file cannot simulate and is no CD or DVD writer; libburn only
// promises it never runs dry. The feature boxes show exactly that.
TEST(InfoDialogs, AnImageDriveShowsTheFeaturesTheRecordingEngineGrantsIt) {
  lumira::test::TempDir dir;
  CBurnDvdSupport support({CString(("stdio:" + dir.file("disc.iso")).c_str())}, false);
  Quiet quiet;
  std::vector<int> checked;
  ui_test::ScriptedBox<CRecorderInfoDlg> dialog(&support, nullptr);
  dialog.onShown = [&](CRecorderInfoDlg& self) {
    // Goes through bits 0 to 19 and skips those without a box, so the list holds bit numbers and
    // not control ids.
    for (int bit = 0; bit < 20; ++bit)
      if (const int box = CRecorderInfoDlg::FeatureBox(bit); box && self.IsDlgButtonChecked(box) == BST_CHECKED)
        checked.push_back(bit);
    ::SendMessage(self.GetDlgItem(CRecorderInfoDlg::kClose)->m_hWnd, BM_CLICK, 0, 0);
  };
  EXPECT_EQ(dialog.DoModal(), IDOK) << quiet.asked;
  // The braces make a vector with the single element 2; parentheses would make two zeros.
  EXPECT_EQ(checked, std::vector<int>{2}) << "only the protection against an idle buffer";
}

// Burn support that loads but finds no recorder says so, not that it could
// not load.
TEST(InfoDialogs, WithoutRecorderTheyTellWhyAndEnd) {
  CBurnDvdSupport support(std::vector<CString>{}, false);
  Quiet quiet;
  ui_test::ScriptedBox<CRecorderInfoDlg> dialog(&support, nullptr);
  // If the window opened, this would turn the result into IDOK and fail the check for -1.
  dialog.onShown = [](CRecorderInfoDlg& self) { self.EndDialog(IDOK); };
  EXPECT_EQ(dialog.DoModal(), -1);
  // The whole text is compared, so a second question would fail the test as well.
  EXPECT_EQ(quiet.asked, "No burner drive found.\n");
}

}  // namespace

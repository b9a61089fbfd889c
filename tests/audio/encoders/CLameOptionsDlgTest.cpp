// The LAME options dialog keeps bit rate and sample rate consistent while
// the user chooses them, resets to the defaults, and writes the area only
// on OK.
#include <gtest/gtest.h>

#include <cstring>
#include <functional>

#include "audio/encoders/CEncsSetProc.h"
#include "audio/encoders/CLameOptionsDlg.h"
#include "audio/encoders/TEncoderSettings.h"
#include "platform/user/Controls.h"
#include "platform/user/User.h"
#include "tests/ui/dialogs/ScriptedDialog.h"

namespace {

using LameDlg = CLameOptionsDlg;
using namespace lame_area;

// Works the LAME options dialog through its controls and then compares the settings area it was
// opened on. A test gets the area from Defaults, changes it, and gives a ScriptedBox a script that
// runs inside DoModal and ends with OK or Cancel. The area is examined only after DoModal returns.
// Helpers press buttons and pick combo entries by their item data, so the tests do not depend on
// the order of the entries.
void LamePress(CWnd& dialog, int id) { ::SendMessage(dialog.GetDlgItem(id)->m_hWnd, BM_CLICK, 0, 0); }

// Selects the entry of `combo` whose item data is `value`, as a user would.
void ChooseValue(CWnd& dialog, int combo, DWORD value) {
  const int count = static_cast<int>(dialog.SendDlgItemMessage(combo, CB_GETCOUNT, 0, 0));
  for (int i = 0; i < count; ++i)
    if (static_cast<DWORD>(dialog.SendDlgItemMessage(combo, CB_GETITEMDATA, i, 0)) == value) {
      dialog.SendDlgItemMessage(combo, CB_SETCURSEL, i, 0);
      // Setting the selection from code sends no notification, so the dialog would not adjust the
      // other rate without this message. It carries the combo's handle, as a real one does.
      dialog.SendMessage(WM_COMMAND, MAKEWPARAM(combo, CBN_SELENDOK),
                         reinterpret_cast<LPARAM>(dialog.GetDlgItem(combo)->m_hWnd));
      return;
    }
  // Records the failure without leaving the script, so the button press after it still closes the
  // modal dialog.
  ADD_FAILURE() << "no entry " << value << " in " << combo;
}

// The record is static so that the pointer stays valid after the return. Each call refills the
// same record, so an area from an earlier call loses its values.
BYTE* Defaults() {
  static TEncoderSettings record;
  CEncsSetProc::Get().Reset();
  InitEncoderSettings(kEncoderLame, &record, false);
  return record.area;
}

TEST(CLameOptionsDlg, KeepsRatesConsistentWhileChoosing) {
  // Each row sets a starting pair of rates, makes one choice and names the pair that OK must
  // store. A chosen sample rate moves the bit rate, as from 192000 to 160000 at 22050 Hz; a chosen
  // bit rate moves the sample rate, as 320000 does from 22050 to 44100.
  struct Row {
    const char* what;
    int32_t sampleRate, bitRate;
    int combo;
    DWORD choice;
    int32_t wantSampleRate, wantBitRate;
  } rows[] = {
      {"22050 Hz snaps 192 kbit to the MPEG-2 list", 44100, 192000, LameDlg::kSampleRateCombo, 22050, 22050, 160000},
      {"44100 Hz snaps 150 kbit up", 44100, 150000, LameDlg::kSampleRateCombo, 44100, 44100, 160000},
      {"44100 Hz keeps 192 kbit", 22050, 192000, LameDlg::kSampleRateCombo, 44100, 44100, 192000},
      {"320 kbit at 22050 Hz doubles the rate", 22050, 64000, LameDlg::kBitRateCombo, 320000, 44100, 320000},
      {"24 kbit at 44100 Hz halves the rate", 44100, 192000, LameDlg::kBitRateCombo, 24000, 22050, 24000},
      {"an average below the bit rate lowers it", 44100, 192000, LameDlg::kAverageCombo, 128000, 44100, 112000},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.what);
    BYTE* area = Defaults();
    SetAreaInt(area, kSampleRate, row.sampleRate);
    SetAreaInt(area, kBitRate, row.bitRate);
    ui_test::ScriptedBox<LameDlg> dialog(area, nullptr);
    dialog.onShown = [&](LameDlg& self) {
      ChooseValue(self, row.combo, row.choice);
      LamePress(self, IDOK);
    };
    ASSERT_EQ(dialog.DoModal(), IDOK);
    EXPECT_EQ(GetAreaInt(area, kSampleRate), row.wantSampleRate);
    EXPECT_EQ(GetAreaInt(area, kBitRate), row.wantBitRate);
    // The two checks together demand bit rate <= average <= maximum. In the last row an average of
    // 128000 takes the bit rate from 192000 down to 112000, a step below the average and not equal
    // to it.
    EXPECT_LE(GetAreaInt(area, kBitRate), GetAreaInt(area, kAverageBitRate));
    EXPECT_LE(GetAreaInt(area, kAverageBitRate), GetAreaInt(area, kMaxBitRate));
  }
}

TEST(CLameOptionsDlg, KindEnablesItsControlsAndCancelKeepsTheArea) {
  BYTE* area = Defaults();
  BYTE before[LameDlg::kAreaBytes];
  std::memcpy(before, area, sizeof before);
  ui_test::ScriptedBox<LameDlg> dialog(area, nullptr);
  // Each flag starts at the opposite of what is expected, so a script that did not run could not
  // pass.
  BOOL averageOnConstant = TRUE, sliderOnVariable = FALSE, averageOnAverage = FALSE;
  CString version;
  dialog.onShown = [&](LameDlg& self) {
    averageOnConstant = self.GetDlgItem(LameDlg::kAverageCombo)->IsWindowEnabled();
    LamePress(self, LameDlg::kVariableRadio);
    sliderOnVariable = self.GetDlgItem(LameDlg::kQualitySlider)->IsWindowEnabled();
    LamePress(self, LameDlg::kAverageRadio);
    averageOnAverage = self.GetDlgItem(LameDlg::kAverageCombo)->IsWindowEnabled();
    self.GetDlgItemText(LameDlg::kVersionText, version);
    LamePress(self, IDCANCEL);
  };
  ASSERT_EQ(dialog.DoModal(), IDCANCEL);
  EXPECT_FALSE(averageOnConstant);
  EXPECT_TRUE(sliderOnVariable);
  EXPECT_TRUE(averageOnAverage);
  EXPECT_NE(std::string(version.GetString()).find("3."), std::string::npos) << version.GetString();
  EXPECT_EQ(std::memcmp(area, before, sizeof before), 0);
}

TEST(CLameOptionsDlg, ResetRestoresTheDefaults) {
  BYTE* area = Defaults();
  // All five values differ from the defaults checked at the end, so each check shows that the
  // reset reached its field.
  SetAreaInt(area, kSampleRate, 22050);
  SetAreaInt(area, kBitRate, 64000);
  SetAreaInt(area, kMode, 0);
  SetAreaInt(area, kCrc, 0);
  SetAreaInt(area, kVbrKind, 2);
  ui_test::ScriptedBox<LameDlg> dialog(area, nullptr);
  dialog.onShown = [&](LameDlg& self) {
    LamePress(self, LameDlg::kResetButton);
    LamePress(self, IDOK);
  };
  ASSERT_EQ(dialog.DoModal(), IDOK);
  EXPECT_EQ(GetAreaInt(area, kSampleRate), 44100);
  EXPECT_EQ(GetAreaInt(area, kBitRate), 192000);
  EXPECT_EQ(GetAreaInt(area, kMode), 1);
  EXPECT_EQ(GetAreaInt(area, kCrc), 1);
  EXPECT_EQ(GetAreaInt(area, kVbrKind), 0);
}

}  // namespace

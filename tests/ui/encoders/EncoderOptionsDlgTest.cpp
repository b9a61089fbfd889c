/*
 * Runs the encoder option dialogs modally and compares what they show and what they store. Each
 * test gives a dialog a record and an `onShown` script; the script notes the state of the controls
 * in local variables and presses a button, which ends DoModal. The record is checked only after
 * that, because it may change on OK but not on Cancel. The WMA dialog also takes its formats and
 * defaults from a registered context, which must exist while the dialog runs.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "platform/mfc/CWnd.h"
#include "platform/user/Controls.h"
#include "platform/user/User.h"
#include "tests/ui/dialogs/ScriptedDialog.h"
#include "ui/encoders/CMP3EncOptionsDlg.h"
#include "ui/encoders/CMSAudioOptionsDlg.h"
#include "ui/encoders/COggVorbisOptionsDlg.h"

namespace {

using Ogg = COggVorbisOptionsDlg;

std::string ComboText(CWnd& dialog, int id) {
  const int item = static_cast<int>(dialog.SendDlgItemMessage(id, CB_GETCURSEL, 0, 0));
  if (item < 0) return "<none>";
  char text[64] = "";
  dialog.SendDlgItemMessage(id, CB_GETLBTEXT, item, reinterpret_cast<LPARAM>(text));
  return text;
}

// Gives 0 for constant, 1 for average and 2 for variable, or -1 when no button is checked. This
// relies on the three control ids following each other in that order.
int CheckedMode(CWnd& dialog) {
  for (int id : {Ogg::kConstantRadio, Ogg::kAverageRadio, Ogg::kVariableRadio})
    if (dialog.IsDlgButtonChecked(id) == BST_CHECKED) return id - Ogg::kConstantRadio;
  return -1;
}

// The click is sent, not posted, so the dialog has handled it by the time this returns.
void Press(CWnd& dialog, int id) { ::SendMessage(dialog.GetDlgItem(id)->m_hWnd, BM_CLICK, 0, 0); }

// CB_SETCURSEL does not notify the parent window. The command is therefore sent by hand, or the
// dialog would not react to the new selection.
void Choose(CWnd& dialog, int combo, int index) {
  dialog.SendDlgItemMessage(combo, CB_SETCURSEL, index, 0);
  dialog.SendMessage(WM_COMMAND, MAKEWPARAM(combo, CBN_SELENDOK),
                     reinterpret_cast<LPARAM>(dialog.GetDlgItem(combo)->m_hWnd));
}

// What the Ogg dialog shows for a record, and what OK stores.
TEST(COggVorbisOptionsDlg, ShowsTheRecordAndStoresItOnOk) {
  const struct {
    const char* what;
    // A minimum or maximum of -1 shows as "None". Rates are in bits per second here and in
    // thousands in the lists: 128000 is "128".
    TOggEncoderOptions record;
    int mode;
    const char* nominal;
    const char* minimum;
    const char* maximum;
    const char* quality;
  } rows[] = {
      {"differing indexes are an average rate", {-1, -1, 128000, 0, 0.0f}, 1, "128", "None", "None", "0"},
      {"equal indexes are a constant rate", {128000, 128000, 128000, 0, 0.0f}, 0, "128", "128", "128", "0"},
      {"a rate outside the table shows the highest", {-1, -1, 100000, 0, 0.0f}, 1, "360", "None", "None", "0"},
      {"the variable flag wins", {-1, -1, 128000, 1, 0.555f}, 2, "128", "None", "None", "55"},
  };
  for (const auto& row : rows) {
    SCOPED_TRACE(row.what);
    TOggEncoderOptions record = row.record;
    ui_test::ScriptedBox<Ogg> dialog(&record, nullptr);
    // CheckedMode never returns -2, so a script that did not run cannot pass for a dialog without
    // a checked button.
    int mode = -2;
    std::string nominal, minimum, maximum, quality;
    BOOL qualityEnabled = FALSE, minimumEnabled = FALSE;
    dialog.onShown = [&](Ogg& self) {
      mode = CheckedMode(self);
      nominal = ComboText(self, Ogg::kBitRateCombo);
      minimum = ComboText(self, Ogg::kMinimumCombo);
      maximum = ComboText(self, Ogg::kMaximumCombo);
      CString text;
      // The controls can only be read inside the script, since the dialog's window is gone once
      // DoModal has returned.
      self.GetDlgItemText(Ogg::kQualityText, text);
      quality = text.GetString();
      qualityEnabled = self.GetDlgItem(Ogg::kQualitySlider)->IsWindowEnabled();
      minimumEnabled = self.GetDlgItem(Ogg::kMinimumCombo)->IsWindowEnabled();
      Press(self, IDOK);
    };
    ASSERT_EQ(dialog.DoModal(), IDOK);
    EXPECT_EQ(mode, row.mode);
    EXPECT_EQ(nominal, row.nominal);
    EXPECT_EQ(minimum, row.minimum);
    EXPECT_EQ(maximum, row.maximum);
    EXPECT_EQ(quality, row.quality);
    // The slider belongs to the variable mode alone, and the minimum to the average mode alone.
    EXPECT_EQ(qualityEnabled != FALSE, row.mode == 2);
    EXPECT_EQ(minimumEnabled != FALSE, row.mode == 1);
    EXPECT_EQ(record.variableBitRate, row.mode == 2 ? 1 : 0);
    // OK stores the rate that was shown, not the one that came in: the record with 100000 shows
    // 360 and ends up with 360000.
    EXPECT_EQ(record.nominalBitRate, std::stoi(row.nominal) * 1000);
  }
}

TEST(COggVorbisOptionsDlg, QualityIsStoredInHundredthsAndCancelKeepsTheRecord) {
  // 0.555 is shown as 55, the fraction being dropped, and OK stores those 55 hundredths as 0.55.
  // So the value changes even though the user touched nothing.
  TOggEncoderOptions record{-1, -1, 128000, 1, 0.555f};
  {
    ui_test::ScriptedBox<Ogg> dialog(&record, nullptr);
    dialog.onShown = [](Ogg& self) { Press(self, IDOK); };
    ASSERT_EQ(dialog.DoModal(), IDOK);
  }
  EXPECT_FLOAT_EQ(record.quality, 0.55f);
  EXPECT_EQ(record.minBitRate, -1);
  EXPECT_EQ(record.maxBitRate, -1);

  const TOggEncoderOptions before{96000, 256000, 128000, 0, 0.3f};
  record = before;
  ui_test::ScriptedBox<Ogg> dialog(&record, nullptr);
  dialog.onShown = [](Ogg& self) {
    // Mode and rate are both changed before Cancel, so a dialog that wrote to the record at once
    // would be caught.
    Press(self, Ogg::kVariableRadio);
    Choose(self, Ogg::kBitRateCombo, 0);
    Press(self, IDCANCEL);
  };
  ASSERT_EQ(dialog.DoModal(), IDCANCEL);
  EXPECT_EQ(record.minBitRate, before.minBitRate);
  EXPECT_EQ(record.maxBitRate, before.maxBitRate);
  EXPECT_EQ(record.nominalBitRate, before.nominalBitRate);
  EXPECT_EQ(record.variableBitRate, before.variableBitRate);
  // An exact comparison is right for this float, because Cancel must leave it untouched.
  EXPECT_EQ(record.quality, before.quality);
}

// Changing the mode or a rate keeps minimum and maximum on the right side of
// the nominal rate.
TEST(COggVorbisOptionsDlg, ModesAndSelectionsKeepTheRatesInOrder) {
  TOggEncoderOptions record{-1, -1, 128000, 0, 0.0f};
  ui_test::ScriptedBox<Ogg> dialog(&record, nullptr);
  std::vector<std::string> seen;
  // Each step starts from what the one before left. Both refused choices fall back to "None", the
  // constant mode sets both limits to the nominal 128, and entry 6 then moves all three rates to
  // 256.
  dialog.onShown = [&](Ogg& self) {
    Choose(self, Ogg::kMinimumCombo, 5);  // 192 above the nominal 128
    seen.push_back(ComboText(self, Ogg::kMinimumCombo));
    Choose(self, Ogg::kMaximumCombo, 1);  // 80 below it
    seen.push_back(ComboText(self, Ogg::kMaximumCombo));
    Press(self, Ogg::kConstantRadio);
    seen.push_back(ComboText(self, Ogg::kMinimumCombo) + "/" + ComboText(self, Ogg::kMaximumCombo));
    Choose(self, Ogg::kBitRateCombo, 6);
    seen.push_back(ComboText(self, Ogg::kMinimumCombo) + "/" + ComboText(self, Ogg::kMaximumCombo));
    Press(self, IDOK);
  };
  ASSERT_EQ(dialog.DoModal(), IDOK);
  EXPECT_EQ(seen, (std::vector<std::string>{"None", "None", "128/128", "256/256"}));
  EXPECT_EQ(record.minBitRate, 256000);
  EXPECT_EQ(record.maxBitRate, 256000);
  EXPECT_EQ(record.nominalBitRate, 256000);
}

// Registers itself as the context for as long as it lives. Tests declare it before the dialog, so
// it is destroyed after it.
class Formats : public IEncoderOptionsContext {
 public:
  Formats() { SetEncoderOptionsContext(this); }
  ~Formats() override { SetEncoderOptionsContext(nullptr); }
  std::vector<TWMACodecFormat> GetWMACodecFormats() override {
    // The order matters: a row's `pick` is an index into this list, and the last format is the one
    // taken when nothing is selected.
    return {{44100, 64040, 2}, {44100, 128000, 2}, {22050, 32000, 1}};
  }
  TOggEncoderOptions ResetOggOptions() override { return {}; }
  TWMAEncoderOptions ResetWMAOptions() override {
    ++resets;
    TWMAEncoderOptions defaults;
    defaults.sampleRate = 44100;
    defaults.bitRate = 128000;
    defaults.channels = 2;
    return defaults;
  }
  int resets = 0;
};

TEST(CMSAudioOptionsDlg, OpensOnTheMatchingFormatAndStoresTheChosenOne) {
  Formats formats;
  const struct {
    const char* what;
    // 64000 and 64040 are both 64 in whole kbit, so the first record finds the first format. OK
    // then stores that format's exact 64040.
    TWMAEncoderOptions record;
    const char* shown;
    int pick;  // -1: leave the selection
    int bitRate;
    int sampleRate;
    int channels;
  } rows[] = {
      {"whole kbit match aligns the record",
       {44100, 64000, 2, 1, 0, 1, 0},
       "64 kBit, 44100 Hz, stereo",
       -1,
       64040,
       44100,
       2},
      {"another format is taken", {44100, 128000, 2, 0, 1, 1, 1}, "128 kBit, 44100 Hz, stereo", 2, 32000, 22050, 1},
      {"no match shows none and OK takes the last", {48000, 96000, 2, 0, 0, 0, 0}, "<none>", -1, 32000, 22050, 1},
  };
  for (const auto& row : rows) {
    SCOPED_TRACE(row.what);
    TWMAEncoderOptions record = row.record;
    ui_test::ScriptedBox<CMSAudioOptionsDlg> dialog(&record, nullptr);
    std::string shown;
    // Starts as TRUE so that the script must have found the check box hidden.
    BOOL drmShown = TRUE;
    dialog.onShown = [&](CMSAudioOptionsDlg& self) {
      shown = ComboText(self, CMSAudioOptionsDlg::kFormatCombo);
      drmShown = self.GetDlgItem(CMSAudioOptionsDlg::kUseDrmCheck)->IsWindowVisible();
      // Without a pick, OK is pressed on the selection the dialog opened with, which may be none
      // at all.
      if (row.pick >= 0) Choose(self, CMSAudioOptionsDlg::kFormatCombo, row.pick);
      Press(self, IDOK);
    };
    ASSERT_EQ(dialog.DoModal(), IDOK);
    EXPECT_EQ(shown, row.shown);
    EXPECT_FALSE(drmShown) << "no rights management here";
    EXPECT_EQ(record.bitRate, row.bitRate);
    EXPECT_EQ(record.sampleRate, row.sampleRate);
    EXPECT_EQ(record.channels, row.channels);
    EXPECT_EQ(record.useDrm, row.record.useDrm) << "the rights switches pass through";
    EXPECT_EQ(record.allowReplay, row.record.allowReplay);
    EXPECT_EQ(record.allowTransfer, row.record.allowTransfer);
    EXPECT_EQ(record.allowCopy, row.record.allowCopy);
  }
}

TEST(CMSAudioOptionsDlg, ResetSelectsTheDefaultFormatAndCancelKeepsTheRecord) {
  Formats formats;
  // Matches the third format, so the text seen after the reset cannot be the selection the dialog
  // opened with.
  TWMAEncoderOptions record{22050, 32000, 1, 0, 0, 0, 0};
  ui_test::ScriptedBox<CMSAudioOptionsDlg> dialog(&record, nullptr);
  std::string afterReset;
  dialog.onShown = [&](CMSAudioOptionsDlg& self) {
    Press(self, CMSAudioOptionsDlg::kResetButton);
    afterReset = ComboText(self, CMSAudioOptionsDlg::kFormatCombo);
    Press(self, IDCANCEL);
  };
  ASSERT_EQ(dialog.DoModal(), IDCANCEL);
  EXPECT_EQ(afterReset, "128 kBit, 44100 Hz, stereo");
  // The defaults are fetched once, by the button; neither opening nor cancelling asks for them.
  EXPECT_EQ(formats.resets, 1);
  EXPECT_EQ(record.bitRate, 32000) << "the record changes only on OK";
  EXPECT_EQ(record.sampleRate, 22050);
}

TEST(CMP3EncOptionsDlg, NamesTheMp3HelpTopic) {
  // The dialog is only constructed and never shown, as its help name needs no window.
  CMP3EncOptionsDlg dialog(0, nullptr);
  EXPECT_EQ(dialog.GetHelpName(), CString("MP3_EnoderSettings"));
}

}  // namespace

// The codec dialog of the ACM encoder type: the uncompressed entry, a
// codec's formats, the remembered choice, and Cancel.
#include <gtest/gtest.h>

#include <cstring>
#include <string>

#include "audio/encoders/CACMCodecDlg.h"
#include "audio/encoders/CEncsSetProc.h"
#include "audio/encoders/TEncoderSettings.h"
#include "platform/user/Controls.h"
#include "platform/user/User.h"
#include "tests/ui/dialogs/ScriptedDialog.h"

namespace {

using D = CACMCodecDlg;

// Plays a user of the codec dialog and checks what ends up in the encoder's area and in the shared
// CEncsSetProc. The onShown script runs while DoModal is active, so it copies what it sees into
// locals and the checks follow once the dialog has closed. Every script must end by pressing OK or
// Cancel, since that is what lets DoModal return.
void Press(CWnd& dialog, int id) { ::SendMessage(dialog.GetDlgItem(id)->m_hWnd, BM_CLICK, 0, 0); }

// A negative index, which is how a combo or list reports that nothing is selected, skips the
// message and gives an empty string.
std::string Line(CWnd& dialog, int id, UINT getText, int index) {
  char text[128] = "";
  if (index >= 0) dialog.SendDlgItemMessage(id, getText, index, reinterpret_cast<LPARAM>(text));
  return text;
}

WAVEFORMATEX Destination(const TEncoderSettings& record) {
  WAVEFORMATEX format;
  std::memcpy(&format, record.area + acm_area::kDestination, sizeof format);
  return format;
}

class ACMCodecDialog : public ::testing::Test {
 protected:
  void SetUp() override {
    // The dialog stores the chosen lines in this shared object, so without the reset a choice made
    // in one test would be preselected in the next.
    CEncsSetProc::Get().Reset();
    InitEncoderSettings(kEncoderACM, &record, false);
  }
  TEncoderSettings record;
};

TEST_F(ACMCodecDialog, UncompressedEntryShowsTheSourceFormat) {
  ui_test::ScriptedBox<D> dialog(record.area, nullptr);
  std::string codec, format;
  int lines = 0;
  dialog.onShown = [&](D& self) {
    const int selected = static_cast<int>(self.SendDlgItemMessage(D::kCodecCombo, CB_GETCURSEL, 0, 0));
    codec = Line(self, D::kCodecCombo, CB_GETLBTEXT, selected);
    lines = static_cast<int>(self.SendDlgItemMessage(D::kFormatList, LB_GETCOUNT, 0, 0));
    format = Line(self, D::kFormatList, LB_GETTEXT, 0);
    Press(self, IDOK);
  };
  ASSERT_EQ(dialog.DoModal(), IDOK);
  EXPECT_EQ(codec, "Uncompressed");
  EXPECT_EQ(lines, 1);
  EXPECT_EQ(format, "44100 Hz; 16 Bit; Stereo");
  EXPECT_EQ(Destination(record).wFormatTag, WAVE_FORMAT_PCM);
  EXPECT_EQ(Destination(record).nSamplesPerSec, 44100u);
}

TEST_F(ACMCodecDialog, CodecChoiceIsStoredAndPreselectedNextTime) {
  ui_test::ScriptedBox<D> dialog(record.area, nullptr);
  dialog.onShown = [&](D& self) {
    self.SendDlgItemMessage(D::kCodecCombo, CB_SETCURSEL, 1, 0);
    // CB_SETCURSEL does not notify the parent, so the notification is sent by hand. It has to come
    // before the format is chosen, because the format list depends on the codec.
    self.SendMessage(WM_COMMAND, MAKEWPARAM(D::kCodecCombo, CBN_SELCHANGE), 0);
    self.SendDlgItemMessage(D::kFormatList, LB_SETCURSEL, 1, 0);
    Press(self, IDOK);
  };
  ASSERT_EQ(dialog.DoModal(), IDOK);
  EXPECT_EQ(Destination(record).wFormatTag, WAVE_FORMAT_ADPCM);
  EXPECT_EQ(CEncsSetProc::Get().m_acmCodec, 1);
  EXPECT_EQ(CEncsSetProc::Get().m_acmFormat, 1);
  // The format holds bytes per second and the function reports bits, hence the factor 8.
  EXPECT_EQ(GetCurrentACMBitRate(), Destination(record).nAvgBytesPerSec * 8);

  // Next time the same lines are selected; Cancel changes nothing.
  const WAVEFORMATEX before = Destination(record);
  ui_test::ScriptedBox<D> again(record.area, nullptr);
  int codecLine = -1, formatLine = -1;
  again.onShown = [&](D& self) {
    codecLine = static_cast<int>(self.SendDlgItemMessage(D::kCodecCombo, CB_GETCURSEL, 0, 0));
    formatLine = static_cast<int>(self.SendDlgItemMessage(D::kFormatList, LB_GETCURSEL, 0, 0));
    // Moves to the uncompressed entry first, so that Cancel has a real change to drop.
    self.SendDlgItemMessage(D::kCodecCombo, CB_SETCURSEL, 0, 0);
    self.SendMessage(WM_COMMAND, MAKEWPARAM(D::kCodecCombo, CBN_SELCHANGE), 0);
    Press(self, IDCANCEL);
  };
  ASSERT_EQ(again.DoModal(), IDCANCEL);
  EXPECT_EQ(codecLine, 1);
  EXPECT_EQ(formatLine, 1);
  EXPECT_EQ(std::memcmp(&before, record.area + acm_area::kDestination, sizeof before), 0);
  EXPECT_EQ(CEncsSetProc::Get().m_acmCodec, 1);
}

TEST_F(ACMCodecDialog, RemovedCodecIsTheUncompressedEntry) {
  CEncsSetProc::Get().m_acmCodec = 40;
  ui_test::ScriptedBox<D> dialog(record.area, nullptr);
  int codecLine = -1;
  dialog.onShown = [&](D& self) {
    codecLine = static_cast<int>(self.SendDlgItemMessage(D::kCodecCombo, CB_GETCURSEL, 0, 0));
    Press(self, IDOK);
  };
  ASSERT_EQ(dialog.DoModal(), IDOK);
  EXPECT_EQ(codecLine, 0);
  EXPECT_EQ(Destination(record).wFormatTag, WAVE_FORMAT_PCM);
}

}  // namespace

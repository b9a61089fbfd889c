// The mixer, effect and streaming dialogs on a song's clip settings, the
// preview's clip messages and the video monitor's sources A and B.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "effects/core/CVidEff.h"
#include "effects/pixel/CDummyEffect.h"
#include "platform/base/ResourceStrings.h"
#include "platform/gdi/Gdi.h"
#include "engine/setup/CEffectSetupRecord.h"
#include "platform/user/CommonControls.h"
#include "platform/user/Controls.h"
#include "platform/user/User.h"
#include "playback/setup/CTessoSetup.h"
#include "playback/setup/SongSlot.h"
#include "tests/support/TempDir.h"
#include "tests/ui/dialogs/ScriptedDialog.h"
#include "video/clips/CVideoConfigStreamingDlg.h"
#include "video/clips/CVideoDlg.h"
#include "video/clips/CVideoEffectDialog.h"
#include "video/clips/CVideoMixerDlg.h"
#include "video/clips/ClipSettings.h"
#include "video/monitor/CVideoMonitorDlg.h"
#include "video/preview/CAnimateWnd.h"

namespace {

using Mixer = CVideoMixerDlg;
using Effects = CVideoEffectDialog;

// BM_CLICK acts like a real press: an automatic check box or radio button changes state, then the
// dialog gets BN_CLICKED. SendMessage returns only after the handler has run, so a test can check
// the result on its next line. The id must belong to a control of the dialog, because the pointer
// is used at once.
void Click(CWnd& dialog, int id) { ::SendMessage(dialog.GetDlgItem(id)->m_hWnd, BM_CLICK, 0, 0); }

std::string Text(CWnd& dialog, int id) {
  CString text;
  dialog.GetDlgItemText(id, text);
  return text.GetString();
}

bool Enabled(CWnd& dialog, int id) { return ::IsWindowEnabled(dialog.GetDlgItem(id)->m_hWnd) != FALSE; }

// The block of slot 17 of a fresh song, as the monitor hands it over.
class ClipSettings : public testing::Test {
 protected:
  // Returns a reference into the song, not a copy. A dialog given &B() therefore writes straight
  // into slot 17, and the tests read the outcome through B() without copying anything back.
  CEffectBlock& B() { return song.GetVideoSetup(CTessoSetup::kVideoSlot2)->block; }
  CTessoSetup song;
};

// ---- mixer ---------------------------------------------------------------------

TEST_F(ClipSettings, TheMixersLevelsFollowTheChosenMode) {
  // Three different numbers, so the text beside a bar shows which field it was read from: 77 and
  // 33 for the two mix levels, 150 for the blue box.
  B()[clip::kMixLevel] = 77;
  B()[clip::kMixLevel2] = 33;
  B()[clip::kBlueBoxLevel] = 150;
  struct Row {
    int radio;
    uint32_t mode;
    const char* first;
    const char* second;
  };
  // One after the other: each row starts where the one before left.
  const Row rows[] = {
      {1367, 0x400, "---", "---"},      // Stamp has no levels
      {1372, 0x8, "77", "33"},          // Parametric mix: both
      {1366, 0x4000000, "77", "---"},   // Standard mix shares the first
      {1368, 0x800, "150", "---"},      // Blue box 1
  };
  ui_test::ScriptedBox<Mixer> dialog(&B(), &song, nullptr);
  // The handler runs inside DoModal while the controls exist. It has to close the dialog itself,
  // or DoModal would not return.
  dialog.onShown = [&](Mixer& self) {
    for (const Row& row : rows) {
      SCOPED_TRACE(row.radio);
      Click(self, row.radio);
      // The mode reaches the block with the click, before any OK, because dialog and song share
      // the block.
      EXPECT_EQ(static_cast<uint32_t>(B()[clip::kMixMode]), row.mode);
      EXPECT_EQ(Text(self, Mixer::kFirstText), row.first);
      EXPECT_EQ(Text(self, Mixer::kSecondText), row.second);
      // "---" stands for a level the mode does not have, and its bar must be disabled. For button
      // 1366 the texts are "77" and "---", so the first bar is enabled and the second is not.
      EXPECT_EQ(Enabled(self, Mixer::kFirstBar), std::string(row.first) != "---");
      EXPECT_EQ(Enabled(self, Mixer::kSecondBar), std::string(row.second) != "---");
      // Goes over the whole radio group, so a button left checked from the previous row would be
      // noticed as well as a missing check on the new one.
      for (const Mixer::ModeButton& button : Mixer::kModes)
        EXPECT_EQ(self.IsDlgButtonChecked(button.id) == BST_CHECKED, button.id == row.radio) << button.id;
    }
    EXPECT_EQ(B()[clip::kMixLevel], 77) << "switching modes keeps the shared level";
    self.EndDialog(IDOK);
  };
  dialog.DoModal();
}

TEST_F(ClipSettings, MovingATrackBarStoresTheModesLevel) {
  // 0x8 is the parametric mix of the table above, the mode that uses both levels, so both bars are
  // live.
  B()[clip::kMixMode] = 0x8;
  ui_test::ScriptedBox<Mixer> dialog(&B(), &song, nullptr);
  dialog.onShown = [&](Mixer& self) {
    for (const auto& [bar, value] : {std::pair{Mixer::kFirstBar, 200}, std::pair{Mixer::kSecondBar, 9}}) {
      HWND track = self.GetDlgItem(bar)->m_hWnd;
      ::SendMessage(track, TBM_SETPOS, TRUE, value);
      // TBM_SETPOS moves the thumb without telling the parent, so the scroll message a drag would
      // cause is sent by hand. The low word holds the scroll code, the high word the position, and
      // lParam the handle of the bar that moved, which tells the two bars apart.
      self.SendMessage(WM_VSCROLL, MAKEWPARAM(TB_THUMBPOSITION, value), reinterpret_cast<LPARAM>(track));
    }
    EXPECT_EQ(Text(self, Mixer::kFirstText), "200");
    EXPECT_EQ(Text(self, Mixer::kSecondText), "9");
    // EndDialog closes the box without going through the OK button, so the levels checked after
    // DoModal come from the scroll messages and not from an OK handler.
    self.EndDialog(IDOK);
  };
  dialog.DoModal();
  EXPECT_EQ(B()[clip::kMixLevel], 200);
  EXPECT_EQ(B()[clip::kMixLevel2], 9);
}

TEST_F(ClipSettings, MixerCancelRestoresTheBlockAndOkConfirmsTheMode) {
  // Both passes use the same song. The first ends with Cancel, which has to put every word back,
  // so the second starts from a restored block.
  for (const int ending : {IDCANCEL, IDOK}) {
    SCOPED_TRACE(ending);
    // Both mode fields start on the standard mix. After Ghost has been clicked, kMixMode holds the
    // new mode at once, while kConfirmedMixMode still holds the old one until OK.
    B()[clip::kMixMode] = 0x4000000;
    B()[clip::kConfirmedMixMode] = 0x4000000;
    // A copy by value, taken before the dialog is constructed, so a change made by the constructor
    // would also count as something Cancel must undo.
    CEffectBlock before = B();
    ui_test::ScriptedBox<Mixer> dialog(&B(), &song, nullptr);
    dialog.onShown = [&](Mixer& self) {
      Click(self, 1907);  // Ghost
      HWND track = self.GetDlgItem(Mixer::kFirstBar)->m_hWnd;
      ::SendMessage(track, TBM_SETPOS, TRUE, 222);
      self.SendMessage(WM_VSCROLL, MAKEWPARAM(TB_THUMBPOSITION, 222), reinterpret_cast<LPARAM>(track));
      EXPECT_EQ(B()[clip::kGhostLevel], 222) << "the engine sees the change at once";
      // Clicks the real OK or Cancel button, unlike the tests that call EndDialog, because here
      // the work of the two button handlers is what counts.
      Click(self, ending);
    };
    EXPECT_EQ(dialog.DoModal(), ending);
    if (ending == IDCANCEL) {
      // Compares the whole block, not just the two fields touched here. ASSERT stops at the first
      // differing word, so a badly restored block does not report each of its words.
      for (int w = 0; w < effectblock::kWords; ++w) ASSERT_EQ(B()[w], before[w]) << "word " << w;
    } else {
      // 0x1 is the mode bit of the Ghost button. OK copies it from kMixMode into the confirmed
      // field.
      EXPECT_EQ(B()[clip::kConfirmedMixMode], 0x1);
      EXPECT_EQ(B()[clip::kGhostLevel], 222);
    }
  }
}

TEST_F(ClipSettings, AMixOfSeveralBitsChecksSeveralButtonsWithoutLevels) {
  // 0x800 is blue box 1 and 0x1 is Ghost. Each button checks itself by its own bit, but the sum is
  // none of the single modes, so there is no level to show.
  B()[clip::kMixMode] = 0x800 | 0x1;
  ui_test::ScriptedBox<Mixer> dialog(&B(), &song, nullptr);
  dialog.onShown = [&](Mixer& self) {
    EXPECT_EQ(self.IsDlgButtonChecked(1368), BST_CHECKED);
    EXPECT_EQ(self.IsDlgButtonChecked(1907), BST_CHECKED);
    // The standard mix has bit 0x4000000, which is not part of 0x801, so its button stays clear.
    EXPECT_EQ(self.IsDlgButtonChecked(1366), BST_UNCHECKED);
    EXPECT_EQ(Text(self, Mixer::kFirstText), "---");
    self.EndDialog(IDCANCEL);
  };
  dialog.DoModal();
}

TEST_F(ClipSettings, ChangeVideoSourceExchangesTheSongsTwoClips) {
  // The display names serve as markers: after the exchange they show which file record lies in
  // which slot.
  songslot::SetText(song.GetVideoSetup(16)->fileRecord, PlayerFileRecord::DisplayName, 260, "a.avi");
  songslot::SetText(song.GetVideoSetup(17)->fileRecord, PlayerFileRecord::DisplayName, 260, "b.avi");
  ui_test::ScriptedBox<Mixer> dialog(&B(), &song, nullptr);
  dialog.onShown = [&](Mixer& self) {
    // The exchange works on the song's slots 16 and 17, not just on the block being edited, which
    // is why the dialog also needs the song pointer.
    Click(self, Mixer::kSwapSources);
    self.EndDialog(IDOK);
  };
  dialog.DoModal();
  EXPECT_EQ(songslot::GetText(song.GetVideoSetup(16)->fileRecord, PlayerFileRecord::DisplayName, 260), "b.avi");
  EXPECT_EQ(songslot::GetText(song.GetVideoSetup(17)->fileRecord, PlayerFileRecord::DisplayName, 260), "a.avi");
}

// ---- effect dialog -------------------------------------------------------------

class EffectChoice : public ClipSettings {
 protected:
  // Two effects of the registry; "Sepia" is the one the exclusion names.
  CDummyEffect blur{CVidEffDescriptor{CEffectMask(0, 0, 0, 0, 0, 0, 0, 0x1), "Test blur", "Colour", CEffectMask(0), 0}};
  // Its identity bit 0x2 differs from the blur's 0x1, so a mask of 0x3 holds both and equals
  // neither. Being members of the fixture, both effects outlive each dialog a test opens.
  CDummyEffect sepia{CVidEffDescriptor{CEffectMask(0, 0, 0, 0, 0, 0, 0, 0x2), "Test sepia", "Colour", CEffectMask(0), 0}};
  // Asks for the selected index first and then for that entry's text. With nothing selected the
  // index is CB_ERR (-1), the second message fails, and the zeroed buffer gives an empty string.
  static std::string ComboText(CWnd& dialog, int id) {
    const auto index = static_cast<int>(dialog.SendDlgItemMessage(id, CB_GETCURSEL, 0, 0));
    char text[64] = {};
    dialog.SendDlgItemMessage(id, CB_GETLBTEXT, static_cast<WPARAM>(index), reinterpret_cast<LPARAM>(text));
    return text;
  }
};

TEST_F(EffectChoice, AMaskOfNoEffectBecomesTheButtonsOwnEntry) {
  // 0x3 is the blur's 0x1 and the sepia's 0x2 together. It matches no single effect, so the combo
  // needs an extra entry to represent it.
  const CEffectMask own(0, 0, 0, 0, 0, 0, 0, 0x3);
  B().SetSlotMask(2, own);
  B().SetSlotMask(0, blur.GetIdentity());
  ui_test::ScriptedBox<Effects> dialog(&B(), "Test sepia", nullptr);
  dialog.onShown = [&](Effects& self) {
    EXPECT_EQ(ComboText(self, Effects::kRangeCombo), "Test blur");
    // The slot index counts from 0 and the number in the name from 1, so slot 2 appears as
    // "UserDef3".
    EXPECT_EQ(ComboText(self, Effects::kRangeCombo + 2), "UserDef3");
    const auto count = self.SendDlgItemMessage(Effects::kRangeCombo + 2, CB_GETCOUNT, 0, 0);
    EXPECT_EQ(self.SendDlgItemMessage(Effects::kRangeCombo + 2, CB_GETCURSEL, 0, 0), count - 1) << "last";
    // The list omits the excluded effect even though slot 2's mask contains its bit. The mask
    // itself is left alone.
    for (const auto& entry : self.GetEffectList()) EXPECT_NE(entry.name, "Test sepia") << "excluded";
    // Choosing the own entry again keeps its mask.
    self.SendDlgItemMessage(Effects::kRangeCombo + 2, CB_SETCURSEL, static_cast<WPARAM>(count - 1), 0);
    // CB_SETCURSEL does not send CBN_SELCHANGE, so the notification is sent by hand: control id
    // and code in wParam, the combo's handle in lParam.
    self.SendMessage(WM_COMMAND, MAKEWPARAM(Effects::kRangeCombo + 2, CBN_SELCHANGE),
                     reinterpret_cast<LPARAM>(self.GetDlgItem(Effects::kRangeCombo + 2)->m_hWnd));
    // The own entry stands for no registered effect, so choosing it must leave the stored mask as
    // it is and not replace it with some effect's identity.
    EXPECT_TRUE(B().GetSlotMask(2) == own);
    self.EndDialog(IDOK);
  };
  dialog.DoModal();
}

TEST_F(EffectChoice, ChoosingTheMasterEffectStoresBothMasterMasks) {
  ui_test::ScriptedBox<Effects> dialog(&B(), "", nullptr);
  dialog.onShown = [&](Effects& self) {
    // Looks the entry up by its text, since its position depends on what else the list holds. The
    // start index -1 makes the search begin at the first entry.
    const LRESULT index = self.SendDlgItemMessage(Effects::kMasterCombo, CB_FINDSTRINGEXACT, static_cast<WPARAM>(-1),
                                                  reinterpret_cast<LPARAM>("Test sepia"));
    ASSERT_GE(index, 0);
    self.SendDlgItemMessage(Effects::kMasterCombo, CB_SETCURSEL, static_cast<WPARAM>(index), 0);
    self.SendMessage(WM_COMMAND, MAKEWPARAM(Effects::kMasterCombo, CBN_SELCHANGE),
                     reinterpret_cast<LPARAM>(self.GetDlgItem(Effects::kMasterCombo)->m_hWnd));
    self.EndDialog(IDOK);
  };
  dialog.DoModal();
  // One choice writes two fields, and both must hold the same identity. Code that changes one has
  // to change the other too.
  EXPECT_TRUE(B().GetMask(clip::kMasterEffect) == sepia.GetIdentity());
  EXPECT_TRUE(B().GetMask(clip::kMasterEffectCopy) == sepia.GetIdentity());
}

TEST(EffectDynamics, PresetsMatchAndCycleWithoutPresetZero) {
  const struct {
    int32_t values[4];
    // A match of 0 is also the answer for values that fit no preset, such as {1, 2, 3, 4}. The
    // cycle runs 0, 1, 2, 3, 4 and then back to 1, so clicking never returns to 0.
    int match, next;
  } rows[] = {
      {{1, 2, 3, 4}, 0, 1},        {{100, 100, 255, 1000}, 0, 1}, {{0, 0, 255, 0}, 1, 2},
      {{0, 1000, 0, 0}, 2, 3},     {{0, 0, 255, 3000}, 3, 4},     {{1000, 0, 255, 3000}, 4, 1},
  };
  for (const auto& row : rows) {
    EXPECT_EQ(CVideoEffectDialog::MatchPreset(row.values), row.match) << row.values[0];
    // Fed with the expected match, not with MatchPreset's result, so an error in one function does
    // not show up as an error in the other.
    EXPECT_EQ(CVideoEffectDialog::NextPreset(row.match), row.next) << row.values[0];
  }
}

// Opens the effect dialog with the dynamics off, switches them on, cycles both ranges, disables
// the effects and cancels. Cancel has to undo the slot mask and the options, but not the dynamics
// mode.
TEST_F(EffectChoice, DynamicsButtonsCycleAndCancelKeepsTheDynamicsMode) {
  const CEffectMask before = B().GetSlotMask(0);
  const int32_t options = B()[clip::kOptions];
  B()[clip::kDynamicsMode] = 0;
  // Four values that belong to no preset, so range 0 starts its cycle from 0.
  const int32_t unmatched[4] = {1, 2, 3, 4};
  for (int i = 0; i < 4; ++i) B()[clip::kRangeDynamics + i] = unmatched[i];
  // The dynamics of one range take six words, of which a preset fills the first four. Range 1
  // therefore begins at word 6, and here it starts on preset 4, the last of the cycle.
  for (int i = 0; i < 4; ++i) B()[clip::kRangeDynamics + 6 + i] = CVideoEffectDialog::kPresets[4].values[i];
  ui_test::ScriptedBox<Effects> dialog(&B(), "", nullptr);
  dialog.onShown = [&](Effects& self) {
    EXPECT_FALSE(Enabled(self, Effects::kDynamicsButton)) << "no dynamics: the buttons rest";
    EXPECT_EQ(self.GetDynamicsImage(0), CVideoEffectDialog::kDisabledBitmap);
    Click(self, Effects::kDynamics);
    EXPECT_TRUE(Enabled(self, Effects::kDynamicsButton));
    // The picture follows from the stored values: those of range 1 match preset 4, so its bitmap
    // is shown.
    EXPECT_EQ(self.GetDynamicsImage(1), CVideoEffectDialog::kPresets[4].bitmap);
    Click(self, Effects::kDynamicsButton);
    Click(self, Effects::kDynamicsButton + 1);
    // One click on each button brings both ranges to preset 1: range 0 steps from 0 to 1, and
    // range 1 wraps from 4 to 1. The offset 6 * k selects the range.
    for (int k = 0; k < 2; ++k)
      for (int i = 0; i < 4; ++i)
        EXPECT_EQ(B()[clip::kRangeDynamics + 6 * k + i], CVideoEffectDialog::kPresets[1].values[i]) << k;
    Click(self, Effects::kDisableEffects);
    EXPECT_TRUE(clip::Options(B()) & clip::kEffectsDisabled);
    // Changes the slot's mask directly in the block, behind the dialog's back, so that Cancel has
    // something to restore.
    B().SetSlotMask(0, blur.GetIdentity());
    Click(self, IDCANCEL);
  };
  EXPECT_EQ(dialog.DoModal(), IDCANCEL);
  EXPECT_TRUE(B().GetSlotMask(0) == before);
  EXPECT_EQ(B()[clip::kOptions], options) << "the effects come back on";
  EXPECT_EQ(B()[clip::kDynamicsMode], 1) << "the dynamics mode stays";
}

// The program's bitmaps, as one-colour pictures beside a string table the
// test points the resources at; `missing` is left out.
class ButtonPictures {
 public:
  explicit ButtonPictures(UINT missing) {
    // The old path has to be read before SetPath replaces it, as the destructor needs it to put
    // the shared instance back.
    old_ = ResourceStrings::Instance().GetPath();
    ResourceStrings::Instance().SetPath(folder_.file("strings.txt"));
    std::filesystem::create_directories(folder_.path() / "bitmaps");
    // None of the ids is 0, so passing 0 as `missing` writes all the pictures.
    for (UINT id : {283u, 286u, 287u, 288u, 813u, 18030u, 18031u, 18032u, 18033u, 18034u}) {
      if (id == missing) continue;
      BITMAPINFO info{};
      // The negative height makes the bitmap top-down: 8 × 8 pixels of 32 bits each.
      info.bmiHeader = BITMAPINFOHEADER{sizeof(BITMAPINFOHEADER), 8, -8, 1, 32, BI_RGB, 0, 0, 0, 0, 0};
      void* bits = nullptr;
      HBITMAP bitmap = CreateDIBSection(nullptr, &info, DIB_RGB_COLORS, &bits, nullptr, 0);
      // 8 × 8 pixels make 64 words. Rows of 32-bit pixels need no padding, so a single fill covers
      // the picture.
      std::fill_n(static_cast<uint32_t*>(bits), 64, 0xFF4080C0u);
      // EXPECT and not ASSERT, because a fatal assertion returns from the function and cannot be
      // used in a constructor.
      EXPECT_TRUE(SaveBitmapToPng(bitmap, folder_.file("bitmaps/" + std::to_string(id) + ".png").c_str(), FALSE));
      DeleteObject(bitmap);
    }
  }
  // The body runs before folder_ is destroyed, so the resources no longer point into the folder
  // when it goes.
  ~ButtonPictures() { ResourceStrings::Instance().SetPath(old_); }

 private:
  lumira::test::TempDir folder_;
  std::string old_;
};

// The button type is a number in the low bits of the style, not a flag of its own, and
// BS_OWNERDRAW shares bits with other types. The style must be masked with BS_TYPEMASK before it
// is compared.
bool OwnerDrawn(CWnd& dialog, int id) {
  return (static_cast<UINT>(::GetWindowLong(dialog.GetDlgItem(id)->m_hWnd, GWL_STYLE)) & BS_TYPEMASK) ==
         static_cast<UINT>(BS_OWNERDRAW);
}

TEST_F(EffectChoice, TheDynamicsButtonsShowTheirPresetsPictureOrElseItsNumber) {
  // Must exist before the dialog is opened, so that the dialog finds these pictures. 813 belongs
  // to preset 1, which the click below reaches.
  ButtonPictures pictures(813);
  B()[clip::kDynamicsMode] = 0;
  // k * 3 gives range 0 the values of preset 0 and range 1 those of preset 3.
  for (int k = 0; k < 2; ++k)
    for (int i = 0; i < 4; ++i) B()[clip::kRangeDynamics + 6 * k + i] = CVideoEffectDialog::kPresets[k * 3].values[i];
  ui_test::ScriptedBox<Effects> dialog(&B(), "", nullptr);
  dialog.onShown = [&](Effects& self) {
    EXPECT_TRUE(OwnerDrawn(self, Effects::kDynamicsButton)) << "switched off: the resting picture";
    Click(self, Effects::kDynamics);
    EXPECT_TRUE(OwnerDrawn(self, Effects::kDynamicsButton)) << "preset 0's picture";
    EXPECT_TRUE(OwnerDrawn(self, Effects::kDynamicsButton + 1)) << "preset 3's picture";
    Click(self, Effects::kDynamicsButton);
    // The click steps range 0 from 0 to 1. Without a picture the button has to give up its
    // owner-drawn style, otherwise the number set as its text would not be painted.
    EXPECT_FALSE(OwnerDrawn(self, Effects::kDynamicsButton)) << "preset 1's picture is missing";
    EXPECT_EQ(Text(self, Effects::kDynamicsButton), "1");
    Click(self, IDCANCEL);
  };
  dialog.DoModal();
}

TEST_F(ClipSettings, TheVideoDialogsTransportButtonsShowTheirPictures) {
  // The first pass has all the pictures and the second lacks 283. The pictures are built inside
  // the loop, so each pass gets its own folder and the old path is back before the next begins.
  for (const UINT missing : {0u, 283u}) {
    ButtonPictures pictures(missing);
    ui_test::ScriptedBox<CVideoDlg> dialog(B(), "", 2, &song, nullptr);
    dialog.onShown = [&](CVideoDlg& self) {
      // One missing picture, 283, turns all three buttons back into plain ones, not just one of
      // them.
      for (int id : {CVideoDlg::kStop, CVideoDlg::kPlay, CVideoDlg::kReset})
        EXPECT_EQ(OwnerDrawn(self, id), missing == 0) << id << (missing ? " without the face" : " with the pictures");
      // The caption is kept in both passes, so a plain button has a text to show.
      EXPECT_EQ(Text(self, CVideoDlg::kPlay), "Play");
      self.EndDialog(IDCANCEL);
    };
    dialog.DoModal();
  }
}

TEST(EffectKeys, TheSampleAndCommandKeysAlsoReachTheMainWindow) {
  for (const char key : std::string("12345678EIQRTUWZ")) EXPECT_TRUE(CVideoEffectDialog::IsForwardedKey(key)) << key;
  // 9 and 0 are the digits just outside the forwarded range 1 to 8.
  for (const char key : std::string("90ABXY")) EXPECT_FALSE(CVideoEffectDialog::IsForwardedKey(key)) << key;
}

// ---- streaming dialog ----------------------------------------------------------

TEST(StreamingDialog, OkHandsBackTheTypedAddressAndCancelTheOldOne) {
  // Url carries the address both ways: the dialog fills the edit from it, and OK alone writes the
  // typed text back.
  for (const int ending : {IDOK, IDCANCEL}) {
    ui_test::ScriptedBox<CVideoConfigStreamingDlg> dialog(nullptr);
    dialog.Url = "http://example.org/old";
    dialog.onShown = [&](CVideoConfigStreamingDlg& self) {
      EXPECT_EQ(Text(self, CVideoConfigStreamingDlg::kUrlEdit), "http://example.org/old");
      self.SetDlgItemText(CVideoConfigStreamingDlg::kUrlEdit, "rtsp://example.org/new");
      Click(self, ending);
    };
    EXPECT_EQ(dialog.DoModal(), ending);
    EXPECT_STREQ(dialog.Url.GetString(), ending == IDOK ? "rtsp://example.org/new" : "http://example.org/old");
  }
}

TEST(StreamingDialog, AnAddressLongerThanTheSlotsFieldIsCutToFit) {
  // Typed, not set: the limit applies to what the user enters.
  ui_test::ScriptedBox<CVideoConfigStreamingDlg> dialog(nullptr);
  dialog.onShown = [&](CVideoConfigStreamingDlg& self) {
    HWND edit = self.GetDlgItem(CVideoConfigStreamingDlg::kUrlEdit)->m_hWnd;
    for (int i = 0; i < 300; ++i) ::SendMessage(edit, WM_CHAR, 'a', 0);
    Click(self, IDOK);
  };
  ASSERT_EQ(dialog.DoModal(), IDOK);
  // The length must be exactly kMaxUrl: the edit drops the characters beyond it. This works as a
  // check only while kMaxUrl is below the 300 characters sent.
  EXPECT_EQ(std::string(dialog.Url.GetString()).size(), static_cast<size_t>(CVideoConfigStreamingDlg::kMaxUrl));
}

// ---- preview -------------------------------------------------------------------

TEST_F(ClipSettings, ThePreviewKeepsItsOwnPositionAndFollowsPlayAndStop) {
  CAnimateWnd preview;
  RECT at{0, 0, 64, 48};
  // A popup without WS_VISIBLE and without a parent: the window exists to receive messages but is
  // not shown.
  ASSERT_TRUE(preview.CreateEx(0, AfxRegisterWndClass(0), "", WS_POPUP, at, nullptr, 0));
  B()[clip::kOwnPosition1] = 5;
  B()[clip::kOwnPosition2] = 6;
  preview.Attach(nullptr, 1, B());
  CEffectBlock changed = B();
  // 50 differs from the 5 the window was attached with, and 7 is a new step width. One call to
  // SetClipSettings thus has to take one field and refuse the other.
  changed[clip::kOwnPosition1] = 50;
  changed[clip::kStepWidth] = 7;
  preview.SetClipSettings(changed);
  // A reference to the preview's own block, so the later checks see what each message changed
  // without fetching it again.
  const CEffectBlock& shown = *preview.GetClipSettings();
  EXPECT_EQ(shown[clip::kStepWidth], 7);
  EXPECT_EQ(shown[clip::kOwnPosition1], 5) << "the window's own position stays";
  // The 60 in wParam becomes the window's position, and the message also sets the playing flag.
  // The stop message below takes both back.
  preview.SendMessage(CAnimateWnd::kClipPlayMessage, 60, 100);
  EXPECT_EQ(shown[clip::kOwnPosition2], 60);
  EXPECT_TRUE(clip::IsPlaying(shown));
  preview.SendMessage(CAnimateWnd::kClipStopMessage, 0, 0);
  EXPECT_EQ(shown[clip::kOwnPosition2], 0);
  EXPECT_FALSE(clip::IsPlaying(shown));
  // Set only after SetClipSettings has run, so frame 42 can reach the window through SetJump
  // alone.
  changed[clip::kJumpRequest] = 1;
  changed[clip::kJumpFrame] = 42;
  preview.SetJump(changed);
  preview.SetMixMode(0x2);
  EXPECT_EQ(shown[clip::kJumpFrame], 42);
  EXPECT_EQ(shown[clip::kMixMode], 0x2);
  preview.DestroyWindow();
}

// ---- monitor sources -----------------------------------------------------------

TEST(MonitorSources, ASourcesTypeComesFromItsKindAndOptionBits) {
  // The bits work in combination. 0x400 alone means visuals, and with 0x40 added live input;
  // 0xA000 is a video file although it contains 0x2000, which alone means a stream. Bit 0x2 by
  // itself names no source, and a slot that is unused or not of kind 3 counts as empty whatever
  // its options say.
  const struct {
    int used, kind;
    uint32_t options;
    int type;
  } rows[] = {
      {1, 3, 0x440, CVideoMonitorDlg::kSourceLive},     {1, 3, 0x400, CVideoMonitorDlg::kSourceVisuals},
      {1, 3, 0x802, CVideoMonitorDlg::kSourceAvi},      {1, 3, 0xA000, CVideoMonitorDlg::kSourceVideoFile},
      {1, 3, 0x2000, CVideoMonitorDlg::kSourceStream},  {1, 3, 0x4000, CVideoMonitorDlg::kSourceSlideshow},
      {1, 3, 0x2, CVideoMonitorDlg::kSourceEmpty},      {1, 2, 0x800, CVideoMonitorDlg::kSourceEmpty},
      {0, 3, 0x800, CVideoMonitorDlg::kSourceEmpty},
  };
  for (const auto& row : rows) {
    CEffectSetupRecord slot;
    songslot::SetInt(slot.header, songslot::kUsed, row.used);
    slot.SetLayerKind(row.kind);
    clip::SetOptions(slot.block, row.options);
    EXPECT_EQ(CVideoMonitorDlg::GetSourceType(&slot), row.type) << std::hex << row.options << " kind " << row.kind;
  }
}

TEST(MonitorSources, TheSourceMenuOffersItsTypesInOrderButNeverLiveInput) {
  const std::vector<UINT> commands = CVideoMonitorDlg::SourceMenuCommands();
  // Must be fatal: calling front() on an empty vector is undefined.
  ASSERT_FALSE(commands.empty());
  EXPECT_EQ(commands.front(), CVideoMonitorDlg::kSourceMenuFirst + 0u) << "\"- empty -\" comes first";
  // The first command is 870, so the gap at 872 is kSourceMenuFirst + 2, the place of live input.
  EXPECT_EQ(commands, (std::vector<UINT>{870, 871, 873, 874, 875, 876}));
  EXPECT_TRUE(std::is_sorted(commands.begin(), commands.end()));
  for (UINT command : commands) {
    EXPECT_NE(command, CVideoMonitorDlg::kSourceMenuFirst + 2u) << "live input has no item";
    EXPECT_LE(command, CVideoMonitorDlg::kSourceMenuFirst + 6u);
  }
}

TEST(MonitorSources, TheEffectDialogLeavesOutWhatTheSourceCannotUse) {
  // The names are joined without separators and compared as one string, so their order matters.
  // Visuals omit just the middle one, "Audio visualization effects".
  const std::string all = "Audio visualizationAudio visualization effectsNoEditOfThisVidEff";
  EXPECT_EQ(CVideoMonitorDlg::EffectExclusion(CVideoMonitorDlg::kSourceAvi), all);
  EXPECT_EQ(CVideoMonitorDlg::EffectExclusion(CVideoMonitorDlg::kSourceStream), all);
  EXPECT_EQ(CVideoMonitorDlg::EffectExclusion(CVideoMonitorDlg::kSourceVisuals),
            "Audio visualizationNoEditOfThisVidEff");
  EXPECT_EQ(CVideoMonitorDlg::EffectExclusion(CVideoMonitorDlg::kSourceVideoFile), "");
  EXPECT_EQ(CVideoMonitorDlg::EffectExclusion(CVideoMonitorDlg::kSourceEmpty), "");
}

TEST_F(ClipSettings, ClearingASourceKeepsTheOptionsThatAreNotItsKind) {
  CEffectSetupRecord& video = *song.GetVideoSetup(CTessoSetup::kVideoSlot1);
  songslot::SetInt(video.header, songslot::kUsed, 1);
  video.SetLayerKind(songslot::kKindVideo);
  // One source bit together with bits that say nothing about the kind. After clearing, exactly
  // 0x4F and 0x100000 may remain.
  clip::SetOptions(video.block, clip::kSourceStream | 0x4F | 0x100000);
  clip::SetPlaying(video.block, true);
  // Everything that clearing resets is set to a non-zero value first. Otherwise a field that is
  // zero in a fresh slot would pass without having been cleared.
  video.block[clip::kPrecalculateEffects] = 1;
  video.block[effectblock::kSlideshowPosition] = 9;
  CVideoMonitorDlg::ClearSlotSource(song, CTessoSetup::kVideoSlot1);
  EXPECT_EQ(songslot::GetInt(video.header, songslot::kUsed), 0);
  EXPECT_EQ(clip::Options(video.block), 0x4Fu | 0x100000u);
  EXPECT_FALSE(clip::IsPlaying(video.block));
  EXPECT_EQ(video.block[clip::kPrecalculateEffects], 0);
  EXPECT_EQ(video.block[effectblock::kSlideshowPosition], 0);
  EXPECT_EQ(CVideoMonitorDlg::GetSourceType(&video), CVideoMonitorDlg::kSourceEmpty);

  // An audio object in the slot loses its sound, not its video fields.
  CEffectSetupRecord& audio = *song.GetVideoSetup(CTessoSetup::kVideoSlot2);
  songslot::SetInt(audio.header, songslot::kUsed, 1);
  audio.SetLayerKind(songslot::kKindAudio);
  clip::SetOptions(audio.block, clip::kSourceAvi);
  CVideoMonitorDlg::ClearSlotSource(song, CTessoSetup::kVideoSlot2);
  // The audio object remains in use and keeps its option bits. The slot still reads as empty
  // because GetSourceType looks at the kind before it trusts the source bits.
  EXPECT_EQ(songslot::GetInt(audio.header, songslot::kUsed), 1);
  EXPECT_EQ(clip::Options(audio.block), clip::kSourceAvi);
  EXPECT_EQ(CVideoMonitorDlg::GetSourceType(&audio), CVideoMonitorDlg::kSourceEmpty) << "shown as empty";
}

}  // namespace

// The visualiser settings of a layer: what OK keeps of the copy, what
// Cancel drops, the automatic choice, and the renderers' option words.
#include "effects/dialogs/CVisualizerDlg.h"

#include <gtest/gtest.h>

#include <cstring>
#include <string>

#include "platform/user/Controls.h"
#include "platform/user/DialogTemplate.h"
#include "platform/user/ResourceTable.h"
#include "platform/user/User.h"
#include "tests/ui/dialogs/ScriptedDialog.h"

namespace {

namespace vs = visualsetup;
using Dialog = ui_test::ScriptedBox<CVisualizerDlg>;

// Each dialog test opens a modal dialog on given settings, works its controls from onShown, ends
// it with a command message and then compares the kept block or option word. Pick sends the
// CBN_SELCHANGE itself, because CB_SETCURSEL changes the selection without telling the dialog. The
// settings block stores its choices as numbers, with layers and background sharing one word of
// flags, while the option dialogs pack their controls into a single 32-bit word. The last test
// compares the dialog templates with the table that gives those controls their meaning.
void Pick(CWnd& dialog, int combo, int index) {
  ::SendMessage(dialog.GetDlgItem(combo)->m_hWnd, CB_SETCURSEL, static_cast<WPARAM>(index), 0);
  dialog.SendMessage(WM_COMMAND, MAKEWPARAM(combo, CBN_SELCHANGE),
                     reinterpret_cast<LPARAM>(dialog.GetDlgItem(combo)->m_hWnd));
}

// BM_CLICK acts like a mouse click: the button changes its own check state and notifies its
// parent, so unlike in Pick no notification has to be sent by hand.
void Click(CWnd& dialog, int id) {
  HWND button = dialog.GetDlgItem(id)->m_hWnd;
  ::SendMessage(button, BM_CLICK, 0, 0);
}

// A starting block in which every control tested has something to show. The layers word combines
// 0x5, which is bits 0 and 2, with the flag of the spiral background.
CEffectBlock ManualBlock() {
  CEffectBlock block;
  block[effectblock::kVisualRenderer] = 4;
  block[vs::kManual] = 1;
  block[vs::kPreset] = 3;
  block[vs::kLayers] = static_cast<int32_t>(0x5 | vs::kSpiral);
  return block;
}

TEST(VisualizerDialog, OkKeepsTheChoicesAndCancelDropsThem) {
  const struct {
    const char* what;
    int end;
  } rows[] = {{"OK", IDOK}, {"Cancel", IDCANCEL}};
  for (const auto& row : rows) {
    SCOPED_TRACE(row.what);
    const CEffectBlock original = ManualBlock();
    Dialog dialog(original, nullptr);
    dialog.onShown = [&](CVisualizerDlg& self) {
      // The block counts presets from 1 and the combo box from 0, so preset 3 shows as index 2. On
      // the way back, index 9 is kept as preset 10.
      EXPECT_EQ(::SendMessage(self.GetDlgItem(CVisualizerDlg::kPresetCombo)->m_hWnd, CB_GETCURSEL, 0, 0), 2);
      // For renderers the index is the number itself: picking index 8 below keeps renderer 8. The
      // eleven entries therefore stand for 0 to 10.
      EXPECT_EQ(::SendMessage(self.GetDlgItem(CVisualizerDlg::kRendererCombo)->m_hWnd, CB_GETCOUNT, 0, 0), 11);
      // Check box n shows bit n of the layers word, so 0x5 checks the first box and leaves the
      // second clear.
      EXPECT_EQ(self.IsDlgButtonChecked(CVisualizerDlg::kFirstLayer), BST_CHECKED);
      EXPECT_EQ(self.IsDlgButtonChecked(CVisualizerDlg::kFirstLayer + 1), BST_UNCHECKED);
      EXPECT_EQ(self.IsDlgButtonChecked(CVisualizerDlg::kSpiralRadio), BST_CHECKED);
      EXPECT_EQ(self.IsDlgButtonChecked(CVisualizerDlg::kAutomatic), BST_UNCHECKED);
      EXPECT_FALSE(::IsWindowEnabled(self.GetDlgItem(CVisualizerDlg::kOptionsButton)->m_hWnd))
          << "the spectrograph has no options";
      Pick(self, CVisualizerDlg::kRendererCombo, 8);
      EXPECT_TRUE(::IsWindowEnabled(self.GetDlgItem(CVisualizerDlg::kOptionsButton)->m_hWnd)) << "the waveform has";
      Pick(self, CVisualizerDlg::kPresetCombo, 9);
      // The seventh box stands for bit 6, and since it starts clear the click adds 0x40 to the
      // layers.
      Click(self, CVisualizerDlg::kFirstLayer + 6);
      Click(self, CVisualizerDlg::kBlurRadio);
      self.SendMessage(WM_COMMAND, MAKEWPARAM(row.end, BN_CLICKED), 0);
    };
    EXPECT_EQ(dialog.DoModal(), row.end);
    if (row.end == IDCANCEL) continue;  // the caller keeps its own block
    const CEffectBlock& kept = dialog.GetBlock();
    EXPECT_EQ(kept[effectblock::kVisualRenderer], 8);
    EXPECT_EQ(kept[vs::kPreset], 10);
    // The old layers 0x5 and the new 0x40 are both there, while blur has taken the place of
    // spiral. Comparing the whole word would reveal a background flag left behind.
    EXPECT_EQ(static_cast<uint32_t>(kept[vs::kLayers]), 0x5u | 0x40u | vs::kBlur) << "one background only";
    EXPECT_EQ(kept[vs::kManual], 1);
  }
}

TEST(VisualizerDialog, TheAutomaticChoiceClearsPresetRendererAndBackground) {
  Dialog dialog(ManualBlock(), nullptr);
  dialog.onShown = [&](CVisualizerDlg& self) {
    // The box starts unchecked because the block is manual, so one click switches the automatic
    // choice on, and it is stored as kManual 0.
    Click(self, CVisualizerDlg::kAutomatic);
    EXPECT_EQ(self.IsDlgButtonChecked(CVisualizerDlg::kNoneRadio), BST_CHECKED);
    self.SendMessage(WM_COMMAND, MAKEWPARAM(IDOK, BN_CLICKED), 0);
  };
  ASSERT_EQ(dialog.DoModal(), IDOK);
  const CEffectBlock& kept = dialog.GetBlock();
  EXPECT_EQ(kept[vs::kManual], 0);
  EXPECT_EQ(kept[effectblock::kVisualRenderer], 0);
  // Layers and background share this word, so each group is masked out on its own: the automatic
  // choice must clear one and leave the other alone.
  EXPECT_EQ(static_cast<uint32_t>(kept[vs::kLayers]) & vs::kBackgroundBits, 0u);
  EXPECT_EQ(static_cast<uint32_t>(kept[vs::kLayers]) & vs::kLayerBits, 0x5u) << "the layers stay";
}

TEST(VisualizerDialog, TheRenderersOptionDialogsWriteTheirWords) {
  // Which renderers have a dialog.
  for (int renderer = 0; renderer <= 11; ++renderer) {
    // The loop runs from 0, which has no options, to 11, one past the last combo entry, so both
    // ends must yield null.
    const bool has = renderer == 1 || renderer == 5 || renderer == 8 || renderer == 9 || renderer == 10;
    EXPECT_EQ(vs::OptionsOf(renderer) != nullptr, has) << renderer;
  }
  // The waveform's two percentages, typed beyond their range.
  ui_test::ScriptedBox<CVisOptionsDlg> wave(8, 0x00321E00u, "", nullptr);
  wave.onShown = [&](CVisOptionsDlg& self) {
    // The two percentages sit in the second and third byte of the word: in 0x00321E00, 0x1E is 30
    // and 0x32 is 50.
    EXPECT_EQ(self.GetDlgItemInt(CVisOptionsDlg::kFirstNumber), 30u);
    EXPECT_EQ(self.GetDlgItemInt(CVisOptionsDlg::kFirstNumber + 1), 50u);
    self.SetDlgItemText(CVisOptionsDlg::kFirstNumber, "250");
    self.SetDlgItemText(CVisOptionsDlg::kFirstNumber + 1, "x");
    self.SendMessage(WM_COMMAND, MAKEWPARAM(IDOK, BN_CLICKED), 0);
  };
  ASSERT_EQ(wave.DoModal(), IDOK);
  // The limit 100 is 0x64 and goes into the second byte. The third keeps 0x32, because text
  // without a number leaves the former value in place.
  EXPECT_EQ(wave.GetOptionWord(), 0x00326400u) << "250 is kept at 100, no number keeps 50";
  // The analyser's check boxes and the fractal's signed turn and picture.
  ui_test::ScriptedBox<CVisOptionsDlg> analyzer(1, 0x10001u, "", nullptr);
  analyzer.onShown = [&](CVisOptionsDlg& self) {
    // The boxes do not simply follow the bit order. In 0x10001 the first box is bit 0 and the
    // fourth is bit 16.
    EXPECT_EQ(self.IsDlgButtonChecked(CVisOptionsDlg::kFirstCheck), BST_CHECKED);
    EXPECT_EQ(self.IsDlgButtonChecked(CVisOptionsDlg::kFirstCheck + 3), BST_CHECKED);
    Click(self, CVisOptionsDlg::kFirstCheck);
    Click(self, CVisOptionsDlg::kFirstCheck + 1);
    self.SendMessage(WM_COMMAND, MAKEWPARAM(IDOK, BN_CLICKED), 0);
  };
  ASSERT_EQ(analyzer.DoModal(), IDOK);
  // The first click clears bit 0 and the second sets bit 1, while bit 16 of the untouched fourth
  // box stays, which gives 0x10002.
  EXPECT_EQ(analyzer.GetOptionWord(), 0x10002u);
  ui_test::ScriptedBox<CVisOptionsDlg> fractal(9, 0, "C:\\a.jpg", nullptr);
  fractal.onShown = [&](CVisOptionsDlg& self) {
    self.SetDlgItemText(CVisOptionsDlg::kFirstNumber, "128");
    self.SetDlgItemText(CVisOptionsDlg::kFirstNumber + 1, "-5");
    self.SetDlgItemText(CVisOptionsDlg::kPictureEdit, "C:\\b.jpg");
    self.SendMessage(WM_COMMAND, MAKEWPARAM(IDOK, BN_CLICKED), 0);
  };
  ASSERT_EQ(fractal.DoModal(), IDOK);
  // 128 is 0x80 in the lowest byte, and -5 is 0xFB in the next as a signed byte. Its sign must not
  // spill into the upper half of the word.
  EXPECT_EQ(fractal.GetOptionWord(), 0xFB80u);
  EXPECT_EQ(fractal.GetPicture(), "C:\\b.jpg");
  const vs::OptionNumber turn = vs::OptionsOf(9)->numbers[1];
  // Reading has to extend the sign again: 0xFB taken as unsigned would give 251 instead of -5.
  EXPECT_EQ(vs::NumberIn(fractal.GetOptionWord(), turn), -5);
}

// The option dialogs' templates are kept beside the table that gives their
// controls a meaning: a check box per check and a field per number, in
// order, and the picture's field where the renderer takes one.
TEST(VisualizerDialog, EachRenderersTemplateHoldsTheControlsItsTableReads) {
  using lumira::user::DialogDescription;
  using lumira::user::ResourceTable;
  for (int renderer = 0; renderer <= 11; ++renderer) {
    const vs::OptionLayout* layout = vs::OptionsOf(renderer);
    if (!layout) continue;
    SCOPED_TRACE(renderer);
    // A renderer's template is found by adding its number to a common base, so the template ids
    // must follow the renderer numbers.
    const ResourceTable::Item* item = ResourceTable::Instance().Find(
        ResourceTable::Kind::Dialog, CVisOptionsDlg::kTemplateBase + static_cast<UINT>(renderer));
    ASSERT_NE(item, nullptr);
    const auto d = DialogDescription::Parse(item->data.data(), item->data.size());
    ASSERT_TRUE(d.has_value());
    EXPECT_EQ(d->title, layout->name);
    size_t checks = 0, numbers = 0;
    bool picture = false;
    for (const auto& control : d->items) {
      const int id = static_cast<int>(control.id);
      // The three kinds of control are told apart by id range alone, check boxes first, then
      // numbers, then the picture field. An id outside these ranges is passed over.
      if (id >= CVisOptionsDlg::kFirstCheck && id < CVisOptionsDlg::kFirstNumber) {
        // The count so far predicts the next id: after two check boxes the third must be
        // kFirstCheck + 2. A gap, a duplicate or a swapped pair fails here.
        EXPECT_EQ(id, CVisOptionsDlg::kFirstCheck + static_cast<int>(checks)) << "in order";
        // The button type takes up only the low bits of the style, so the mask removes the general
        // window flags before comparing.
        EXPECT_EQ(control.style & BS_TYPEMASK, static_cast<DWORD>(BS_AUTOCHECKBOX));
        ++checks;
      } else if (id >= CVisOptionsDlg::kFirstNumber && id < CVisOptionsDlg::kPictureEdit) {
        EXPECT_EQ(id, CVisOptionsDlg::kFirstNumber + static_cast<int>(numbers)) << "in order";
        EXPECT_EQ(control.className, "Edit");
        ++numbers;
      } else if (id == CVisOptionsDlg::kPictureEdit) {
        picture = true;
      }
    }
    // As the ids were found to run without gaps, equal counts mean that each entry of the table
    // has its control and no control lacks an entry.
    EXPECT_EQ(checks, layout->checks.size());
    EXPECT_EQ(numbers, layout->numbers.size());
    EXPECT_EQ(picture, layout->picture);
  }
}

}  // namespace

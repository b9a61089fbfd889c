/*
 * Assigns effects to a clip's eight trigger ranges and to its master slot by editing the caller's
 * settings block directly; the index k is 0-7 for a range and 8 for the master. OnInitDialog takes
 * a snapshot, builds the effect list and then fills the controls from the block. After that the
 * handlers write to the block, and SelectCombo and ShowDynamics redraw from it. OnCancel writes
 * the snapshot back.
 */
#include "video/clips/CVideoEffectDialog.h"

#include <cstdio>
#include <memory>

#include "effects/core/CEffectParamSet.h"
#include "effects/core/CVidEff.h"
#include "effects/core/EffectRegistry.h"
#include "effects/dialogs/CVidEffDialog.h"
#include "playback/service/IPlaybackWindow.h"
#include "platform/base/CString.h"
#include "platform/user/Controls.h"
#include "platform/user/ResourceTable.h"
#include "platform/user/User.h"
#include "video/clips/ClipSettings.h"

namespace {

using lumira::user::ResourceTable;

}  // namespace

// The index is the preset's number, and clicks walk it 1, 2, 3, 4, 1. Entry 0 is also the answer
// for values that match nothing, so reordering the table changes both the cycle and that fallback.
const CVideoEffectDialog::Preset CVideoEffectDialog::kPresets[5] = {
    {{100, 100, 255, 1000}, 18034}, {{0, 0, 255, 0}, 813},        {{0, 1000, 0, 0}, 18031},
    {{0, 0, 255, 3000}, 18030},     {{1000, 0, 255, 3000}, 18033},
};

// The settings pointer is kept and written through while the dialog runs, so the block must
// outlive it. A null exclude becomes an empty string because std::string cannot be built from
// null.
CVideoEffectDialog::CVideoEffectDialog(CEffectBlock* settings, const char* exclude, CWnd* parent)
    : CTessoDlg(kTemplateId, parent), m_settings(settings), m_exclude(exclude ? exclude : "") {
  SetHelpName("VideoEffect");
}

// All four values must be equal: {0, 1000, 0, 0} gives 2, while {0, 1000, 0, 5} gives 0, the same
// answer as an exact match of entry 0.
int CVideoEffectDialog::MatchPreset(const int32_t* values) {
  for (int p = 0; p < 5; ++p) {
    bool same = true;
    for (int i = 0; i < 4; ++i) same = same && values[i] == kPresets[p].values[i];
    if (same) return p;
  }
  return 0;
}

// For digits and letters the virtual-key code equals the upper-case ASCII character, so character
// constants work here. The numeric keypad's digits have other codes and do not match.
bool CVideoEffectDialog::IsForwardedKey(WPARAM key) {
  if (key >= '1' && key <= '8') return true;
  switch (key) {
    case 'E': case 'I': case 'Q': case 'R': case 'T': case 'U': case 'W': case 'Z':
      return true;
    default:
      return false;
  }
}

CEffectMask CVideoEffectDialog::CurrentMask(int k) const {
  return m_settings->GetMask(k < 8 ? clip::kRangeEffect + k * effectblock::kMaskWords : clip::kMasterEffect);
}

void CVideoEffectDialog::StoreMask(int k, const CEffectMask& mask) {
  if (k < 8) {
    m_settings->SetSlotMask(k, mask);
    return;
  }
  m_settings->SetMask(clip::kMasterEffect, mask);
  m_settings->SetMask(clip::kMasterEffectCopy, mask);
}

void CVideoEffectDialog::BuildEffectList() {
  m_effects.clear();
  effects::EffectListReader reader;
  for (CVidEff* effect : reader.Effects()) {
    if (!effect) continue;
    const std::string name = effect->GetName().GetString();
    // The search looks for the effect's name inside m_exclude, not the reverse, so one string can
    // bar several effects. Nameless effects stay in the list.
    if (!m_exclude.empty() && !name.empty() && m_exclude.find(name) != std::string::npos) continue;
    m_effects.push_back(Entry{name, effect->GetIdentity()});
  }
  // Entries below this mark come from the registry and share their index with the combo lines.
  // SelectCombo appends the user entries behind it, so the mark must be set before any combo is
  // filled.
  m_offered = m_effects.size();
}

std::string CVideoEffectDialog::UserName(int k) {
  char name[32];
  std::snprintf(name, sizeof name, "UserDef%li", static_cast<long>(k < 8 ? k + 1 : 0));
  return name;
}

// Starting at m_offered keeps a registered effect that happens to be called "UserDef1" from being
// taken for the user's entry.
size_t CVideoEffectDialog::UserEntry(int k) const {
  const std::string name = UserName(k);
  for (size_t i = m_offered; i < m_effects.size(); ++i)
    if (strcasecmp(m_effects[i].name.c_str(), name.c_str()) == 0) return i;
  return m_effects.size();
}

// Rebuilds one combo from the block: the registry's effects first, then at most one user line if
// the current mask equals none of them. When several effects share the mask, the last one is
// selected.
void CVideoEffectDialog::SelectCombo(int k) {
  const int id = k < 8 ? kRangeCombo + k : kMasterCombo;
  CWnd* combo = GetDlgItem(id);
  if (!combo) return;
  const CEffectMask mask = CurrentMask(k);
  int selected = -1;
  for (size_t i = 0; i < m_offered; ++i)
    if (m_effects[i].mask == mask) selected = static_cast<int>(i);
  combo->SendMessage(CB_RESETCONTENT, 0, 0);
  for (size_t i = 0; i < m_offered; ++i)
    combo->SendMessage(CB_ADDSTRING, 0, reinterpret_cast<LPARAM>(m_effects[i].name.c_str()));
  if (selected < 0) {
    // A mask no registered effect names stays choosable as the user's own.
    size_t user = UserEntry(k);
    if (user == m_effects.size()) m_effects.push_back(Entry{UserName(k), mask});
    else m_effects[user].mask = mask;
    combo->SendMessage(CB_ADDSTRING, 0, reinterpret_cast<LPARAM>(m_effects[user].name.c_str()));
    // The line number differs from the entry's place in m_effects. With 12 offered effects the
    // user line is 12 in each combo that has one, though its entry may be number 15; OnCommand
    // therefore looks it up by name.
    selected = static_cast<int>(m_offered);
  }
  combo->SendMessage(CB_SETCURSEL, static_cast<WPARAM>(selected), 0);
}

UINT CVideoEffectDialog::GetDynamicsImage(int k) const { return m_images[k]; }

void CVideoEffectDialog::ShowDynamics() {
  // Only mode 1 uses the presets, so modes 0 and 2 both disable the buttons and show the disabled
  // picture. The stored values stay untouched and reappear when mode 1 returns.
  const bool on = (*m_settings)[clip::kDynamicsMode] == 1;
  for (int k = 0; k < 8; ++k) {
    int32_t values[4];
    for (int i = 0; i < 4; ++i) values[i] = (*m_settings)[DynamicsField(k) + i];
    m_images[k] = on ? kPresets[MatchPreset(values)].bitmap : kDisabledBitmap;
    if (CWnd* button = GetDlgItem(kDynamicsButton + k)) {
      button->EnableWindow(on);
      // Without the pictures the preset's number stands for its picture.
      char text[16] = "";
      if (on) std::snprintf(text, sizeof text, "%d", MatchPreset(values));
      button->SetWindowText(text);
      if (m_dynamicsButtons[k].GetSafeHwnd()) m_dynamicsButtons[k].ShowPictureOrText(m_images[k]);
    }
  }
}

// The preset is worked out from the stored values, not remembered. Values that match none count as
// 0, so the first click writes preset 1, {0, 0, 255, 0}. Only the first four words of the button's
// six-word record change.
void CVideoEffectDialog::OnDynamicsButton(int k) {
  int32_t values[4];
  for (int i = 0; i < 4; ++i) values[i] = (*m_settings)[DynamicsField(k) + i];
  const Preset& next = kPresets[NextPreset(MatchPreset(values))];
  for (int i = 0; i < 4; ++i) (*m_settings)[DynamicsField(k) + i] = next.values[i];
  ShowDynamics();
}

// The dialog gets its own merged copy of the parameter set, so leaving it without OK changes
// nothing in the block. On OK the set moves into the block, which holds one set for all nine
// effects.
void CVideoEffectDialog::EditParameters(int k) {
  CVidEffDialog dialog("", 0, this);
  dialog.selection = CurrentMask(k);
  if (const CEffectParamSet* own = m_settings->GetParamSet()) {
    dialog.params = std::make_unique<CEffectParamSet>();
    dialog.params->Merge(own);
  }
  if (dialog.DoModal() != IDOK) return;
  StoreMask(k, dialog.selection);
  m_settings->SetParamSet(std::move(dialog.params));
  for (int i = 0; i < 9; ++i) SelectCombo(i);
}

BOOL CVideoEffectDialog::OnInitDialog() {
  const BOOL result = CTessoDlg::OnInitDialog();
  // The snapshot has to come before any control can change the block, since OnCancel has nothing
  // else to restore from.
  for (int k = 0; k < 8; ++k) m_savedRanges[k] = m_settings->GetSlotMask(k);
  m_savedMaster = m_settings->GetMask(clip::kMasterEffect);
  m_savedOptions = (*m_settings)[clip::kOptions];
  CheckDlgButton(kDisableEffects, (clip::Options(*m_settings) & clip::kEffectsDisabled) ? BST_CHECKED : BST_UNCHECKED);
  BuildEffectList();
  for (int k = 0; k < 9; ++k) SelectCombo(k);
  const int mode = (*m_settings)[clip::kDynamicsMode];
  CheckDlgButton(kNoDynamics, mode == 0 ? BST_CHECKED : BST_UNCHECKED);
  CheckDlgButton(kDynamics, mode == 1 ? BST_CHECKED : BST_UNCHECKED);
  CheckDlgButton(kDynamicsByEffect, mode == 2 ? BST_CHECKED : BST_UNCHECKED);
  // The buttons must be subclassed before ShowDynamics runs, because it sets pictures only on
  // those that already have a window.
  for (int k = 0; k < 8; ++k) m_dynamicsButtons[k].SubclassDlgItem(kDynamicsButton + k, this);
  ShowDynamics();
  CheckDlgButton(kKeepVideoMemory, (*m_settings)[clip::kKeepVideoMemory] ? BST_CHECKED : BST_UNCHECKED);
  CheckDlgButton(kPrecalculate, (*m_settings)[clip::kPrecalculateEffects] ? BST_CHECKED : BST_UNCHECKED);
  CheckDlgButton(kSelected, (*m_settings)[clip::kSelected] ? BST_CHECKED : BST_UNCHECKED);
  if (CWnd* selected = GetDlgItem(kSelected)) selected->ShowWindow(SW_HIDE);
  return result;
}

BOOL CVideoEffectDialog::OnCommand(WPARAM wParam, LPARAM lParam) {
  const int id = LOWORD(static_cast<DWORD>(wParam));
  const int code = HIWORD(static_cast<DWORD>(wParam));
  // The range and master ids are consecutive, so subtracting the first gives k: 1477 is range 0
  // and 1485 is 8, the master. The same holds for the parameter buttons below.
  if (id >= kRangeCombo && id <= kMasterCombo) {
    if (code == CBN_SELCHANGE) {
      const auto index = static_cast<int>(SendDlgItemMessage(id, CB_GETCURSEL, 0, 0));
      // The user's own entry sits right after the registry's.
      const size_t entry = index >= static_cast<int>(m_offered) ? UserEntry(id - kRangeCombo) : static_cast<size_t>(index);
      // CB_GETCURSEL gives -1 when nothing is selected, and the index test then leaves the mask
      // alone.
      if (index >= 0 && entry < m_effects.size()) StoreMask(id - kRangeCombo, m_effects[entry].mask);
    }
    return TRUE;
  }
  if (id >= kRangeParams && id <= kMasterParams) {
    EditParameters(id - kRangeParams);
    return TRUE;
  }
  if (id >= kDynamicsButton && id < kDynamicsButton + 8) {
    OnDynamicsButton(id - kDynamicsButton);
    return TRUE;
  }
  switch (id) {
    case kDisableEffects:
      clip::SetOption(*m_settings, clip::kEffectsDisabled, IsDlgButtonChecked(id) == BST_CHECKED);
      return TRUE;
    case kNoDynamics:
    case kDynamics:
    case kDynamicsByEffect:
      (*m_settings)[clip::kDynamicsMode] = id == kNoDynamics ? 0 : id == kDynamics ? 1 : 2;
      ShowDynamics();
      return TRUE;
    // This and the next two cases flip the stored word without reading the box, so they rely on
    // OnInitDialog having set both to the same state.
    case kKeepVideoMemory:
      (*m_settings)[clip::kKeepVideoMemory] = (*m_settings)[clip::kKeepVideoMemory] ? 0 : 1;
      return TRUE;
    case kPrecalculate:
      (*m_settings)[clip::kPrecalculateEffects] = (*m_settings)[clip::kPrecalculateEffects] ? 0 : 1;
      return TRUE;
    case kSelected:
      (*m_settings)[clip::kSelected] = (*m_settings)[clip::kSelected] ? 0 : 1;
      return TRUE;
    default:
      return CTessoDlg::OnCommand(wParam, lParam);
  }
}

BOOL CVideoEffectDialog::PreTranslateMessage(MSG* message) {
  if (message && (message->message == WM_KEYDOWN || message->message == WM_KEYUP) &&
      IsForwardedKey(message->wParam)) {
    // The main window's sample-button keys keep working over the dialog.
    if (HWND main = playback::GetWindowHandle()) ::PostMessage(main, message->message, message->wParam, message->lParam);
    // FALSE skips the dialog's own key handling but still lets the message reach the focused
    // control, so the key acts in both windows.
    return FALSE;
  }
  if (message && message->message == WM_LBUTTONDOWN && message->hwnd) {
    const int id = ::GetDlgCtrlID(message->hwnd);
    // TRUE swallows a left click on one of the eight number labels before the label sees it.
    if (id >= kNumberLabel && id < kNumberLabel + 8) return TRUE;
  }
  return CTessoDlg::PreTranslateMessage(message);
}

// The masks and the whole options word are written back before the base class closes the dialog.
void CVideoEffectDialog::OnCancel() {
  for (int k = 0; k < 8; ++k) m_settings->SetSlotMask(k, m_savedRanges[k]);
  m_settings->SetMask(clip::kMasterEffect, m_savedMaster);
  (*m_settings)[clip::kOptions] = m_savedOptions;
  CTessoDlg::OnCancel();
}

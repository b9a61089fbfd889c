/*
 * Edits the size, format and effects of one export profile. LoadProfile copies a profile from the
 * dialog's shared list into the controls and the exporter's format options, and StoreProfile
 * copies them back; between the two, the edits live only in the controls and the exporter. The
 * handlers keep width, height and fader in step and have the owner refresh the summary. While
 * m_updating is above zero, the page ignores changes it makes to its own fields.
 */
#include "export/dialogs/CExportPictureDlgExpert.h"

#include <vector>

#include "export/dialogs/CExportPictureDlg.h"
#include "export/dialogs/ExportDialogSupport.h"
#include "export/profiles/CExportPictureList.h"
#include "export/profiles/ExportSizeRules.h"
#include "foundation/config/CConfigurationManager.h"
#include "foundation/ini/CRVIniFile.h"
#include "imaging/export/CExportOptions.h"
#include "imaging/export/CImageExport.h"
#include "platform/user/Controls.h"
#include "platform/user/User.h"

namespace {

using export_dialogs::UserSettings;

// The index is what SelectedRatio returns and what a profile stores, so reordering the texts would
// change the meaning of saved profiles.
constexpr const char* kRatioTexts[] = {"free", "3 : 2 (Smallscreen film)", "4 : 3 (Monitor)", "16 : 9 (Cinema)"};
// These are enabled and greyed together with the "adjust size" box.
constexpr int kSizeControls[] = {CExportPictureDlgExpert::kRatioCombo, CExportPictureDlgExpert::kWidthEdit,   CExportPictureDlgExpert::kHeightEdit,  CExportPictureDlgExpert::kSizeAll,    CExportPictureDlgExpert::kSizeSmaller,
                                 CExportPictureDlgExpert::kFader,      CExportPictureDlgExpert::kWidthLabel,  CExportPictureDlgExpert::kHeightLabel, CExportPictureDlgExpert::kXLabel,     CExportPictureDlgExpert::kRatioLabel,
                                 CExportPictureDlgExpert::kSizeLabel,  CExportPictureDlgExpert::kFaderLabel};

}  // namespace

CExportPictureDlgExpert::CExportPictureDlgExpert(CExportPictureDlg* owner)
    : CRVTessoDialog(kTemplateId, owner), m_owner(owner) {
  SetHelpName("ExportPicture_Expert");
}

BOOL CExportPictureDlgExpert::OnInitDialog() {
  CRVTessoDialog::OnInitDialog();
  // The owner has to supply an exporter: it is called at once to list the formats.
  m_exporter = m_owner->GetExporter();
  SendDlgItemMessage(kFormatCombo, CB_RESETCONTENT);
  std::vector<std::string> names;
  m_exporter->ListFormats(names);
  // Elsewhere the page hands a list position to the exporter as the format number, so the combo
  // has to keep the order of ListFormats.
  for (size_t i = 0; i < names.size(); ++i) {
    const auto at = SendDlgItemMessage(kFormatCombo, CB_ADDSTRING, 0, reinterpret_cast<LPARAM>(names[i].c_str()));
    SendDlgItemMessage(kFormatCombo, CB_SETITEMDATA, static_cast<WPARAM>(at), static_cast<LPARAM>(i));
  }
  for (int i = 0; i < 4; ++i) {
    const auto at = SendDlgItemMessage(kRatioCombo, CB_ADDSTRING, 0, reinterpret_cast<LPARAM>(kRatioTexts[i]));
    SendDlgItemMessage(kRatioCombo, CB_SETITEMDATA, static_cast<WPARAM>(at), i);
  }
  SendDlgItemMessage(kRatioCombo, CB_SETCURSEL, 0);
  CheckRadioButton(kEffectsNo, kEffectsApply, kEffectsNo);
  CheckRadioButton(kSizeAll, kSizeSmaller, kSizeAll);
  // The last position is kFaderSteps - 1, so a position can index kFaderSizes directly.
  SendDlgItemMessage(kFader, TBM_SETRANGE, FALSE, MAKELPARAM(0, export_size::kFaderSteps - 1));
  SendDlgItemMessage(kFader, TBM_SETPOS, TRUE, 0);
  // From here on a changed edit field counts as the user's, unless the code raises the counter
  // around it.
  m_updating = 0;
  UpdateSizeControls();
  UpdateFormatLock();
  SelectFormat();
  // Set last: until then BuildSummary returns an empty text, so the updates triggered above show
  // no half-filled summary.
  m_initialised = true;
  return TRUE;
}

void CExportPictureDlgExpert::OnOK() { m_owner->SendMessage(WM_COMMAND, IDOK, 0); }
void CExportPictureDlgExpert::OnCancel() { m_owner->SendMessage(WM_COMMAND, IDCANCEL, 0); }

int CExportPictureDlgExpert::FieldNumber(int id) {
  CString text;
  GetDlgItemText(id, text);
  return export_size::FieldNumber(text.GetString());
}

// Setting the text sends EN_CHANGE before the call returns. Without the raised counter, a computed
// height would recompute the width, which would recompute the height again. A counter instead of a
// flag lets such blocks nest. Zero or less empties the field.
void CExportPictureDlgExpert::SetField(int id, int value) {
  ++m_updating;
  SetDlgItemText(id, value > 0 ? std::to_string(value).c_str() : "");
  --m_updating;
}

// No selection counts as 0, the free ratio.
int CExportPictureDlgExpert::SelectedRatio() {
  const auto at = SendDlgItemMessage(kRatioCombo, CB_GETCURSEL);
  return at < 0 ? 0 : static_cast<int>(SendDlgItemMessage(kRatioCombo, CB_GETITEMDATA, static_cast<WPARAM>(at)));
}

int CExportPictureDlgExpert::EffectsChoice() {
  if (IsDlgButtonChecked(kEffectsApply) == BST_CHECKED) return 2;
  if (IsDlgButtonChecked(kEffectsCopy) == BST_CHECKED) return 1;
  return 0;
}

// The profile shown so far is stored first, so switching profiles keeps its edits. With an unknown
// id that store still happens, and the page goes on showing the old profile.
void CExportPictureDlgExpert::LoadProfile(int id) {
  if (!GetSafeHwnd() || !m_profiles) return;
  StoreProfile();
  CExportPictureListItem* profile = m_profiles->FindById(id);
  if (!profile) return;
  // Without this, filling the fields would run the ratio calculation with the previous profile's
  // ratio still selected and alter the stored size.
  ++m_updating;
  // A value outside 0 to 2, such as 7, becomes 0. The sum in the next line relies on the three
  // radio button ids being consecutive, in the order no, copy, apply.
  const int effects = profile->optionEffects >= 0 && profile->optionEffects <= 2 ? profile->optionEffects : 0;
  CheckRadioButton(kEffectsNo, kEffectsApply, kEffectsNo + effects);
  m_owner->SetPageEffectsMode(effects);
  m_adjustSize = profile->changeSize;
  CheckDlgButton(kAdjustSize, m_adjustSize ? BST_CHECKED : BST_UNCHECKED);
  if (m_adjustSize) {
    SetDlgItemText(kHeightEdit, std::to_string(profile->GetHeight()).c_str());
    SetDlgItemText(kWidthEdit, std::to_string(profile->GetWidth()).c_str());
  } else {
    SetDlgItemText(kHeightEdit, "");
    SetDlgItemText(kWidthEdit, "");
  }
  CheckRadioButton(kSizeAll, kSizeSmaller, m_adjustSize && profile->optionSize == 1 ? kSizeSmaller : kSizeAll);
  CheckDlgButton(kChangeFormat, profile->changeFormat ? BST_CHECKED : BST_UNCHECKED);
  SendDlgItemMessage(kFormatCombo, CB_SETCURSEL, static_cast<WPARAM>(profile->format));
  // The exporter has to be on this profile's format before its options are requested below, or the
  // stored block would go to another format.
  m_exporter->SelectFormat(profile->format);
  const int ratio = profile->ratio >= 0 && profile->ratio <= 3 ? profile->ratio : 0;
  SendDlgItemMessage(kRatioCombo, CB_SETCURSEL, static_cast<WPARAM>(ratio));
  // Lowered before UpdateSizeControls, because HeightFromWidth does nothing while the counter is
  // raised and an empty height would stay empty.
  --m_updating;
  UpdateSizeControls();
  UpdateFormatLock();
  // Has to follow UpdateFormatLock, which enables the combo again whenever the format box is
  // checked.
  if (!profile->enableChangeFormat)
    if (CWnd* combo = GetDlgItem(kFormatCombo)) combo->EnableWindow(FALSE);
  // From now on StoreProfile writes the controls into this profile.
  m_shownId = profile->id;
  IImageExportOptions* options = nullptr;
  if (m_exporter->GetOptions(&options) == EXPORT_OK && options) {
    const CImageExportOptions block = profile->GetOptions();
    // A profile without stored options leaves the exporter's current ones as they are.
    if (block.GetSize() > 0) options->SetData(block.GetData(), block.GetSize());
    options->Release();
  }
  SetFader(FieldNumber(kWidthEdit));
  m_owner->UpdateDescription();
}

// Does nothing before the window exists, without a list, while no profile has been shown (a
// negative id), or when the shown profile has left the list.
void CExportPictureDlgExpert::StoreProfile() {
  if (!GetSafeHwnd() || !m_profiles || m_shownId < 0) return;
  CExportPictureListItem* profile = m_profiles->FindById(m_shownId);
  if (!profile) return;
  if (IsDlgButtonChecked(kAdjustSize) == BST_CHECKED) {
    profile->changeSize = true;
    profile->SetHeight(FieldNumber(kHeightEdit));
    profile->SetWidth(FieldNumber(kWidthEdit));
  } else {
    profile->changeSize = false;
    profile->SetStoredSize(0, 0);
  }
  profile->optionSize = IsDlgButtonChecked(kSizeSmaller) == BST_CHECKED ? 1 : 0;
  profile->ratio = SelectedRatio();
  profile->changeFormat = IsDlgButtonChecked(kChangeFormat) == BST_CHECKED;
  const auto format = SendDlgItemMessage(kFormatCombo, CB_GETCURSEL);
  // With no format selected, the profile keeps the one it had.
  if (format >= 0) profile->format = static_cast<int>(format);
  profile->optionEffects = EffectsChoice();
  CImageExportOptions block;
  IImageExportOptions* options = nullptr;
  if (m_exporter->GetOptions(&options) == EXPORT_OK && options) {
    const int size = options->GetDataSize();
    // If the options cannot be read, are empty or exceed kMaxBytes, the block stays empty, and
    // LoadProfile later applies nothing for it. Otherwise only the bytes actually written are
    // kept, which may be fewer than announced.
    if (size > 0 && size <= CImageExportOptions::kMaxBytes) {
      std::vector<BYTE> bytes(static_cast<size_t>(size));
      int written = 0;
      if (options->GetData(bytes.data(), size, &written) == EXPORT_OK && written > 0 && written <= size)
        block.SetData(bytes.data(), written);
    }
    options->Release();
  }
  profile->SetOptions(block);
}

// Switching the size on fills only the fields that are empty or 0: the width becomes 1024, and the
// height follows from the ratio with 768 as the suggestion. Switching it off empties both fields.
void CExportPictureDlgExpert::UpdateSizeControls() {
  if (m_adjustSize) {
    if (FieldNumber(kWidthEdit) == 0) SetField(kWidthEdit, 1024);
    if (FieldNumber(kHeightEdit) == 0) HeightFromWidth(768);
  } else {
    SetField(kWidthEdit, 0);
    SetField(kHeightEdit, 0);
  }
  for (int id : kSizeControls)
    if (CWnd* control = GetDlgItem(id)) control->EnableWindow(m_adjustSize ? TRUE : FALSE);
}

// Setting the check mark by code sends no click, so EvaluateChangeFormat is called by hand. When
// the lock is lifted the box can be used again but stays checked.
void CExportPictureDlgExpert::UpdateFormatLock() {
  CWnd* change = GetDlgItem(kChangeFormat);
  if (EffectsChoice() == 2 || IsDlgButtonChecked(kAdjustSize) == BST_CHECKED) {
    // Edits or a new size need a new encode.
    CheckDlgButton(kChangeFormat, BST_CHECKED);
    if (change) change->EnableWindow(FALSE);
  } else if (change) {
    change->EnableWindow(TRUE);
  }
  EvaluateChangeFormat();
}

void CExportPictureDlgExpert::EvaluateChangeFormat() {
  const bool on = IsDlgButtonChecked(kChangeFormat) == BST_CHECKED;
  if (CWnd* combo = GetDlgItem(kFormatCombo)) combo->EnableWindow(on ? TRUE : FALSE);
  if (CWnd* more = GetDlgItem(kFormatSettings)) more->EnableWindow(on ? TRUE : FALSE);
  // Comes after the settings button was enabled, because SelectFormat greys it again for a format
  // without an options dialog.
  if (on) SelectFormat();
  m_owner->UpdateDescription();
}

void CExportPictureDlgExpert::SelectFormat() {
  const auto at = SendDlgItemMessage(kFormatCombo, CB_GETCURSEL);
  if (at < 0) return;
  m_exporter->SelectFormat(static_cast<int>(at));
  if (IsDlgButtonChecked(kChangeFormat) == BST_CHECKED)
    if (CWnd* more = GetDlgItem(kFormatSettings)) more->EnableWindow(m_exporter->HasOptionsDialog() ? TRUE : FALSE);
}

// `presetHeight` is the caller's suggestion: 768 as the default, the table height of a fader step,
// or 0 after a typed width or a new ratio.
void CExportPictureDlgExpert::HeightFromWidth(int presetHeight) {
  if (m_updating) return;
  SetField(kHeightEdit, export_size::HeightFromWidth(SelectedRatio(), FieldNumber(kWidthEdit),
                                                      FieldNumber(kHeightEdit), presetHeight));
  SetFader(FieldNumber(kWidthEdit));
}

void CExportPictureDlgExpert::WidthFromHeight() {
  if (m_updating) return;
  const int ratio = SelectedRatio();
  SetField(kWidthEdit, export_size::WidthFromHeight(ratio, FieldNumber(kHeightEdit), FieldNumber(kWidthEdit)));
  // The fader follows the width. With the free ratio, typing a height leaves the fader and its
  // label alone.
  if (ratio != 0) SetFader(FieldNumber(kWidthEdit));
}

// Moves the fader and its label without touching the fields. The label shows the size of the fader
// step, which can differ from the numbers typed.
void CExportPictureDlgExpert::SetFader(int width) {
  m_lastFader = export_size::FaderFromWidth(width);
  SendDlgItemMessage(kFader, TBM_SETPOS, TRUE, m_lastFader);
  const export_size::Size size = export_size::kFaderSizes[m_lastFader];
  SetDlgItemText(kFaderLabel, (std::to_string(size.width) + " x " + std::to_string(size.height)).c_str());
}

void CExportPictureDlgExpert::OnFader() {
  const int position = static_cast<int>(SendDlgItemMessage(kFader, TBM_GETPOS));
  // Scroll messages also arrive while the thumb stays on the same step; ignoring them keeps a
  // typed size from being replaced by the step's.
  if (position == m_lastFader || position < 0 || position >= export_size::kFaderSteps) return;
  const export_size::Size size = export_size::kFaderSizes[position];
  SetField(kWidthEdit, size.width);
  HeightFromWidth(size.height);
  Summary();
  // HeightFromWidth has just set m_lastFader to the step derived from the width; the position read
  // from the control replaces it.
  m_lastFader = position;
}

// Only a confirmed dialog is saved, in a section that differs for slideshows. The profile gets the
// new options later, when StoreProfile reads them back from the exporter.
void CExportPictureDlgExpert::OnMoreOptions() {
  IImageExportOptions* options = nullptr;
  if (m_exporter->GetOptions(&options) != EXPORT_OK || !options) return;
  if (options->ShowDialog() == EXPORT_OK) {
    CRVIniFile settings = UserSettings();
    if (settings.IsOpen()) options->Save(m_owner->GetOptionsSection(), "", settings);
  }
  options->Release();
  Summary();
}

void CExportPictureDlgExpert::Summary() { m_owner->UpdateDescription(); }

// Reads the controls and not the profile, so edits not yet stored show up too. With 800 and 600
// for every picture the first line is "Picture size: Width: 800, Height: 600 (For all pictures)."
std::string CExportPictureDlgExpert::BuildSummary() {
  if (!m_initialised) return std::string();
  std::string text;
  CString width, height;
  GetDlgItemText(kWidthEdit, width);
  GetDlgItemText(kHeightEdit, height);
  if (IsDlgButtonChecked(kAdjustSize) == BST_CHECKED) {
    const char* mode = IsDlgButtonChecked(kSizeSmaller) == BST_CHECKED
                           ? "Only larger pictures will be reduced in size"
                           : "For all pictures";
    text += "Picture size: Width: " + width.str() + ", Height: " + height.str() + " (" + mode + ").\n";
  } else {
    text += "Picture size: Original size\n";
  }
  if (IsDlgButtonChecked(kChangeFormat) == BST_CHECKED) {
    const auto at = SendDlgItemMessage(kFormatCombo, CB_GETCURSEL);
    if (at >= 0) {
      CString name;
      GetDlgItem(kFormatCombo)->GetWindowText(name);
      text += "File format: " + name.str() + "\n";
    }
  } else {
    text += "File format: Files will be copied.\n";
  }
  static const char* const kEffects[] = {"None.", "Copy.", "Lock."};
  text += std::string("Effects: ") + kEffects[EffectsChoice()] + "\n";
  return text;
}

BOOL CExportPictureDlgExpert::OnCommand(WPARAM wParam, LPARAM lParam) {
  const int id = LOWORD(wParam);
  const int code = HIWORD(wParam);
  switch (id) {
    case kAdjustSize:
      // Refreshed first, because UpdateSizeControls works from this member and not from the box.
      // UpdateFormatLock ends by updating the description, so no Summary call is needed.
      m_adjustSize = IsDlgButtonChecked(kAdjustSize) == BST_CHECKED;
      UpdateSizeControls();
      UpdateFormatLock();
      return TRUE;
    case kChangeFormat: EvaluateChangeFormat(); return TRUE;
    case kSizeAll:
    case kSizeSmaller:
    case kEffectsNo:
    case kEffectsCopy:
    case kEffectsApply:
      m_owner->SetPageEffectsMode(EffectsChoice());
      UpdateFormatLock();
      return TRUE;
    case kFormatCombo:
      if (code == CBN_SELCHANGE) {
        SelectFormat();
        Summary();
      }
      return TRUE;
    case kRatioCombo:
      if (code == CBN_SELCHANGE) {
        // A new ratio keeps the width and recalculates the height.
        HeightFromWidth(0);
        Summary();
      }
      return TRUE;
    case kWidthEdit:
      // HeightFromWidth checks the counter itself; testing it here also spares a summary for each
      // field the page fills in.
      if (code == EN_CHANGE && !m_updating) {
        HeightFromWidth(0);
        Summary();
      }
      return TRUE;
    case kHeightEdit:
      if (code == EN_CHANGE && !m_updating) {
        WidthFromHeight();
        Summary();
      }
      return TRUE;
    case kFormatSettings: OnMoreOptions(); return TRUE;
    default: return CRVTessoDialog::OnCommand(wParam, lParam);
  }
}

LRESULT CExportPictureDlgExpert::WindowProc(UINT message, WPARAM wParam, LPARAM lParam) {
  // A horizontal trackbar reports its moves to the parent as WM_HSCROLL, not as a command, so they
  // are caught here and then passed on.
  if (message == WM_HSCROLL) OnFader();
  return CRVTessoDialog::WindowProc(message, wParam, lParam);
}

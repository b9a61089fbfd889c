/*
 * Keeps two values in step: m_choice, the radio button from 0 to 4, and m_chosenId, the profile
 * that this button or the combo box stands for. OnInitDialog restores both from the settings, and
 * OnCommand passes later clicks on. A change of profile runs in a fixed order: the comment box is
 * stored into the profile being left, m_chosenId changes, and ShowProfile fills the page and has
 * the owner load the expert page. Copying, renaming and deleting change the profile list itself,
 * so each of them refills the combo box afterwards.
 */
#include "export/dialogs/CExportPictureDlgNoUseCase.h"

#include <cstring>
#include <string>

#include "audio/convert/CEncFileInfo.h"
#include "export/dialogs/CExportPictureDlg.h"
#include "export/dialogs/ExportDialogSupport.h"
#include "export/profiles/CExportPictureList.h"
#include "files/paths/PathTexts.h"
#include "foundation/config/CConfigurationManager.h"
#include "foundation/ini/CRVIniFile.h"
#include "platform/files/FileApi.h"
#include "platform/user/Controls.h"
#include "platform/user/User.h"
#include "ui/folders/CDirDialog.h"
#include "ui/info/InfoMessageBox.h"
#include "ui/dialogs/PathField.h"

namespace {

using export_dialogs::UserSettings;

// The new name of a user profile.
class ProfileNameDlg : public CRVTessoDialog {
 public:
  static constexpr UINT kTemplateId = 1390;
  static constexpr int kNameId = 6373;
  ProfileNameDlg(CWnd* parent, const CString& name) : CRVTessoDialog(kTemplateId, parent), m_name(name) {}
  BOOL OnInitDialog() override {
    CRVTessoDialog::OnInitDialog();
    SetDlgItemText(kNameId, m_name.GetString());
    return TRUE;
  }
  void OnOK() override {
    GetDlgItemText(kNameId, m_name);
    CRVTessoDialog::OnOK();
  }
  const CString& GetName() const { return m_name; }

 private:
  // Goes in as the current name and comes out as the typed one. After a cancel it still holds the
  // old name, so the caller checks for IDOK first.
  CString m_name;
};

}  // namespace

CExportPictureDlgNoUseCase::CExportPictureDlgNoUseCase(CExportPictureDlg* owner, CExportPictureList* profiles,
                                                       const std::string& folder)
    : CExportPictureDlgBase(kTemplateId, owner, profiles, 0, folder) {
  SetHelpName("ExportPicture_NoUseCase");
}

BOOL CExportPictureDlgNoUseCase::OnInitDialog() {
  CExportPictureDlgBase::OnInitDialog();
  CRVIniFile settings = UserSettings();
  const bool open = settings.IsOpen();
  const bool changeName = open && settings.GetInt(kSection, "ChangeFileName", 0) != 0;
  CheckRadioButton(kNameOriginal, kNameChange, changeName ? kNameChange : kNameOriginal);
  if (CWnd* edit = GetDlgItem(kNameEdit)) edit->EnableWindow(changeName ? TRUE : FALSE);
  m_choice = open ? settings.GetInt(kSection, "RadioButton", 0) : 0;
  // 0 to 3 are the main profiles and 4 is the additional one from the combo box; a stored value
  // outside that range becomes 0.
  if (m_choice < 0 || m_choice > 4) m_choice = 0;
  // The button for additional profiles has the lowest id of the group, so choice 4 needs its own
  // case: choice 2 gives 6016 + 2 = 6018, choice 4 gives 6015.
  CheckRadioButton(kProfileMore, kProfile4, m_choice == 4 ? kProfileMore : kProfile1 + m_choice);
  // Main profiles have the ids 1 to 4. For choice 4 this value is provisional, and the combo box
  // entry selected below replaces it.
  m_chosenId = m_choice + 1;
  for (int i = 0; i < 4; ++i)
    if (const CExportPictureListItem* profile = m_profiles->FindById(i + 1))
      SetDlgItemText(kProfile1 + i, profile->displayName.GetString());
  SetPathField(m_hWnd, kFolderEdit, m_folder);
  // A target that names its photos offers its own name; the name last
  // typed wins over both.
  const CString stored = open ? settings.GetString(kSection, "FileName", "") : CString();
  CString name =
      m_owner->GetFileNameChangedFlag() == 1 ? m_owner->GetTarget().GetFileName() : CString("New file name");
  if (!stored.IsEmpty()) name = stored;
  SetDlgItemText(kNameEdit, name.GetString());
  if (CWnd* combo = GetDlgItem(kMoreCombo)) combo->EnableWindow(m_choice == 4 ? TRUE : FALSE);
  CheckDlgButton(kOverwrite, open && settings.GetInt(kSection, "Overwrite", 0) ? BST_CHECKED : BST_UNCHECKED);
  FillMoreProfiles();
  const int comboIndex = open ? settings.GetInt(kSection, "ComboBox", 0) : 0;
  const auto entries = SendDlgItemMessage(kMoreCombo, CB_GETCOUNT);
  if (entries > 0) {
    // The settings keep a position, not a profile id, so it may point past the end once profiles
    // were deleted; the first entry is used then.
    const int at = comboIndex >= 0 && comboIndex < entries ? comboIndex : 0;
    SendDlgItemMessage(kMoreCombo, CB_SETCURSEL, static_cast<WPARAM>(at));
    // Remembered even when a main profile is active, so that OnCommand can tell a real change of
    // entry from choosing the same one again.
    m_lastComboId = static_cast<int>(SendDlgItemMessage(kMoreCombo, CB_GETITEMDATA, static_cast<WPARAM>(at)));
    if (m_choice == 4) m_chosenId = m_lastComboId;
  }
  UpdateProfileButtons();
  return TRUE;
}

// Rebuilds the combo box from the profile list. This drops the selection, so a caller has to
// select an entry again.
void CExportPictureDlgNoUseCase::FillMoreProfiles() {
  SendDlgItemMessage(kMoreCombo, CB_RESETCONTENT);
  for (int i = 0; i < m_profiles->GetCount(); ++i) {
    const CExportPictureListItem* profile = m_profiles->GetAt(i);
    // Ids up to 10 stay out of the combo box; the main profiles 1 to 4 have radio buttons of their
    // own.
    if (profile->id <= 10) continue;
    const auto at =
        SendDlgItemMessage(kMoreCombo, CB_ADDSTRING, 0, reinterpret_cast<LPARAM>(profile->displayName.GetString()));
    // The id travels with the entry, because skipped profiles make positions in the combo box
    // differ from those in the list.
    SendDlgItemMessage(kMoreCombo, CB_SETITEMDATA, static_cast<WPARAM>(at), profile->id);
  }
}

std::string CExportPictureDlgNoUseCase::GetTargetFolder() {
  return PathFieldText(m_hWnd, kFolderEdit);
}

// Returns the cleaned text whichever name button is checked, so callers need IsFileNameChanged as
// well. The text is cut to 259 characters, and the zeroed buffer keeps a terminator after strncpy.
std::string CExportPictureDlgNoUseCase::GetTargetFileName() {
  CString text;
  GetDlgItemText(kNameEdit, text);
  char buffer[260] = {};
  std::strncpy(buffer, text.GetString(), sizeof buffer - 1);
  MakeValidPath(buffer);
  std::string name = buffer;
  for (char& c : name)
    if (c == '\\' || c == '/') c = '_';
  return name;
}

bool CExportPictureDlgNoUseCase::IsFileNameChanged() { return IsDlgButtonChecked(kNameChange) == BST_CHECKED; }
bool CExportPictureDlgNoUseCase::IsCommentInPicture() { return IsDlgButtonChecked(kComment) == BST_CHECKED; }
bool CExportPictureDlgNoUseCase::IsOverwrite() { return IsDlgButtonChecked(kOverwrite) == BST_CHECKED; }

void CExportPictureDlgNoUseCase::StoreProfileOptions() { StoreComment(); }

// Writes to the profile that m_chosenId names, so it has to run before m_chosenId changes;
// otherwise the check mark would land in the newly chosen profile. An id that is not in the list
// is ignored.
void CExportPictureDlgNoUseCase::StoreComment() {
  if (CExportPictureListItem* profile = m_profiles->FindById(m_chosenId)) profile->commentInPicture = IsCommentInPicture();
}

// ChangeFileName is not written here because OnCommand stores it at each click.
void CExportPictureDlgNoUseCase::SaveSettings() {
  CRVIniFile settings = UserSettings();
  if (!settings.IsOpen()) return;
  settings.WriteInt(kSection, "RadioButton", m_choice);
  const auto combo = SendDlgItemMessage(kMoreCombo, CB_GETCURSEL);
  settings.WriteInt(kSection, "ComboBox", combo < 0 ? 0 : static_cast<int>(combo));
  settings.WriteInt(kSection, "Overwrite", IsOverwrite() ? 1 : 0);
  // When the original names are kept, the name typed for an earlier export stays in the settings.
  if (IsFileNameChanged()) {
    CString text;
    GetDlgItemText(kNameEdit, text);
    settings.WriteString(kSection, "FileName", text.GetString());
  }
}

void CExportPictureDlgNoUseCase::ShowProfile() {
  const CExportPictureListItem* profile = m_profiles->FindById(m_chosenId);
  if (!profile) return;
  SetDlgItemText(kDescription, profile->description.GetString());
  // The expert page loads before the comment box is set, so the profile's own value has the last
  // word over anything that loading does to the box.
  m_owner->ShowProfileInExpertPage(m_chosenId);
  CheckDlgButton(kComment, profile->commentInPicture ? BST_CHECKED : BST_UNCHECKED);
  UpdateProfileButtons();
}

void CExportPictureDlgNoUseCase::SetEffectsMode(int mode) {
  CWnd* comment = GetDlgItem(kComment);
  if (!comment) return;
  // The comment is drawn into the pixels: only with the edits locked in.
  if (mode == 2) {
    comment->EnableWindow(TRUE);
  } else {
    // IsCommentInPicture looks only at the check mark, so a box that was disabled but still
    // checked would go on reporting a comment.
    CheckDlgButton(kComment, BST_UNCHECKED);
    comment->EnableWindow(FALSE);
  }
}

void CExportPictureDlgNoUseCase::ChooseMainProfile(int choice) {
  StoreComment();
  if (CWnd* combo = GetDlgItem(kMoreCombo)) combo->EnableWindow(FALSE);
  m_choice = choice;
  m_chosenId = choice + 1;
  ShowProfile();
}

void CExportPictureDlgNoUseCase::ChooseMoreProfile() {
  StoreComment();
  if (CWnd* combo = GetDlgItem(kMoreCombo)) combo->EnableWindow(TRUE);
  m_choice = 4;
  const auto at = SendDlgItemMessage(kMoreCombo, CB_GETCURSEL);
  // An empty combo box leaves m_chosenId alone, and ShowProfile shows that profile again.
  if (at >= 0) {
    m_chosenId = static_cast<int>(SendDlgItemMessage(kMoreCombo, CB_GETITEMDATA, static_cast<WPARAM>(at)));
    m_lastComboId = m_chosenId;
  }
  ShowProfile();
}

void CExportPictureDlgNoUseCase::UpdateProfileButtons() {
  const CExportPictureListItem* profile = m_profiles->FindById(m_chosenId);
  const bool own = profile && !profile->system;
  if (CWnd* button = GetDlgItem(kCopyProfile)) button->EnableWindow(profile ? TRUE : FALSE);
  if (CWnd* button = GetDlgItem(kRenameProfile)) button->EnableWindow(own ? TRUE : FALSE);
  if (CWnd* button = GetDlgItem(kDeleteProfile)) button->EnableWindow(own ? TRUE : FALSE);
}

void CExportPictureDlgNoUseCase::OnCopyProfile() {
  const CExportPictureListItem* source = m_profiles->FindById(m_chosenId);
  if (!source) return;
  StoreComment();
  // The copy starts from what the expert page shows now.
  m_owner->ShowProfileInExpertPage(m_chosenId);
  CExportPictureListItem* copy = m_profiles->AppendCopy(*source);
  copy->displayName = source->displayName + " (2)";
  FillMoreProfiles();
  const auto entries = SendDlgItemMessage(kMoreCombo, CB_GETCOUNT);
  for (int i = 0; i < entries; ++i)
    if (SendDlgItemMessage(kMoreCombo, CB_GETITEMDATA, static_cast<WPARAM>(i)) == copy->id)
      SendDlgItemMessage(kMoreCombo, CB_SETCURSEL, static_cast<WPARAM>(i));
  // CheckRadioButton only moves the mark and sends no click, so the profile is switched by the
  // call that follows.
  CheckRadioButton(kProfileMore, kProfile4, kProfileMore);
  ChooseMoreProfile();
}

void CExportPictureDlgNoUseCase::OnRenameProfile() {
  CExportPictureListItem* profile = m_profiles->FindById(m_chosenId);
  if (!profile || profile->system) return;
  ProfileNameDlg dialog(this, profile->displayName);
  if (dialog.DoModal() != IDOK || dialog.GetName().IsEmpty()) return;
  CString name = dialog.GetName();
  if (name.GetLength() > CExportPictureListItem::kMaxTextLength) name = name.Left(CExportPictureListItem::kMaxTextLength);
  profile->displayName = name;
  // The box is rebuilt to show the new text, and the same profile is selected again by its id.
  // m_chosenId does not change, so the page needs no reload.
  FillMoreProfiles();
  const auto entries = SendDlgItemMessage(kMoreCombo, CB_GETCOUNT);
  for (int i = 0; i < entries; ++i)
    if (SendDlgItemMessage(kMoreCombo, CB_GETITEMDATA, static_cast<WPARAM>(i)) == profile->id)
      SendDlgItemMessage(kMoreCombo, CB_SETCURSEL, static_cast<WPARAM>(i));
}

void CExportPictureDlgNoUseCase::OnDeleteProfile() {
  CExportPictureListItem* profile = m_profiles->FindById(m_chosenId);
  if (!profile || profile->system) return;
  // The expert page stores itself into the profile it shows before it loads another, so it must
  // let go of this one before the list removes it.
  m_owner->ForgetExpertProfile();
  m_profiles->Remove(profile);
  FillMoreProfiles();
  // m_chosenId still names the removed profile here. Both branches choose a new one: the first
  // additional profile if there is one, else main profile 1.
  if (SendDlgItemMessage(kMoreCombo, CB_GETCOUNT) > 0) {
    SendDlgItemMessage(kMoreCombo, CB_SETCURSEL, 0);
    ChooseMoreProfile();
  } else {
    CheckRadioButton(kProfileMore, kProfile4, kProfile1);
    ChooseMainProfile(0);
  }
}

void CExportPictureDlgNoUseCase::OnPickFolder() {
  CString text(PathFieldText(m_hWnd, kFolderEdit).c_str());
  // The dialog opens at a folder: a text that names none (a file, a
  // folder gone) gives way to the slideshow or the conversion folder.
  std::string folder = text.str();
  while (!folder.empty() && folder.back() == '\\') folder.pop_back();
  const DWORD attributes = folder.empty() ? INVALID_FILE_ATTRIBUTES : GetFileAttributes(folder.c_str());
  if (attributes == INVALID_FILE_ATTRIBUTES || !(attributes & FILE_ATTRIBUTE_DIRECTORY)) {
    CRVIniFile settings = UserSettings();
    const bool slideshow = std::strcmp(m_owner->GetOptionsSection(), "ImageExportSlideshow") == 0;
    text = slideshow && settings.IsOpen() ? settings.GetString("Path", "BitmapSlideshow", "") : CString();
    if (text.IsEmpty()) text = GetBitmapConversionPath();
    // The replacement goes into the field at once and stays there even if the folder dialog is
    // cancelled.
    SetPathField(m_hWnd, kFolderEdit, text.GetString());
  }
  CDirDialog dialog(text.GetString(), nullptr, 0, this);
  dialog.SetTitle("Select a folder...");
  dialog.SetFreeSpaceFormat("Free hard disk space %d MB");
  dialog.SetPath(text.GetString());
  if (dialog.DoModal() == IDOK) SetPathField(m_hWnd, kFolderEdit, dialog.GetPath().GetString());
}

BOOL CExportPictureDlgNoUseCase::OnCommand(WPARAM wParam, LPARAM lParam) {
  const int id = LOWORD(wParam);
  const int code = HIWORD(wParam);
  if (id >= kProfile1 && id <= kProfile4) {
    ChooseMainProfile(id - kProfile1);
    return TRUE;
  }
  switch (id) {
    case kProfileMore: ChooseMoreProfile(); return TRUE;
    case kMoreCombo:
      if (code == CBN_SELCHANGE) {
        StoreComment();
        const auto at = SendDlgItemMessage(kMoreCombo, CB_GETCURSEL);
        const int chosen =
            at < 0 ? -1 : static_cast<int>(SendDlgItemMessage(kMoreCombo, CB_GETITEMDATA, static_cast<WPARAM>(at)));
        // Only a different entry reloads the page; an empty selection gives -1 and is ignored.
        if (chosen != m_lastComboId && chosen >= 0) {
          m_lastComboId = m_chosenId = chosen;
          ShowProfile();
        }
      }
      return TRUE;
    case kNameOriginal:
    case kNameChange: {
      const bool change = id == kNameChange;
      if (CWnd* edit = GetDlgItem(kNameEdit)) edit->EnableWindow(change ? TRUE : FALSE);
      CRVIniFile settings = UserSettings();
      // Written at the click and not in SaveSettings, so the choice is kept even when the dialog
      // is cancelled.
      if (settings.IsOpen()) settings.WriteInt(kSection, "ChangeFileName", change ? 1 : 0);
      return TRUE;
    }
    case kPathButton: OnPickFolder(); return TRUE;
    case kCopyProfile: OnCopyProfile(); return TRUE;
    case kRenameProfile: OnRenameProfile(); return TRUE;
    case kDeleteProfile: OnDeleteProfile(); return TRUE;
    default: return CExportPictureDlgBase::OnCommand(wParam, lParam);
  }
}

#pragma once
// The upper page of the picture-export dialog for a free export: one of
// four main profiles or an additional one, the target folder, the names of
// the exported pictures, overwriting and the comment. Its choices are kept
// in the ExportDlg settings for the next export.

#include <string>

#include "ui/dialogs/CRVTessoDialog.h"

class CExportPictureDlg;
class CExportPictureList;

class CExportPictureDlgNoUseCase : public CRVTessoDialog {
 public:
  static constexpr UINT kTemplateId = 1388;
  static constexpr int kPathButton = 6011, kFolderEdit = 6012, kProfilesGroup = 6013, kFolderGroup = 6014,
                       kProfileMore = 6015, kProfile1 = 6016, kProfile4 = 6019, kMoreCombo = 6021,
                       kDescription = 6038, kDetail = 6039, kComment = 6047, kNameOriginal = 6050,
                       kNameChange = 6051, kNameEdit = 5288, kOverwrite = 6369, kCopyProfile = 6370,
                       kRenameProfile = 6371, kDeleteProfile = 6372;
  static constexpr const char* kSection = "ExportDlg";

  CExportPictureDlgNoUseCase(CExportPictureDlg* owner, CExportPictureList* profiles, const std::string& folder);

  int GetProfileId() const { return m_chosenId; }
  std::string GetTargetFolder();
  // Cleaned: it names a file inside the target folder.
  std::string GetTargetFileName();
  bool IsFileNameChanged();
  bool IsCommentInPicture();
  bool IsOverwrite();
  void StoreProfileOptions();
  void SaveSettings();
  void ShowProfile();
  void SetEffectsMode(int mode);
  void SetDetailText(const std::string& text);

  BOOL OnInitDialog() override;
  BOOL OnCommand(WPARAM wParam, LPARAM lParam) override;
  void OnOK() override;
  void OnCancel() override;

 private:
  void FillMoreProfiles();
  void ChooseMainProfile(int choice);
  void ChooseMoreProfile();
  void StoreComment();
  void OnPickFolder();
  void OnCopyProfile();
  void OnRenameProfile();
  void OnDeleteProfile();
  void UpdateProfileButtons();

  CExportPictureDlg* m_owner;
  CExportPictureList* m_profiles;
  std::string m_folder;
  int m_choice = 0;
  int m_chosenId = 1;
  int m_lastComboId = -1;
};

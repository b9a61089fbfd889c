#pragma once
// The upper page of the picture-export dialog for a free export: one of
// four main profiles or an additional one, the target folder, the names of
// the exported pictures, overwriting and the comment. Its choices are kept
// in the ExportDlg settings for the next export.

#include <string>

#include "export/dialogs/CExportPictureDlgBase.h"

class CExportPictureDlgNoUseCase : public CExportPictureDlgBase {
 public:
  static constexpr UINT kTemplateId = 1388;
  static constexpr int kPathButton = 6011, kFolderEdit = 6012, kProfilesGroup = 6013, kFolderGroup = 6014,
                       kProfileMore = 6015, kProfile1 = 6016, kProfile4 = 6019, kMoreCombo = 6021,
                       kComment = 6047, kNameOriginal = 6050,
                       kNameChange = 6051, kNameEdit = 5288, kOverwrite = 6369, kCopyProfile = 6370,
                       kRenameProfile = 6371, kDeleteProfile = 6372;
  static constexpr const char* kSection = "ExportDlg";

  CExportPictureDlgNoUseCase(CExportPictureDlg* owner, CExportPictureList* profiles, const std::string& folder);

  int GetProfileId() override { return m_chosenId; }
  std::string GetTargetFolder() override;
  // Cleaned: it names a file inside the target folder.
  std::string GetTargetFileName() override;
  bool IsFileNameChanged() override;
  bool IsCommentInPicture() override;
  bool IsOverwrite() override;
  void StoreProfileOptions() override;
  void SaveSettings() override;
  void ShowProfile() override;
  void SetEffectsMode(int mode) override;

  BOOL OnInitDialog() override;
  BOOL OnCommand(WPARAM wParam, LPARAM lParam) override;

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

  int m_choice = 0;
  int m_chosenId = 1;
  int m_lastComboId = -1;
};

#pragma once
// What the export dialog asks of its upper page, whichever form it takes:
// the chosen profile, the target folder and names, and the page's own
// choices. The answers here are those of an export whose profile and
// target the caller fixed; a page that lets the user choose overrides them.

#include <string>

#include "ui/dialogs/CRVTessoDialog.h"

class CExportPictureDlg;
class CExportPictureList;

class CExportPictureDlgBase : public CRVTessoDialog {
 public:
  static constexpr int kDescription = 6038, kDetail = 6039;

  // `presetId` and `folder`: the caller's profile and target folder.
  CExportPictureDlgBase(UINT templateId, CExportPictureDlg* owner, CExportPictureList* profiles, int presetId,
                        const std::string& folder);

  virtual int GetProfileId() { return m_presetId; }
  virtual std::string GetTargetFolder() { return m_folder; }
  // Empty: the photos keep their names.
  virtual std::string GetTargetFileName() { return std::string(); }
  virtual bool IsFileNameChanged() { return false; }
  virtual bool IsCommentInPicture() { return false; }
  virtual void StoreProfileOptions() {}
  virtual void SaveSettings() {}
  virtual void ShowProfile() {}
  virtual void SetEffectsMode(int) {}
  virtual bool IsOverwrite() { return false; }

  void SetDetailText(const std::string& text);

  // Enter and Escape inside the page end the whole dialog.
  void OnOK() override;
  void OnCancel() override;

 protected:
  CExportPictureDlg* m_owner;
  CExportPictureList* m_profiles;
  std::string m_folder;

 private:
  int m_presetId;
};

#pragma once
// The picture-export dialog: the profile page above, the expert page below
// it in expert mode, and Advanced, OK and Cancel. OK stores every edit in
// the profile file, writes the chosen folder and names into the target and
// hands back the chosen profile; it ends only when the target folder exists
// or could be made. Cancel leaves the target as it was. Its keys come from
// the shortcut file's "ExportPictureDlg" commands.

#include <memory>
#include <string>

#include "export/dialogs/CExportPictureDlgExpert.h"
#include "export/dialogs/CPictureExportJob.h"
#include "export/profiles/CExportPictureList.h"
#include "app/shortcuts/CKeyboardHandlerBase.h"
#include "ui/dialogs/CRVTessoDialog.h"

class CEncFileInfo;
class CExportPictureDlgBase;
class CImageExport;

class CExportPictureDlg : public CRVTessoDialog, public CKeyboardHandlerBase {
 public:
  static constexpr UINT kTemplateId = 1385;
  static constexpr int kAdvanced = 5945, kProfilePlace = 6080, kExpertPlace = 6045;
  static constexpr char kHandlerName[] = "ExportPictureDlg";

  // `target` (not owned): the folder offered first and the names the
  // photos get, written on OK. A `presetId` fixes the profile: the page
  // then only shows it, the dialog opens simple, the target keeps its
  // names, and neither the mode nor the folder is remembered for free
  // exports. A `slideshow` export keeps its format options apart.
  CExportPictureDlg(CEncFileInfo& target, CImageExport* exporter, CWnd* parent, int presetId = 0,
                    bool slideshow = false);
  // A target of the dialog's own in `folder` whose photos keep their names.
  CExportPictureDlg(const std::string& folder, CImageExport* exporter, CWnd* parent, int presetId = 0,
                    bool slideshow = false);
  ~CExportPictureDlg() override;

  CExportPictureList::LoadResult GetLoadResult() const { return m_loadResult; }
  // After OK: a copy of the chosen profile and the target.
  const CExportPictureListItem& GetChosenProfile() const { return m_chosen; }
  const PictureExportChoice& GetChoice() const { return m_choice; }
  bool IsExpertMode() const { return m_expert; }
  const CEncFileInfo& GetTarget() const { return *m_target; }
  // The target's naming mode as the dialog opened: 1 when the photos were
  // to get the target's file name.
  int GetFileNameChangedFlag() const { return m_fileNameChanged; }

  // Services of the pages.
  void ShowProfileInExpertPage(int id);
  void UpdateDescription();
  void SetPageEffectsMode(int mode);
  CImageExport* GetExporter() const { return m_exporter; }
  const char* GetOptionsSection() const { return m_slideshow ? "ImageExportSlideshow" : "ImageExport"; }
  // The expert page's profile is about to go: nothing is stored into it.
  void ForgetExpertProfile();

  // OK, Cancel and Advanced, the folder choice of the free page and the
  // format settings of the expert page.
  CKeyToCommandMap& GetKeyToCommandMap() override;
  const char* GetHandlerName() const override { return kHandlerName; }

  BOOL OnInitDialog() override;
  BOOL OnCommand(WPARAM wParam, LPARAM lParam) override;
  void OnOK() override;
  LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override;

 private:
  CExportPictureDlg(CEncFileInfo* target, std::unique_ptr<CEncFileInfo> own, CImageExport* exporter, CWnd* parent,
                    int presetId, bool slideshow);

  static constexpr UINT kRepaintPages = WM_APP + 0x133;
  void ArrangePages();
  void RepaintPages();
  void ReportFolder(const std::string& folder);
  void ApplyTarget(const std::string& folder);

  CExportPictureList m_profiles;
  CExportPictureList::LoadResult m_loadResult;
  CExportPictureDlgExpert m_expertPage;
  std::unique_ptr<CExportPictureDlgBase> m_profilePage;
  std::unique_ptr<CEncFileInfo> m_ownTarget;
  CEncFileInfo* m_target;
  int m_fileNameChanged = 0;
  CImageExport* m_exporter;
  int m_presetId;
  bool m_slideshow;
  bool m_expert = false;
  int m_fullHeight = 0;
  int m_simpleHeight = 0;
  CExportPictureListItem m_chosen;
  PictureExportChoice m_choice;
};

/*
 * Runs the picture export dialog from opening to OK. The constructor loads the profiles and
 * settles on a target, OnInitDialog creates one of two upper pages depending on the preset id and
 * always the expert page, and OnOK checks and commits the choice. Both pages work on the one
 * profile list held here. Expert edits stay in that page's controls until they are stored into the
 * list, and reach the profile file only when OnOK saves it. The pages talk to each other only
 * through this dialog.
 */
#include "export/dialogs/CExportPictureDlg.h"

#include <algorithm>
#include <map>
#include <string>

#include "export/dialogs/CExportPictureDlgNoUseCase.h"
#include "export/dialogs/CExportPictureDlgUseCase.h"
#include "app/shortcuts/CActionRoutableBtn.h"
#include "audio/convert/CEncFileInfo.h"
#include "export/dialogs/ExportDialogSupport.h"
#include "foundation/config/CConfigurationManager.h"
#include "foundation/ini/CRVIniFile.h"
#include "foundation/usage/CCRMInt.h"
#include "imaging/export/CImageExport.h"
#include "platform/user/ResourceTable.h"
#include "platform/user/User.h"
#include "ui/info/CreateFolderPath.h"
#include "ui/info/InfoMessageBox.h"

namespace {

using export_dialogs::UserSettings;
using lumira::user::ResourceTable;

constexpr const char* kExportPictureSection = "ExportDlg";

// One accumulating counter per installed profile, counted on OK.
void CountProfile(int id) {
  static const struct {
    int id;
    const char* name;
  } kCounters[] = {{1, "Profile_Best"},      {2, "Profile_Internet"}, {3, "Profile_Mobile"},
                   {4, "Profile_Tavik"},     {11, "Profile_Thumbnails"}, {12, "Profile_Email"},
                   {13, "Profile_Screen"},   {14, "Profile_CD"},      {15, "Profile_TVCD"}};
  constexpr UINT kUsageCategory = 7;
  // A counter is made the first time its profile is exported and kept for the rest of the run. An
  // id missing from the table, such as 5, counts nothing.
  static std::map<int, std::unique_ptr<CCRMInt>> made;
  for (const auto& counter : kCounters)
    if (counter.id == id) {
      auto& usage = made[id];
      if (!usage) usage = std::make_unique<CCRMInt>(kUsageCategory, counter.name, 1);
      ++*usage;
    }
}

// Naming mode 0 is also what ApplyTarget writes when the photos keep their own names.
std::unique_ptr<CEncFileInfo> FolderTarget(const std::string& folder) {
  auto target = std::make_unique<CEncFileInfo>();
  target->SetDestinationFolder(folder.c_str());
  target->SetNamingMode(0);
  return target;
}

}  // namespace

CExportPictureDlg::CExportPictureDlg(CEncFileInfo& target, CImageExport* exporter, CWnd* parent, int presetId,
                                     bool slideshow)
    : CExportPictureDlg(&target, nullptr, exporter, parent, presetId, slideshow) {}

CExportPictureDlg::CExportPictureDlg(const std::string& folder, CImageExport* exporter, CWnd* parent, int presetId,
                                     bool slideshow)
    : CExportPictureDlg(nullptr, FolderTarget(folder), exporter, parent, presetId, slideshow) {}

// The public constructors pass either `target` or `own`, and m_target points to whichever is set.
// The member order in the class matters here: m_profiles must exist before Load fills
// m_loadResult, and m_ownTarget must be set before m_target reads it.
CExportPictureDlg::CExportPictureDlg(CEncFileInfo* target, std::unique_ptr<CEncFileInfo> own, CImageExport* exporter,
                                     CWnd* parent, int presetId, bool slideshow)
    : CRVTessoDialog(kTemplateId, parent),
      m_loadResult(m_profiles.Load()),
      m_expertPage(this),
      m_ownTarget(std::move(own)),
      m_target(target ? target : m_ownTarget.get()),
      m_exporter(exporter),
      m_presetId(presetId),
      m_slideshow(slideshow) {
  SetHelpName("ExportPicture");
  if (m_presetId == 0) {
    // Read back from the key that OnOK writes. If the settings cannot be opened, the dialog opens
    // simple.
    CRVIniFile settings = UserSettings();
    m_expert = settings.IsOpen() && settings.GetInt(kExportPictureSection, "ExpertMode", 0) != 0;
  }
}

// Defined here because the header only forward-declares the types held by its unique_ptr members,
// and deleting them needs the full types.
CExportPictureDlg::~CExportPictureDlg() = default;

BOOL CExportPictureDlg::OnInitDialog() {
  CRVTessoDialog::OnInitDialog();
  if (m_loadResult == CExportPictureList::LoadResult::kDefective)
    InfoMessageBox(("The export profiles in \"" + CExportPictureList::GetFilePath(false).str() +
                    "\" could not be read; the installed profiles are used instead.")
                       .c_str(),
                   0, MB_OK | MB_ICONWARNING, -1, this, nullptr);
  if (m_presetId != 0 && !m_profiles.FindById(m_presetId)) {
    // The page cannot offer another profile, so there is nothing to choose.
    InfoMessageBox(("The export profile " + std::to_string(m_presetId) + " does not exist.").c_str(), 0,
                   MB_OK | MB_ICONWARNING, -1, this, nullptr);
    EndDialog(IDCANCEL);
    return TRUE;
  }
  // The free page shows the target's own name while it names the photos.
  m_fileNameChanged = m_target->GetNamingMode();
  // Two placeholder controls in the template mark where the pages go; their rectangles drive the
  // layout below.
  CWnd* profilePlace = GetDlgItem(kProfilePlace);
  CWnd* expertPlace = GetDlgItem(kExpertPlace);
  const std::string folder = m_target->GetDestinationFolder().str();
  UINT pageTemplate = CExportPictureDlgNoUseCase::kTemplateId;
  if (m_presetId != 0) {
    m_profilePage = std::make_unique<CExportPictureDlgUseCase>(this, &m_profiles, m_presetId, folder);
    pageTemplate = CExportPictureDlgUseCase::kTemplateId;
  } else {
    m_profilePage = std::make_unique<CExportPictureDlgNoUseCase>(this, &m_profiles, folder);
  }
  if (!profilePlace || !expertPlace || !m_profilePage->Create(pageTemplate, this) ||
      !m_expertPage.Create(CExportPictureDlgExpert::kTemplateId, this)) {
    EndDialog(IDCANCEL);
    return TRUE;
  }
  // All of these are screen rectangles, so they can be compared directly. Example: the profile
  // place is 200 high and ends at 300, its page is 150 high, the expert place ends at 560 and the
  // window is 600 high. Then spare is 50, the places end at 250 and 510, the full height is 550
  // and the simple height is 550 - (510 - 250) = 290.
  CRect profileArea, expertArea, window, page;
  profilePlace->GetWindowRect(&profileArea);
  expertPlace->GetWindowRect(&expertArea);
  GetWindowRect(&window);
  m_profilePage->GetWindowRect(&page);
  // A page shorter than its place (the fixed profile's) closes the gap.
  const int spare = std::max(0, profileArea.Height() - page.Height());
  profileArea.bottom -= spare;
  expertArea.OffsetRect(0, -spare);
  m_fullHeight = window.Height() - spare;
  m_simpleHeight = m_fullHeight - (expertArea.bottom - profileArea.bottom);
  // MoveWindow places a child page in its parent's client coordinates, so the rectangles are
  // converted only after the arithmetic is done.
  ScreenToClient(&profileArea);
  ScreenToClient(&expertArea);
  m_profilePage->MoveWindow(&profileArea);
  m_expertPage.MoveWindow(&expertArea);
  m_profilePage->ShowWindow(SW_SHOW);
  // The list has to be set before LoadProfile, which returns at once without one.
  m_expertPage.SetProfiles(&m_profiles);
  ArrangePages();
  // A free export starts the expert page on profile 1.
  m_expertPage.LoadProfile(m_presetId != 0 ? m_presetId : 1);
  // LoadProfile refreshes the description only if it finds the profile; this call covers the other
  // case.
  UpdateDescription();
  m_profilePage->ShowProfile();
  SetWindowText("Export");
  CenterWindow();
  return TRUE;
}

// The expert page is hidden before the window shrinks and shown only after it has grown, so it is
// not visible in a window too small for it.
void CExportPictureDlg::ArrangePages() {
  SetDlgItemText(kAdvanced, m_expert ? "<< Simple" : "Advanced >>");
  if (!m_expert) m_expertPage.ShowWindow(SW_HIDE);
  CRect window;
  GetWindowRect(&window);
  SetWindowPos(nullptr, 0, 0, window.Width(), m_expert ? m_fullHeight : m_simpleHeight, SWP_NOMOVE | SWP_NOZORDER);
  if (m_expert) m_expertPage.ShowWindow(SW_SHOW);
  // The window system may take the new size only after this message: the
  // pages are painted again once it has.
  PostMessage(kRepaintPages, 0, 0);
}

// The dialog paints itself first and the pages after it, so its background does not end up over
// them. RDW_UPDATENOW makes the pages paint before this returns.
void CExportPictureDlg::RepaintPages() {
  Invalidate(TRUE);
  UpdateWindow();
  const UINT again = RDW_INVALIDATE | RDW_ERASE | RDW_ALLCHILDREN | RDW_UPDATENOW;
  if (m_profilePage) m_profilePage->RedrawWindow(nullptr, nullptr, again);
  if (m_expert) m_expertPage.RedrawWindow(nullptr, nullptr, again);
}

LRESULT CExportPictureDlg::WindowProc(UINT message, WPARAM wParam, LPARAM lParam) {
  if (message == kRepaintPages) {
    RepaintPages();
    return 0;
  }
  return CRVTessoDialog::WindowProc(message, wParam, lParam);
}

// Built on the first call and shared by every instance of the dialog. The last two commands press
// buttons that sit on a page instead of the dialog, so they also carry that page's template id.
CKeyToCommandMap& CExportPictureDlg::GetKeyToCommandMap() {
  static CKeyToCommandMap map([](CKeyToCommandMap::Commands& commands) {
    constexpr int kGroup = 10;
    commands.emplace_back(new CActionRoutableBtn("OK", "ENTER", kGroup, IDOK, 10018, FALSE));
    commands.emplace_back(new CActionRoutableBtn("Cancel", "ESC", kGroup, IDCANCEL, 10019, FALSE));
    commands.emplace_back(new CActionRoutableBtn("Expert", "E", kGroup, kAdvanced, 10017, FALSE));
    commands.emplace_back(new CActionRoutableBtn("Path", "P", kGroup, CExportPictureDlgNoUseCase::kPathButton, 10020,
                                                 FALSE, CExportPictureDlgNoUseCase::kTemplateId));
    commands.emplace_back(new CActionRoutableBtn("FormatSettings", "O", kGroup, CExportPictureDlgExpert::kFormatSettings,
                                                 10021, FALSE, CExportPictureDlgExpert::kTemplateId));
  });
  return map;
}

void CExportPictureDlg::ShowProfileInExpertPage(int id) { m_expertPage.LoadProfile(id); }

// The expert page composes the text from its controls and the upper page displays it. Nothing
// happens while the upper page has no window.
void CExportPictureDlg::UpdateDescription() {
  if (m_profilePage && m_profilePage->GetSafeHwnd()) m_profilePage->SetDetailText(m_expertPage.BuildSummary());
}

// Passes on the effects choice of the expert page, 0 to 2, so both pages agree on it.
void CExportPictureDlg::SetPageEffectsMode(int mode) {
  if (m_profilePage && m_profilePage->GetSafeHwnd()) m_profilePage->SetEffectsMode(mode);
}

void CExportPictureDlg::ForgetExpertProfile() {
  // Storing first keeps the other profiles' edits; the page then shows
  // nothing until the next profile.
  m_expertPage.StoreProfile();
}

BOOL CExportPictureDlg::OnCommand(WPARAM wParam, LPARAM lParam) {
  if (LOWORD(wParam) == kAdvanced) {
    m_expert = !m_expert;
    ArrangePages();
    // ArrangePages changes only the height and leaves the top left corner in place, so the dialog
    // is centred again.
    CenterWindow();
    return TRUE;
  }
  return CRVTessoDialog::OnCommand(wParam, lParam);
}

void CExportPictureDlg::ReportFolder(const std::string& folder) {
  InfoMessageBox(("Invalid path.\n\"" + folder + "\"").c_str(), 0, MB_OK | MB_ICONWARNING, -1, this, nullptr);
}

void CExportPictureDlg::ApplyTarget(const std::string& folder) {
  m_target->SetDestinationFolder(folder.c_str());
  // A subfolder left in the target would otherwise be kept beside the newly chosen folder.
  m_target->SetSubFolder("");
  // A fixed profile's caller named the photos itself.
  if (m_presetId != 0) return;
  // A changed name such as "Holiday" is written with naming mode 1. An unchanged or emptied one
  // gives mode 0 and leaves the target's file name alone.
  const std::string name = m_profilePage->IsFileNameChanged() ? m_profilePage->GetTargetFileName() : std::string();
  // An emptied name keeps the target's own, with the photos' names.
  if (!name.empty()) m_target->SetFileName(name.c_str());
  m_target->SetNamingMode(name.empty() ? 0 : 1);
}

// The order matters: edits go into the list, then the profile and folder are checked, and only
// then are the settings, the profile file and the target written. A refusal returns before that,
// so the dialog stays open with the target untouched.
void CExportPictureDlg::OnOK() {
  if (!m_profilePage) return;
  const int id = m_profilePage->GetProfileId();
  // LoadProfile first stores the expert page's controls into the profile shown there. Without this
  // call the last edits would be missing from the Save below.
  m_expertPage.LoadProfile(id);
  m_profilePage->StoreProfileOptions();
  const CExportPictureListItem* profile = m_profiles.FindById(id);
  if (!profile) {
    InfoMessageBox("Please choose an export profile.", 0, MB_OK | MB_ICONWARNING, -1, this, nullptr);
    return;
  }
  // Nothing is remembered and nothing ends while the target cannot be made.
  const std::string folder = m_profilePage->GetTargetFolder();
  if (folder.empty() || !CreateFolderPathFromString(folder.c_str(), true, nullptr)) {
    ReportFolder(folder);
    return;
  }
  m_profilePage->SaveSettings();
  if (m_presetId == 0) {
    CRVIniFile settings = UserSettings();
    // Settings that cannot be opened do not stop the export; the mode and folder are just not
    // remembered.
    if (settings.IsOpen()) {
      settings.WriteInt(kExportPictureSection, "ExpertMode", m_expert ? 1 : 0);
      settings.WriteString("ENCODE", "BitmapConversionPath", folder.c_str());
    }
  }
  // A failed save only warns, since the export works from the copy taken next and not from the
  // file.
  if (!m_profiles.Save())
    InfoMessageBox(("The export profiles could not be saved in \"" + CExportPictureList::GetFilePath(false).str() +
                    "\". The export goes on with the profile shown.")
                       .c_str(),
                   0, MB_OK | MB_ICONWARNING, -1, this, nullptr);
  // `profile` points into m_profiles; the caller gets a copy that does not depend on the list.
  m_chosen = *profile;
  ApplyTarget(folder);
  m_choice.folder = folder;
  m_choice.newName = m_profilePage->IsFileNameChanged() ? m_profilePage->GetTargetFileName() : std::string();
  m_choice.overwrite = m_profilePage->IsOverwrite();
  m_choice.comment = m_profilePage->IsCommentInPicture();
  // Counted only here, so a refused or cancelled dialog adds nothing.
  CountProfile(id);
  CRVTessoDialog::OnOK();
}

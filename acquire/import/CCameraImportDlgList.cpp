// The import window's file list: the camera list made in its place, the
// source it shows, its sort and view menus and its status line.

#include "acquire/import/CCameraImportDlg.h"
#include "acquire/import/CCameraImportDlgShared.h"

#include <cstdio>

#include "acquire/import/CCameraListBox.h"
#include "app/core/CKestruneApp.h"
#include "files/ops/IMainWindowProgress.h"
#include "foundation/progress/IProgressDlg.h"
#include "foundation/text/ProgramText.h"
#include "platform/user/Controls.h"
#include "platform/user/User.h"
#include "skin/core/menus/CRV_Menu.h"
#include "video/monitor/CSimpleVideomonitor.h"

using namespace camera_import;

namespace {

// The main window's box over a long listing, with its Cancel; made when the
// listing opens it and closed when the listing is over. The import window
// takes no input meanwhile, as the box pumps its messages (the page must not
// go while its listing runs). `stepText` (with
// the device's name and the file's place there) replaces each file's own
// name where it is given.
class CameraListingBox final : public ICardListingProgress {
 public:
  CameraListingBox(HWND page, CString text, CString stepText, std::string device)
      : m_window(::GetParent(page) ? ::GetParent(page) : page),
        m_text(std::move(text)),
        m_stepText(std::move(stepText)),
        m_device(std::move(device)) {}
  ~CameraListingBox() override {
    if (m_box && m_main) m_main->CloseProgressMessage();
    if (m_held) ::EnableWindow(m_window, TRUE);
  }
  CameraListingBox(const CameraListingBox&) = delete;
  CameraListingBox& operator=(const CameraListingBox&) = delete;

  // The box comes with the first step: a listing over before it has
  // anything to tell shows none (a small card never flashes one).
  void Open() override { m_wanted = true; }
  bool Step(const std::string& text, int percent) override {
    if (m_wanted && !m_box) Show();
    if (!m_box) return true;
    if (m_stepText.IsEmpty()) {
      m_box->SetText(text.c_str());
    } else {
      CString line;
      line.Format(m_stepText, m_device.c_str(), text.c_str());
      m_box->SetText(line);
    }
    if (percent >= 0) m_box->SetPos(percent);
    m_box->PumpMessages();
    return !m_box->IsCancelled();
  }

 private:
  void Show() {
    m_wanted = false;
    // A box the main window shows for other work is left to that work.
    if (!(m_main = GetMainWindowProgress()) || m_main->GetProgressBox()) return;
    m_box = m_main->ShowProgressMessageText(m_text, kCameraImportOneBarBox, TRUE);
    if (!m_box) return;
    m_box->EnableCancel(TRUE);
    if (m_window && ::IsWindowEnabled(m_window)) m_held = ::EnableWindow(m_window, FALSE) == FALSE;
  }

  HWND m_window;
  bool m_wanted = false;
  CString m_text, m_stepText;
  std::string m_device;
  IMainWindowProgress* m_main = nullptr;
  IProgressDlg* m_box = nullptr;
  bool m_held = false;
};

}  // namespace

bool CCameraImportDlg::CreateFileList() {
  RECT place{7, 37, 333, 137};
  if (CWnd* marker = GetDlgItem(kFileListPlace)) {
    marker->GetWindowRect(&place);
    ScreenToClient(&place);
    marker->ShowWindow(SW_HIDE);
  }
  m_cameraList = new CCameraListBox(m_devices.Module().Get());
  m_cameraList->AddRef();
  if (m_cameraList->CreateWithView(this, kFileList, place, 0, 0, 0) != 0) {
    m_cameraList->Release();
    m_cameraList = nullptr;
    return false;
  }
  // The box window carries the control's place: the layouts move it.
  m_cameraList->MoveWindow(place.left, place.top, place.right - place.left, place.bottom - place.top, FALSE);
  if (CWnd* control = m_cameraList->GetControlWindow()) {
    control->MoveWindow(place.left, place.top, place.right - place.left, place.bottom - place.top, TRUE);
    control->ShowWindow(SW_SHOW);
  }
  m_cameraList->SetViewType(kThumbnailsView);
  // A device's files come in the order they lie there until sorted.
  m_cameraList->SetSortColumn(CTessoBaseListbox::kSortPath, false);
  // Check marks as the main window's select mode shows them on its lists.
  const bool checks = IsListSelectMode();
  m_cameraList->SetCheckBoxMode(checks ? 2 : 0);
  m_cameraList->SetCheckFollowsSelection(checks);
  m_cameraList->AddListener(static_cast<IExplorerListboxListener*>(this));
  CKestruneApp* app = App();
  m_cameraList->SetGrouped(app && app->GetSettingInt(kListSection, "SortGrouped", 0) != 0);
  return true;
}

void CCameraImportDlg::ShowSource(const CCameraInfoPtr& source) {
  if (!m_cameraList) return;
  UpdateStatus(ProgramText(kReadingText, "Picture information are read"));
  const CString reading = ProgramText(kReadingText, "Picture information are read");
  std::unique_ptr<CameraListingBox> box;
  if (source && source->kind == CameraKindPortable) {
    CString loading;
    loading.Format(ProgramText(kLoadingFoldersText, "%s loads file folder and thumbnails."), ProductName().GetString());
    box = std::make_unique<CameraListingBox>(
        m_hWnd, loading, ProgramText(kLoadingFileText, "Loading the thumbnail for the \n\"%s\\%s\"\n file..."),
        source->name.GetString());
  } else {
    box = std::make_unique<CameraListingBox>(m_hWnd, reading, CString(), std::string());
  }
  m_cameraList->SetListingProgress(box.get());
  // A source chosen again is read afresh: its files may have changed.
  if (source && m_cameraList->GetDevice() && m_cameraList->GetDevice()->IsSame(*source))
    m_cameraList->SetDevice(TRUE, nullptr);
  m_cameraList->SetDevice(FALSE, source);
  m_cameraList->SetListingProgress(nullptr);
  box.reset();
  SelectListedSource();
  UpdateStatus();
}

void CCameraImportDlg::SelectListedSource() {
  m_source = m_cameraList ? m_cameraList->GetDevice() : nullptr;
  int index = NoDeviceEntry();
  for (size_t i = 0; i < m_sources.size() && m_source; ++i)
    if (m_sources[i] == m_source) index = static_cast<int>(i);
  SendDlgItemMessage(kDevices, CB_SETCURSEL, index);
}

void CCameraImportDlg::SortFiles(UINT command) {
  const int column = CTessoBaseListbox::SortColumnOfCommand(command);
  if (!m_cameraList || column < 0) return;
  // The column shown sorted a second time turns its order round.
  const bool descending = column == m_cameraList->GetSortColumn() ? !m_cameraList->IsSortDescending() : false;
  m_cameraList->SetSortColumn(column, descending);
  m_cameraList->SortItems(nullptr);
}

void CCameraImportDlg::ShowSortMenu() {
  if (!m_cameraList) return;
  CRV_Menu menu;
  m_cameraList->BuildSortMenu(menu);
  RECT place{};
  if (CWnd* control = GetDlgItem(kSort)) control->GetWindowRect(&place);
  menu.TrackPopupMenu(TPM_LEFTALIGN | TPM_TOPALIGN, place.left, place.bottom, this);
}

void CCameraImportDlg::ShowViewMenu() {
  HMENU menu = CreatePopupMenu();
  if (!menu) return;
  const int mode = GetViewMode();
  for (const CameraImportView& view : kCameraImportViews)
    AppendMenu(menu, MF_STRING | (view.mode == mode ? MF_CHECKED : MF_UNCHECKED), view.command, view.text);
  TrackMenuUnder(menu, kView);
}

void CCameraImportDlg::OnFileDoubleClick() {
  // The running import is the camera's only user meanwhile.
  if (Busy() || !m_cameraList || !m_cameraList->ShowPreview()) return;
  if (!m_previewMonitor) m_previewMonitor = std::make_unique<CSimpleVideomonitor>(GetTopLevelParent());
  if (!m_previewMonitor->GetSafeHwnd() &&
      !m_previewMonitor->Create(CSimpleVideomonitor::kTemplateId, GetTopLevelParent()))
    return;
  m_previewMonitor->ShowInFront(CSimpleVideomonitor::kImportPriority);
}

void CCameraImportDlg::TrackMenuUnder(HMENU menu, int button) {
  RECT place{};
  if (CWnd* control = GetDlgItem(button)) control->GetWindowRect(&place);
  TrackPopupMenu(menu, TPM_LEFTALIGN | TPM_TOPALIGN, place.left, place.bottom, 0, m_hWnd, nullptr);
  DestroyMenu(menu);
}

int CCameraImportDlg::GetViewMode() const { return m_cameraList ? m_cameraList->GetViewType() : kThumbnailsView; }

void CCameraImportDlg::SetViewMode(int mode) {
  if (!CameraImportViewOf(mode) || !m_cameraList) return;
  m_cameraList->SetViewType(mode);
}

bool CCameraImportDlg::IsGrouped() const { return m_cameraList && m_cameraList->IsGrouped(); }

void CCameraImportDlg::SetGrouped(bool grouped) {
  if (!m_cameraList || grouped == IsGrouped()) return;
  m_cameraList->SetGrouped(grouped);
  if (CKestruneApp* app = App()) app->WriteSettingInt(kListSection, "SortGrouped", grouped ? 1 : 0);
}

void CCameraImportDlg::ApplyKeyCommand(int id) {
  CWnd* control = GetDlgItem(id);
  // A hidden or disabled option is not changed behind the user's back.
  if (!control || !(control->GetStyle() & WS_VISIBLE) || !control->IsWindowEnabled()) return;
  if (id == kMove || id == kSubfolderByDate || id == kSubfolderByName || id == kUseAlbum || id == kConvert)
    CheckDlgButton(id, IsDlgButtonChecked(id) == BST_CHECKED ? BST_UNCHECKED : BST_CHECKED);
  else if (id == kDestination)
    control->SetFocus();
}

void CCameraImportDlg::OnDirectoryChanged(CExplorerListBox*, CBrowseFileInfo*) {
  if (!Busy()) UpdateStatus();
}

void CCameraImportDlg::UpdateStatus(const char* text) {
  if (text) {
    SetDlgItemText(kStatus, text);
    return;
  }
  char line[128];
  std::snprintf(line, sizeof line, "%zu media file(s)", m_cameraList ? m_cameraList->GetFileRows().size() : size_t{0});
  SetDlgItemText(kStatus, line);
}

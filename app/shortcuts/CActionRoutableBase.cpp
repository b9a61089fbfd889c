#include "app/shortcuts/CActionRoutableBase.h"

#include <string>

#include "app/shortcuts/DialogIdentity.h"
#include "app/shortcuts/IMainWindowCommands.h"
#include "platform/mfc/CWnd.h"
#include "platform/user/User.h"
#include "ui/dialogs/CRVTessoDialog.h"

namespace {

// The video monitor's own controls.
constexpr int kFirstMonitorControl = 3200;
constexpr int kLastMonitorControl = 3399;

std::string& PhotoEditorName() {
  static std::string name;
  return name;
}

bool NamesPhotoEditor(int descriptionId) {
  return descriptionId == 10113 || descriptionId == 15059 || descriptionId == 62878;
}

struct DialogSearch {
  int dialogId;
  int controlId;
  HWND found = nullptr;
  bool stopped = false;
};

BOOL CALLBACK VisitWindow(HWND window, LPARAM param);

void SearchBelow(HWND parent, DialogSearch& search) {
  if (parent)
    EnumChildWindows(parent, VisitWindow, reinterpret_cast<LPARAM>(&search));
  else
    EnumWindows(VisitWindow, reinterpret_cast<LPARAM>(&search));
}

BOOL CALLBACK VisitWindow(HWND window, LPARAM param) {
  auto& search = *reinterpret_cast<DialogSearch*>(param);
  CWnd* object = CWnd::FromHandlePermanent(window);
  if (!object) return TRUE;
  if (auto* dialog = dynamic_cast<CRVTessoDialog*>(object)) {
    if (static_cast<int>(dialog->GetDialogId()) != search.dialogId) return TRUE;
    // The first dialog with the id ends the search, with or without the control.
    search.found = GetDlgItem(window, search.controlId);
    search.stopped = true;
    return FALSE;
  }
  SearchBelow(window, search);
  return search.stopped ? FALSE : TRUE;
}

}  // namespace

CActionRoutableBase::CActionRoutableBase(const char* name, const char* defaultKey, int group, int commandId,
                                         int descriptionId, int dialogId)
    : m_commandId(commandId),
      m_dialogId(dialogId),
      m_group(group),
      m_descriptionId(descriptionId),
      m_name(name ? name : ""),
      m_defaultKey(defaultKey ? defaultKey : "") {}

bool CActionRoutableBase::Matches(int commandId, HWND window) const {
  if (commandId != m_commandId) return false;
  if (!window) return true;
  if (const CRVTessoDialog* dialog = shortcuts::TessoDialogOf(window))
    return static_cast<int>(dialog->GetDialogId()) == m_dialogId;
  return m_dialogId == 0;
}

bool CActionRoutableBase::GetDescription(CString& text, int, HWND) const {
  if (!m_descriptionId) return false;
  CString loaded;
  if (!loaded.LoadString(static_cast<UINT>(m_descriptionId))) return false;
  if (NamesPhotoEditor(m_descriptionId))
    text.Format(loaded.GetString(), PhotoEditorName().c_str());
  else
    text = loaded;
  return true;
}

void CActionRoutableBase::SetPhotoEditorName(const char* name) { PhotoEditorName() = name ? name : ""; }

HWND CActionRoutableBase::FindTargetWindow(int commandId, HWND window) {
  if (m_dialogId) {
    if (HWND dialog = FindTargetDialog(window)) return dialog;
    return window;
  }
  if (commandId >= kFirstMonitorControl && commandId <= kLastMonitorControl && IMainWindowCommands::s_current) {
    HWND monitor = IMainWindowCommands::s_current->GetVideoMonitor();
    if (monitor && IsWindow(monitor) && GetDlgItem(monitor, commandId)) return monitor;
  }
  return window;
}

HWND CActionRoutableBase::FindTargetDialog(HWND window) {
  m_foundControl = nullptr;
  DialogSearch search{m_dialogId, m_commandId};
  SearchBelow(window, search);
  if (!search.stopped || !search.found) return nullptr;
  m_foundControl = search.found;
  return GetParent(m_foundControl);
}

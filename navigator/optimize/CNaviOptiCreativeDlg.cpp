/*
 * Keeps one of nine task buttons checked and hands its index to the listeners when the start
 * button is clicked. A single table ties each button id to its task index, and registering,
 * checking and command lookup all walk it, so its row order must stay as it is. OnInitDialog
 * writes the editor's name into the start caption and shows the stored task; after that OnCommand
 * turns clicks into SelectTask calls or a start.
 */
#include "navigator/optimize/CNaviOptiCreativeDlg.h"

#include "app/core/CKestruneApp.h"
#include "app/shell/CRegistryHandler.h"
#include "platform/mfc/CWinApp.h"
#include "platform/user/User.h"

namespace {

struct Task {
  const char* name;
  UINT id;
};

// In task order: the index is what the hub gets.
constexpr Task kTasks[CNaviOptiCreativeDlg::kTaskCount] = {
    {"IDC_BTN_DETAIL", 5338}, {"IDC_BTN_BRIGHTEN", 5339},  {"IDC_BTN_CORRECT", 5340},
    {"IDC_BTN_OBJECT", 5341}, {"IDC_BTN_ART", 5342},       {"IDC_BTN_PAINTING", 5343},
    {"IDC_BTN_CAPTION", 5344}, {"IDC_BTN_CLONEAREA", 5345}, {"IDC_BTN_NO_PRE_SELCTION", 4436},
};

}  // namespace

CNaviOptiCreativeDlg::CNaviOptiCreativeDlg(CWnd* parent) : COptimizationDlg(kDialogId, parent, "Optimization") {}

void CNaviOptiCreativeDlg::RegisterControls() {
  for (const Task& task : kTasks) RegisterControl(task.name, static_cast<int>(task.id), nullptr, this);
  RegisterControl("IDC_BTN_RETOURO", static_cast<int>(kStart), nullptr, this);
}

// Tasks 0 to 7 use their own row; anything else, such as -1 or 12, falls to row 8, so the table is
// never read outside its bounds.
UINT CNaviOptiCreativeDlg::TaskButton(int task) {
  return kTasks[task >= 0 && task < kNoPreselection ? task : kNoPreselection].id;
}

std::string CNaviOptiCreativeDlg::StartCaption(const std::string& caption, const std::string& editor) {
  std::string text = caption.empty() ? std::string("Start %s") : caption;
  // "Start %s" with "paint.exe" becomes "Start paint.exe"; a caption without "%s" comes back
  // unchanged.
  if (const size_t at = text.find("%s"); at != std::string::npos) text.replace(at, 2, editor);
  return text;
}

std::string CNaviOptiCreativeDlg::EditorName() {
  std::string path;
  if (auto* app = dynamic_cast<CKestruneApp*>(AfxGetApp())) app->GetRegistryHandler().GetRetouroPath(path);
  const size_t slash = path.find_last_of("/\\");
  // A path that is empty or ends in a slash leaves no name, and both cases take the fallback.
  std::string name = slash == std::string::npos ? path : path.substr(slash + 1);
  return name.empty() ? std::string("external editor") : name;
}

BOOL CNaviOptiCreativeDlg::OnInitDialog() {
  COptimizationDlg::OnInitDialog();
  if (CWnd* start = GetDlgItem(static_cast<int>(kStart))) {
    CString caption;
    start->GetWindowText(caption);
    start->SetWindowText(StartCaption(caption.GetString(), EditorName()).c_str());
  }
  SelectTask(m_task);
  return TRUE;
}

void CNaviOptiCreativeDlg::SelectTask(int task) {
  // Stored before the window check, so a task chosen before the dialog exists is kept and
  // OnInitDialog shows it.
  m_task = task >= 0 && task < kNoPreselection ? task : kNoPreselection;
  if (!GetSafeHwnd()) return;
  for (const Task& row : kTasks)
    if (GetUniButtonItem(static_cast<int>(row.id))) CheckUniButtonItem(static_cast<int>(row.id), FALSE, TRUE);
  const int chosen = static_cast<int>(TaskButton(m_task));
  if (GetUniButtonItem(chosen)) CheckUniButtonItem(chosen, TRUE, TRUE);
}

BOOL CNaviOptiCreativeDlg::OnCommand(WPARAM wParam, LPARAM lParam) {
  const UINT code = HIWORD(static_cast<DWORD>(wParam));
  const UINT id = LOWORD(static_cast<DWORD>(wParam));
  if (code != 0 && code != BN_CLICKED) return COptimizationDlg::OnCommand(wParam, lParam);
  if (id == kStart) {
    // Copied first, so every listener gets the same task even if one of them changes the selection
    // during the call.
    const int task = m_task;
    m_listeners.ForEachLocked([task](INaviOptiCreativeDlgListener* listener) { listener->OpenCreativeAssistant(task); });
    return TRUE;
  }
  for (int task = 0; task < kTaskCount; ++task)
    if (kTasks[task].id == id) {
      SelectTask(task);
      return TRUE;
    }
  return COptimizationDlg::OnCommand(wParam, lParam);
}

/*
 * Connects the media scan's indicator with the scan's progress window through one process-wide
 * pointer, which the constructor sets and the destructor clears. Tooltip and click both depend on
 * whether a scan is running at that moment.
 */
#include "mediadb/scan/CDBScanActivityCtrl.h"

#include <atomic>
#include <string>

#include "mediadb/scan/MediascanProgress.h"
#include "platform/kernel/Errors.h"

namespace {

std::atomic<CDBScanActivityCtrl*> g_control{nullptr};

}  // namespace

CDBScanActivityCtrl* GetScanActivityControl() { return g_control; }

void SetScanActivityControl(CDBScanActivityCtrl* control) { g_control = control; }

CDBScanActivityCtrl::CDBScanActivityCtrl() { SetScanActivityControl(this); }

CDBScanActivityCtrl::~CDBScanActivityCtrl() {
  // Clears the pointer only while it still names this object, so an indicator registered later is
  // not unregistered by an older one going away.
  CDBScanActivityCtrl* self = this;
  g_control.compare_exchange_strong(self, nullptr);
}

CString CDBScanActivityCtrl::GetToolTipText() {
  if (IsMediaScanRunning()) return CActivityCtrl::GetToolTipText();
  CString text;
  // The built-in English text stands in when the string resource cannot be loaded.
  if (!text.LoadString(kIdleText)) text = "Click here to add a new title to your database.";
  return text;
}

void CDBScanActivityCtrl::OnClick() {
  if (IsMediaScanRunning()) {
    ToggleMediascanProgress();
    return;
  }
  // The import dialog, opened on its database page, does not exist yet.
  OutputDebugString("scan indicator: the import dialog is not built\n");
}

std::unique_ptr<CDBScanActivityCtrl> CreateScanActivityControl(CWnd* parent, UINT id, const char* skinFolder,
                                                               const RECT& rect) {
  std::string path = skinFolder ? skinFolder : "";
  // "Skins\Blue" and "Skins\Blue\" both give "Skins\Blue\DBScanActCtrl.ini".
  if (!path.empty() && path.back() != '\\' && path.back() != '/') path += '\\';
  path += CDBScanActivityCtrl::kIniName;
  auto control = std::make_unique<CDBScanActivityCtrl>();
  // On failure the control is destroyed here, which also takes back its registration.
  if (!control->Create(parent, id, path.c_str(), rect)) return nullptr;
  return control;
}

/*
 * Shows a device's folders as a tree and keeps the path of the selected one. OnInitDialog fills
 * the tree once through FillTree, which walks the device by changing its current folder and lists
 * each level with FolderNames. Later selection changes reach OnNotify, and ShowSelectedPath
 * rebuilds m_path from the tree items alone, without asking the device again.
 */
#include "export/handy/CHandyExplorerDlg.h"

#include <algorithm>
#include <vector>

#include "plugins/IRvP_WmDevice/IRvPDevice.h"
#include "export/devices/CPortableFileInfo.h"
#include "platform/base/CRT.h"
#include "platform/user/ResourceTable.h"
#include "platform/user/User.h"

namespace {

using lumira::user::ResourceTable;

constexpr const char* kRootText = "ROOT";

}  // namespace

bool CHandyExplorerDlg::FolderNames(IRvPDevice& device, std::vector<std::string>& names) {
  IRvPObjectEnum* objects = nullptr;
  if (device.EnumObjects(&objects) != RVP_OK || !objects) return false;
  IRvPObject* object = nullptr;
  while (objects->Next(&object) == RVP_OK && object) {
    CPortableFileInfo info;
    if (object->GetFileInfo(&info, 0) == RVP_OK && info.GetMediaType() == RVP_MEDIA_FOLDER) {
      const std::string name = info.GetName();
      // Names that differ only in case count as one folder, and the first one met is kept.
      const bool known = std::any_of(names.begin(), names.end(),
                                     [&name](const std::string& n) { return _stricmp(n.c_str(), name.c_str()) == 0; });
      if (!name.empty() && name != "." && name != ".." && !known) names.push_back(name);
    }
    object->Release();
    object = nullptr;
  }
  objects->Release();
  return true;
}

CHandyExplorerDlg::CHandyExplorerDlg(IRvPDevice* device, CWnd* parent)
    : CTessoDlg(kTemplateId, parent), m_device(device) {
  SetHelpName("HandyExplorer");
  if (m_device) m_device->AddRef();
}

CHandyExplorerDlg::~CHandyExplorerDlg() {
  if (m_device) m_device->Release();
}

BOOL CHandyExplorerDlg::OnInitDialog() {
  CTessoDlg::OnInitDialog();
  m_tree.SubclassDlgItem(kTree, this);
  m_folders = 0;
  if (m_device && FillTree(nullptr, 0)) {
    m_path = kRootText;
  } else {
    // Posted, not sent, so that the dialog finishes its initialisation before it closes.
    PostMessage(WM_CLOSE, 0, 0);
  }
  SetDlgItemText(kPathText, m_path.c_str());
  return TRUE;
}

// Works on the device's current folder, so each step down needs its step up before the next
// sibling is entered. A listing or a step down that fails at a deeper level makes the whole fill
// fail.
bool CHandyExplorerDlg::FillTree(HTREEITEM item, int level) {
  if (!item) {
    item = m_tree.InsertItem(kRootText, TVI_ROOT, TVI_FIRST);
    if (!item) return false;
  }
  std::vector<std::string> names;
  if (!FolderNames(*m_device, names)) return false;
  for (const std::string& name : names) {
    // m_folders counts over the whole tree, not per level. Reaching a limit ends the loop but
    // still returns true, so a partly read tree is shown.
    if (level >= kMostLevels || ++m_folders > kMostFolders) break;
    HTREEITEM child = m_tree.InsertItem(name.c_str(), item, TVI_SORT);
    if (!child) continue;
    if (m_device->ChangeFolder(name.c_str()) != RVP_OK) return false;
    const bool filled = FillTree(child, level + 1);
    m_device->ChangeFolder("..");
    if (!filled) return false;
  }
  m_tree.Expand(item, TVE_EXPAND);
  return true;
}

void CHandyExplorerDlg::ShowSelectedPath() {
  std::string path;
  // Goes from the selected item up to the root, putting each name in front: "DCIM\" first, then
  // "ROOT\DCIM\". No selection gives plain "ROOT".
  for (HTREEITEM item = m_tree.GetSelectedItem(); item; item = m_tree.GetParentItem(item))
    path = std::string(m_tree.GetItemText(item).GetString()) + "\\" + path;
  m_path = path.empty() ? kRootText : path;
  SetDlgItemText(kPathText, m_path.c_str());
}

BOOL CHandyExplorerDlg::OnNotify(WPARAM wParam, LPARAM lParam, LRESULT* result) {
  const auto* header = reinterpret_cast<const NMHDR*>(lParam);
  if (header && header->idFrom == static_cast<UINT_PTR>(kTree) && header->code == TVN_SELCHANGED) {
    ShowSelectedPath();
    return TRUE;
  }
  return CTessoDlg::OnNotify(wParam, lParam, result);
}

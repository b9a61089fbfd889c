// The explorer's network: the "Network paths" root with the user's shares
// and the mounted network volumes, the containers of the neighbourhood, the
// share commands, the connection manager's news and the settings the list
// listens to.

#include <algorithm>
#include <vector>

#include "app/shares/CUNCConnectionMgr.h"
#include "app/shares/IShareConnectionDialog.h"
#include "browser/explorer/CExplorerListBox.h"
#include "browser/explorer/CNetworkEnumeration.h"
#include "browser/explorer/ExplorerPaths.h"
#include "browser/items/CNetworkListboxItem.h"
#include "browser/items/CUNCShareListboxItem.h"
#include "browser/items/CYVFileItem.h"
#include "browser/stores/CBFINetwork.h"
#include "browser/stores/CBFISimple.h"
#include "files/model/CUNCShareFileInfo.h"
#include "files/model/MediaTypes.h"
#include "foundation/network/RvNetItem.h"
#include "foundation/network/RvNetItemContainer.h"
#include "foundation/network/RvNetServer.h"
#include "foundation/network/RvNetShare.h"
#include "foundation/network/RvNetworkRoot.h"
#include "foundation/network/RvNetworkRootHolder.h"
#include "foundation/settings/CRegBoolListenable.h"
#include "foundation/text/ProgramText.h"
#include "foundation/usage/CCRMInt.h"
#include "platform/base/WinError.h"
#include "platform/kernel/Messages.h"
#include "platform/kernel/Synch.h"
#include "platform/mfc/CWaitCursor.h"
#include "skin/treelist/CRV_RVTLCView.h"
#include "ui/info/InfoMessageBox.h"
#include "ui/progress/CProgressMessageDlg.h"

namespace {

constexpr UINT kNetworkCategory = 18;
// A place that answers within this long is listed without a progress box.
constexpr DWORD kNetworkQuietWait = 1000;
constexpr UINT kNetworkProgressTemplate = 3094;

using RvOSAL::Net::RvNetItem;
using RvOSAL::Net::RvNetItemContainer;

// The share record of a share row, or null.
CUNCShareFileInfo* ShareRecordOf(CRV_RVTLCViewItem* item) {
  auto* row = dynamic_cast<CUNCShareListboxItem*>(item);
  return row ? dynamic_cast<CUNCShareFileInfo*>(row->GetFileInfo(TRUE)) : nullptr;
}

// Holds a reference for one call.
class HeldNode {
 public:
  explicit HeldNode(RvNetItem* node) : m_node(node) {
    if (m_node) m_node->AddRef();
  }
  ~HeldNode() {
    if (m_node) m_node->Release();
  }
  HeldNode(const HeldNode&) = delete;
  HeldNode& operator=(const HeldNode&) = delete;

 private:
  RvNetItem* m_node;
};

// Dispatches what waits in the thread's queue; false once a quit request
// came, which is posted again for the message loop.
bool DispatchPendingMessages() {
  MSG message;
  while (PeekMessage(&message, nullptr, 0, 0, PM_REMOVE)) {
    if (message.message == WM_QUIT) {
      PostQuitMessage(static_cast<int>(message.wParam));
      return false;
    }
    TranslateMessage(&message);
    DispatchMessage(&message);
  }
  return true;
}

bool IsLogonRefused(DWORD error) { return error == ERROR_ACCESS_DENIED || error == ERROR_LOGON_FAILURE; }

}  // namespace

// ---------------------------------------------------------------- the root

CYVTessoItem* CExplorerListBox::AddShareRow(const CUNCServerConnection& connection, CRV_RVTLCViewItem* parent,
                                            bool named) {
  auto* record = new CUNCShareFileInfo;
  record->AddRef();
  record->SetConnection(connection);
  record->SetType(FileTypeFolder);
  if (named) record->SetDisplayName(connection.GetSharePath().GetFullPathString());
  CYVTessoItem* row = AddFileInfo(record, parent, TRUE);
  record->Release();
  return row;
}

void CExplorerListBox::ListNetworkRoot(CRV_RVTLCViewItem* parent) {
  CUNCConnectionMgr* manager = CUNCConnectionMgr::GetInstance();
  std::vector<CTessoPath> listed;
  for (const CUNCServerConnection& share : manager->GetShareList()) {
    AddShareRow(share, parent, false);
    listed.push_back(share.GetSharePath());
  }
  // A mounted volume that is one of the stored shares is listed once, with
  // the stored login.
  for (const CUNCMappedDriveConnection& mounted : manager->GetConnectedDrives()) {
    const CTessoPath path = mounted.GetSharePath();
    if (std::any_of(listed.begin(), listed.end(), [&](const CTessoPath& known) { return known.IsSamePath(path); }))
      continue;
    AddShareRow(CUNCServerConnection(path.GetFullPathString(), nullptr, nullptr), parent, false);
    listed.push_back(path);
  }
  RvOSAL::Net::RvNetworkRoot* root = nullptr;
  if (!RvOSAL::Net::GetNetworkRootHolder()->GetRoot(&root) || !root) return;
  AddNetworkChildren(root, parent);
  root->Release();
}

// ---------------------------------------------------------------- containers

bool CExplorerListBox::EnumerateNetworkContainer(RvNetItem* container) {
  if (!m_networkEnumeration) m_networkEnumeration = std::make_unique<CNetworkEnumeration>();
  if (!m_networkEnumeration->Start(container)) return false;
  const HANDLE done = m_networkEnumeration->GetDoneEvent();
  // A place that answers at once is listed as a local folder is, without
  // handling other messages in between.
  if (WaitForSingleObject(done, kNetworkQuietWait) == WAIT_OBJECT_0) return m_networkEnumeration->Finish();
  CProgressMessageDlg* box = ShowProgressMessage(kNetworkProgressTemplate, 0, TRUE);
  if (box) box->SetText(container->GetRemoteName().GetString());
  bool abandoned = false;
  while (MsgWaitForMultipleObjectsEx(1, &done, INFINITE, QS_ALLINPUT, MWMO_INPUTAVAILABLE) != WAIT_OBJECT_0) {
    if (box) {
      box->PumpMessages();
      MSG quit;
      abandoned = box->IsCancelled() || PeekMessage(&quit, nullptr, WM_QUIT, WM_QUIT, PM_NOREMOVE);
    } else {
      abandoned = !DispatchPendingMessages();
    }
    // An abandoned enumeration runs on unseen; network browsing waits
    // until it has ended.
    if (abandoned) break;
  }
  if (box) CloseProgressMessage();
  return !abandoned && m_networkEnumeration->Finish();
}

BOOL CExplorerListBox::AddNetworkChildren(RvNetItem* container, CRV_RVTLCViewItem* parent) {
  auto* children = dynamic_cast<RvNetItemContainer*>(container);
  if (!children || !EnumerateNetworkContainer(container)) return FALSE;
  if (dynamic_cast<RvOSAL::Net::RvNetServer*>(container)) {
    for (RvNetItem* child : *children) {
      auto* share = dynamic_cast<RvOSAL::Net::RvNetShare*>(child);
      if (!share) continue;
      AddShareRow(CUNCServerConnection(share->GetPath().GetFullPathString(), nullptr, nullptr), parent, false);
    }
    return TRUE;
  }
  for (RvNetItem* child : *children) {
    auto* row = new CNetworkListboxItem(child);
    row->AddRef();  // the list's reference
    if (m_treeMode && dynamic_cast<RvNetItemContainer*>(child)) row->SetUserData(1);
    if (!CRV_RVTLCBaseListbox::InsertItemBefore(row, parent, nullptr)) row->Release();
  }
  return TRUE;
}

BOOL CExplorerListBox::BrowseNetworkContainer(RvNetItem* container, CRV_RVTLCViewItem* parent, BOOL clear) {
  if (!dynamic_cast<RvNetItemContainer*>(container)) return FALSE;
  // Asked again while an enumeration runs (from a message handled while it
  // is awaited, or after one was cancelled): the rows stay as they are.
  if (m_networkEnumeration && m_networkEnumeration->IsRunning()) return FALSE;
  // The rows about to go may hold the last other reference.
  HeldNode held(container);
  if (!m_treeMode) {
    parent = nullptr;
    if (clear) DeleteAllItems();
  } else if (!parent) {
    parent = FindNetworkItem(container, nullptr);
  }
  CWaitCursor wait;
  if (!AddNetworkChildren(container, parent)) return FALSE;
  if (!m_treeMode) {
    CCRMInt counter(kNetworkCategory, "UNCBrowse");
    ++counter;
  }
  if (m_treeMode && parent && GetView() && HasChildren(parent)) GetView()->ExpandItem(parent, true, false);
  m_currentPath = CTessoPath(CBFINetwork::PathOf(container));
  const int listId = static_cast<int>(GetControlId());
  if (RvNetItem* above = container->GetParent()) {
    auto* up = new CBFINetwork(listId, above);
    SetUpTarget(up);
  } else {
    auto* up = new CBFISimple(listId, kUNCRootPath);
    SetUpTarget(up);
  }
  auto* state = new CBFINetwork(listId, container);
  SwitchToState(state);
  KickAsyncWork();
  return TRUE;
}

CRV_RVTLCViewItem* CExplorerListBox::FindNetworkItem(RvNetItem* node, CRV_RVTLCViewItem* start) {
  if (!node) return nullptr;
  for (CRV_RVTLCViewItem* c = GetFirstChildItem(start); c; c = GetNextSiblingItem(c)) {
    if (auto* row = dynamic_cast<CNetworkListboxItem*>(c);
        row && row->GetNetItem() && (row->GetNetItem() == node || node->IsSameItem(row->GetNetItem())))
      return c;
    if (HasChildren(c))
      if (CRV_RVTLCViewItem* found = FindNetworkItem(node, c)) return found;
  }
  return nullptr;
}

// ---------------------------------------------------------------- commands

BOOL CExplorerListBox::RemoveNetworkPath() {
  CRV_RVTLCViewItem* first = GetFirstSelectedItem();
  CUNCShareFileInfo* record = ShareRecordOf(first);
  if (!record || !RvOSAL::RvPath(record->GetPath()).IsUNC()) {
    InfoMessageBox(
        ProgramText(kNotAShareText, "To delete a network connection, please select the basic connection node."), 0,
        MB_OK, -1, this, nullptr);
    return FALSE;
  }
  // The row goes when the manager tells of the removal.
  return CUNCConnectionMgr::GetInstance()->DeleteShare(record->GetConnection()) ? TRUE : FALSE;
}

BOOL CExplorerListBox::EditNetworkPath() {
  CRV_RVTLCViewItem* first = GetFirstSelectedItem();
  CUNCShareFileInfo* record = ShareRecordOf(first);
  if (!record || !RvOSAL::RvPath(record->GetPath()).IsUNC()) return FALSE;
  CUNCServerConnection connection = record->GetConnection();
  if (!CUNCConnectionMgr::GetInstance()->EditShareInteractive(connection)) return FALSE;
  record->SetConnection(connection);
  RedrawItem(first);
  return TRUE;
}

void CExplorerListBox::UpdateNetwork() {
  if (!GetView() || (m_networkEnumeration && m_networkEnumeration->IsRunning())) return;
  CRV_RVTLCViewItem* item = dynamic_cast<CNetworkListboxItem*>(GetFirstSelectedItem());
  if (!item) {
    // The first network row of the list, depth first.
    std::vector<CRV_RVTLCViewItem*> pending;
    for (CRV_RVTLCViewItem* c = GetFirstChildItem(nullptr); c && !item; c = GetNextSiblingItem(c)) pending.push_back(c);
    for (size_t i = 0; i < pending.size() && !item; ++i) {
      if (dynamic_cast<CNetworkListboxItem*>(pending[i])) {
        item = pending[i];
        break;
      }
      for (CRV_RVTLCViewItem* c = GetFirstChildItem(pending[i]); c; c = GetNextSiblingItem(c)) pending.push_back(c);
    }
  }
  auto* row = dynamic_cast<CNetworkListboxItem*>(item);
  RvNetItem* node = row ? row->GetNetItem() : nullptr;
  RvNetItem* container = node ? node->GetParent() : nullptr;
  if (!container) return;
  HeldNode held(container);
  CRV_RVTLCViewItem* parent = m_treeMode ? GetParentItem(item) : nullptr;
  if (m_treeMode && parent) {
    // The rows of the container are listed anew below its node.
    std::vector<CRV_RVTLCViewItem*> old;
    for (CRV_RVTLCViewItem* c = GetFirstChildItem(parent); c; c = GetNextSiblingItem(c)) old.push_back(c);
    for (CRV_RVTLCViewItem* c : old) DeleteItem(c);
  }
  BrowseNetworkContainer(container, parent, TRUE);
}

// ---------------------------------------------------------------- log-on

bool CExplorerListBox::RetryShareLogon(const CTessoPath& path) {
  CString root = path.GetDriveString();
  root.TrimRight('\\');
  const CTessoPath share(root + "\\");
  CUNCConnectionMgr* manager = CUNCConnectionMgr::GetInstance();
  CUNCServerConnection attempt(share.GetFullPathString(), nullptr, nullptr);
  // Only the pair the manager keeps for this share is offered, once; it is
  // neither shown nor logged.
  const bool stored = manager->FindShare(share.GetFullPathString(), attempt);
  if (attempt.Connect(false)) {
    // A password typed this run (or an older version's) is kept for later
    // runs only now that it connected.
    if (stored) manager->KeepPasswordOfConnected(attempt);
    return true;
  }
  if (!IsLogonRefused(attempt.GetLastResult())) return false;
  IShareConnectionDialog* dialog = GetShareConnectionDialog();
  if (!dialog) return false;
  // The user may give another login, once. The stored password never
  // reaches the dialog.
  CUNCServerConnection entered(attempt);
  entered.SetPassword(nullptr);
  entered.SetSharePath(share);
  if (!dialog->Run(CUNCConnectionMgr::kEditConnectionCaption, entered)) return false;
  if (!entered.Connect(true)) return false;
  if (stored) {
    manager->UpdateShare(entered);
    manager->KeepPasswordOfConnected(entered);
  }
  return true;
}

// ---------------------------------------------------------------- news

bool CExplorerListBox::FindNetworkRootRows(CRV_RVTLCViewItem*& parent) {
  parent = nullptr;
  if (!m_treeMode) return IsUNCRootPath(GetCurrentPathText());
  // In the tree the shares sit below the "Network paths" node once it was
  // opened.
  parent = FindItemByPath(kUNCRootPath, nullptr);
  return parent && HasChildren(parent);
}

void CExplorerListBox::OnShareAdded(CUNCConnectionMgr*, const CUNCServerConnection& connection) {
  if (!GetView()) return;
  CRV_RVTLCViewItem* parent = nullptr;
  if (!FindNetworkRootRows(parent)) return;
  AddShareRow(connection, parent, true);
}

void CExplorerListBox::OnShareRemoved(CUNCConnectionMgr*, const CUNCServerConnection& connection) {
  CRV_RVTLCViewItem* parent = nullptr;
  if (!FindNetworkRootRows(parent)) return;
  for (CRV_RVTLCViewItem* c = GetFirstChildItem(parent); c; c = GetNextSiblingItem(c)) {
    CUNCShareFileInfo* record = ShareRecordOf(c);
    if (!record || !record->GetConnection().IsSameShare(connection)) continue;
    DeleteItem(c);
    return;
  }
}

void CExplorerListBox::OnSettingChanged(CTessoDRBase& setting) {
  if (!GetView()) return;
  if (setting.IsSameEntry(ShowParentItemSetting())) {
    Refresh();
  } else if (setting.IsSameEntry(CYVFileItem::ShowID3TagExplorer())) {
    // The row texts come from the records: every row reads its record again
    // (its thumbnail stays).
    std::vector<CRV_RVTLCViewItem*> pending;
    for (CRV_RVTLCViewItem* c = GetFirstChildItem(nullptr); c; c = GetNextSiblingItem(c)) pending.push_back(c);
    for (size_t i = 0; i < pending.size(); ++i) {
      if (auto* row = dynamic_cast<CYVTessoItem*>(pending[i])) row->InvalidateFileInfo(FALSE);
      for (CRV_RVTLCViewItem* c = GetFirstChildItem(pending[i]); c; c = GetNextSiblingItem(c)) pending.push_back(c);
    }
    RestartAsyncWork();
  }
}

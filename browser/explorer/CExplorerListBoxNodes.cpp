// The explorer's "Progress" node: the work history's folders, newest first.

#include <vector>

#include "browser/explorer/CExplorerListBox.h"
#include "browser/explorer/CYVWorkHistoryItem.h"
#include "browser/explorer/ExplorerPaths.h"
#include "browser/explorer/WorkHistory.h"
#include "browser/stores/CBFISimple.h"
#include "browser/stores/CBrowseHistoryList.h"
#include "files/manager/CTavikQZ.h"
#include "files/model/CFileInfo.h"

namespace {
CBrowseHistoryList* g_workHistory = nullptr;
}  // namespace

void SetWorkHistoryList(CBrowseHistoryList* history) { g_workHistory = history; }
CBrowseHistoryList* GetWorkHistoryList() { return g_workHistory; }

CYVTessoItem* CExplorerListBox::AddWorkHistoryItem(CRV_RVTLCViewItem* parent) {
  auto* node = new CYVWorkHistoryItem();
  node->AddRef();  // the list's reference
  if (IsTreeMode()) node->SetUserData(1);
  if (!CRV_RVTLCBaseListbox::InsertItemBefore(node, parent, nullptr)) {
    node->Release();
    return nullptr;
  }
  return node;
}

void CExplorerListBox::FillWorkHistory(CBrowseHistoryList* history, CRV_RVTLCViewItem* parent) {
  CTavikQZ* files = GetTavikQZ();
  if (history && files) {
    for (int i = history->GetCount() - 1; i >= 0; --i) {
      auto* entry = dynamic_cast<CBFISimple*>(history->GetAt(i));
      if (!entry || !*entry->GetPath()) continue;
      auto* record = new CFileInfo();
      record->AddRef();
      if (files->GetFileInfo(entry->GetPath(), record, FALSE, nullptr, FALSE, FALSE))
        AddFileInfo(record, parent, FALSE);
      record->Release();
    }
  }
  SetCurrentPath(kWorkHistoryPath);
}

void CExplorerListBox::RefreshWorkHistoryNode() {
  CRV_RVTLCViewItem* node = nullptr;
  std::vector<CRV_RVTLCViewItem*> pending{GetFirstChildItem(nullptr)};
  while (!pending.empty() && !node) {
    CRV_RVTLCViewItem* item = pending.back();
    pending.pop_back();
    for (; item && !node; item = GetNextSiblingItem(item)) {
      if (dynamic_cast<CYVWorkHistoryItem*>(item)) node = item;
      if (CRV_RVTLCViewItem* child = GetFirstChildItem(item)) pending.push_back(child);
    }
  }
  if (!node || !GetFirstChildItem(node)) return;
  DeleteChildren(node);
  FillWorkHistory(GetWorkHistoryList(), node);
}

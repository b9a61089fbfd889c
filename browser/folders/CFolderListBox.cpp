#include "browser/folders/CFolderListBox.h"

#include <algorithm>
#include <cctype>
#include <cmath>

#include "browser/items/CYVFolderViewItem.h"
#include "files/model/CFileInfo.h"
#include "mediadb/handler/CDatabaseHandler.h"
#include "mediadb/handler/DbRef.h"
#include "platform/base/CRT.h"
#include "platform/kernel/Time.h"
#include "platform/mfc/Mfc.h"
#include "rvdba/conditions/IRVDBCondition.h"
#include "rvdba/dbview/CFolderViewGroupedByType.h"
#include "rvdba/frame/RVDBColumns.h"
#include "rvdba/frame/RVDBResult.h"
#include "rvdba/read/IRVDBDataSet.h"
#include "rvdba/read/IRVDBRead.h"
#include "ui/progress/CProgressMessageDlg.h"

namespace {

constexpr int kDatabaseEvent = 7;
constexpr UINT kMinimumDelay = 10, kMaximumDelay = 20000;
// While the database is still opening, fills wait this long at most.
constexpr DWORD kOpenWait = 10000;
constexpr int kFixed = 1, kNetwork = 4;

// What a folder row reads from the database's folders grouped by type.
const rvdba::CRVDBCol& FolderColumns() {
  using namespace rvdba;
  static const CRVDBCol columns = RVDBF_C_Directory | RVDBF_C_Drive | RVDBF_C_VolumeName | RVDBF_C_VolumeSerial |
                                  RVDBF_C_FilesystemName | RVDBF_C_Filesize | RVDBF_C_LastWriteTime |
                                  RVDBF_C_CreationTime | RVDBF_C_MediaCreationTm | RVDBF_C_RefDirectoryID |
                                  RVDBF_C_DirectoryFlags | RVDBF_C_Location | RVDBF_C_MediatypeFlags | RVDBF_C_Count |
                                  RVDBF_C_FolderCreationTm;
  return columns;
}

std::string Upper(const char* text) {
  std::string out = text ? text : "";
  std::transform(out.begin(), out.end(), out.begin(), [](unsigned char c) { return std::toupper(c); });
  return out;
}

CYVFolderViewItem* AsFolder(CRV_RVTLCViewItem* item) { return dynamic_cast<CYVFolderViewItem*>(item); }

bool FirstKind(int location) { return location == kFixed || location == kNetwork; }

}  // namespace

bool CFolderListBox::FolderKey::operator<(const FolderKey& other) const {
  if (location != other.location) return location < other.location;
  if (drive != other.drive) return drive < other.drive;
  return path < other.path;
}

CFolderListBox::CFolderListBox() : m_nextRefill(::GetTickCount()) {}

CFolderListBox::~CFolderListBox() {
  for (auto& entry : m_folderMap) entry.second->Release();
  m_folderMap.clear();
  if (m_folderView) m_folderView->Release();
}

CFolderListBox::FolderKey CFolderListBox::KeyOf(CYVFolderViewItem* item) {
  FolderKey key;
  key.location = item->GetLocationCode();
  if (key.location == kNetwork) {
    key.drive = Upper(item->GetShareText().GetString());
  } else if (CFileInfo* record = item->GetFileInfo(TRUE)) {
    key.drive = std::to_string(record->m_volumeSerial);
  }
  key.path = Upper(item->GetPathBehindDrive().GetString());
  return key;
}

// ---------------------------------------------------------------- rows

CYVFolderViewItem* CFolderListBox::FindFolderItem(CYVFolderViewItem* like) {
  if (!like) return nullptr;
  auto found = m_folderMap.find(KeyOf(like));
  return found == m_folderMap.end() ? nullptr : found->second;
}

CYVFolderViewItem* CFolderListBox::AddOrUpdateFolderItem(CYVFolderViewItem* item) {
  if (!item) return nullptr;
  if (CYVFolderViewItem* row = FindFolderItem(item)) {
    if (row != item && row->MergeRow(item)) RedrawItem(row);
    return row;
  }
  item->AddRef();  // the list's reference
  if (!AddItem(item)) {
    item->Release();
    return nullptr;
  }
  item->AddRef();  // the map's
  m_folderMap[KeyOf(item)] = item;
  return item;
}

void CFolderListBox::DeleteItem(CRV_RVTLCViewItem* item) {
  if (CYVFolderViewItem* folder = AsFolder(item)) {
    auto found = m_folderMap.find(KeyOf(folder));
    if (found != m_folderMap.end() && found->second == folder) {
      m_folderMap.erase(found);
      folder->Release();
    }
  }
  CTessoBaseListbox::DeleteItem(item);
}

void CFolderListBox::DeleteAllItems() {
  for (auto& entry : m_folderMap) entry.second->Release();
  m_folderMap.clear();
  CTessoBaseListbox::DeleteAllItems();
}

// ---------------------------------------------------------------- filling

bool CFolderListBox::CreateFolderView() {
  DbRef<rvdba::IRVDBCondition> visible;
  if (!TheDatabaseHandler().AddVisibilityCondition(visible.Put(), 0, 1) || !visible) return false;
  DbRef<rvdba::IRVDBRead> view;
  if (DbFailed(rvdba::RVDBCreateFolderViewGroupedByType(visible.get(), view.Put())) || !view) return false;
  if (DbFailed(view->AddColumnOfInterest(FolderColumns(), 0))) return false;
  if (GetSafeHwnd()) view->WatchEvent(kDatabaseEvent, GetSafeHwnd(), kDatabaseEventMessage);
  m_folderView = view.Detach();
  DeleteAllItems();
  return true;
}

void CFolderListBox::Fill() {
  if (!IsViewVisible()) {
    m_refillPending = 1;
    return;
  }
  if (!m_folderView && !CreateFolderView()) return;
  ClearSeenFlagsRecursive(nullptr);
  if (!DbFailed(m_folderView->Execute(-1))) {
    CYVFolderViewItem* spare = nullptr;
    for (rvdba::IRVDBDataSet* row = nullptr; m_folderView->Fetch(&row) == rvdba::RVDB_OK; row->Release()) {
      if (!spare) {
        spare = new CYVFolderViewItem();
        spare->AddRef();
      }
      if (!spare->FillFromDirectory(row, FALSE)) continue;
      if (AddOrUpdateFolderItem(spare) == spare) {
        // The list keeps it; the next row needs a new spare.
        spare->Release();
        spare = nullptr;
      }
    }
    if (spare) spare->Release();
  }
  RemoveUnseenItems(nullptr);
  KickAsyncWork();
}

// ---------------------------------------------------------------- throttling

UINT CFolderListBox::RefillDelay(DWORD nextRefill, DWORD now) {
  const auto wait = static_cast<LONG>(nextRefill - now);
  return static_cast<UINT>(std::clamp<LONG>(wait, kMinimumDelay, kMaximumDelay));
}

void CFolderListBox::StartRefillTimer(UINT delay) {
  if (m_refillTimer || !GetSafeHwnd()) return;
  m_refillTimer = SetTimer(kRefillTimer, delay, nullptr);
}

LRESULT CFolderListBox::OnDatabaseEvent(WPARAM, LPARAM) {
  if (!IsViewVisible()) {
    m_refillPending = 1;
    return 0;
  }
  m_refillPending = 0;
  StartRefillTimer(RefillDelay(m_nextRefill, ::GetTickCount()));
  return 0;
}

int CFolderListBox::RestartAsyncWork() {
  const int result = CTessoBaseListbox::RestartAsyncWork();
  m_refillPending = 0;
  StartRefillTimer(1);
  return result;
}

void CFolderListBox::OnTimer(UINT_PTR id) {
  if (id != kRefillTimer) {
    CTessoBaseListbox::OnTimer(id);
    return;
  }
  if (GetProgressBox() && GetProgressBox()->GetSafeHwnd()) return;
  CDatabaseHandler& handler = TheDatabaseHandler();
  if (!handler.IsOpen() && ::GetTickCount() - m_nextRefill < kOpenWait) return;
  if (!handler.EnsureOpen()) return;  // the timer keeps running
  KillTimer(kRefillTimer);
  m_refillTimer = 0;
  const DWORD start = ::GetTickCount();
  Fill();
  const DWORD now = ::GetTickCount();
  m_nextRefill = now + 10 * (now - start);
}

// ---------------------------------------------------------------- order and drawing

int CFolderListBox::CompareItems(CRV_RVTLCViewItem* a, CRV_RVTLCViewItem* b, int column, bool descending) {
  CYVFolderViewItem* first = AsFolder(a);
  CYVFolderViewItem* second = AsFolder(b);
  if (!first || !second) return CTessoBaseListbox::CompareItems(a, b, column, descending);
  // Folders on fixed and network drives come first in both directions.
  const bool firstKind = FirstKind(first->GetLocationCode());
  const bool secondKind = FirstKind(second->GetLocationCode());
  if (firstKind && !secondKind) return descending ? 1 : -1;
  if (secondKind && !firstKind) return descending ? -1 : 1;
  CFileInfo* r1 = first->GetFileInfo(TRUE);
  CFileInfo* r2 = second->GetFileInfo(TRUE);
  switch (column) {
    case kSortName:
      return _stricmp(first->GetText().GetString(), second->GetText().GetString());
    case kSortCreated:
    case 22:
      return r1 && r2 ? ::CompareFileTime(r1->GetCreationTime(), r2->GetCreationTime()) : 0;
    case kSortModified:
      return r1 && r2 ? ::CompareFileTime(r1->GetLastWriteTime(), r2->GetLastWriteTime()) : 0;
    case kSortPath: {
      const long v1 = r1 ? static_cast<long>(r1->m_volumeSerial) : -1;
      const long v2 = r2 ? static_cast<long>(r2->m_volumeSerial) : -1;
      if (v1 != v2) return v1 < v2 ? -1 : 1;
      return _stricmp(first->GetPathBehindDrive().GetString(), second->GetPathBehindDrive().GetString());
    }
    case kSortSize: {
      const ULONGLONG s1 = r1 ? r1->GetFileSize() : 0, s2 = r2 ? r2->GetFileSize() : 0;
      return s1 > s2 ? 1 : s1 < s2 ? -1 : 0;
    }
    default:
      return 0;
  }
}

int CFolderListBox::CountBarWidth(int count, int space) {
  if (count <= 0) return 0;
  const double width = std::log(static_cast<double>(count)) * (space - 58) / 8.0 + 0.5;
  return std::max(3, static_cast<int>(width));
}

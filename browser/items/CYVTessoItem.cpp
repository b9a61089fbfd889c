/*
 * Holds what browser rows share: a counted record, a counted thumbnail, the row text and a charge
 * on the memory account. GetFileInfo brings a stale record up to date before handing it out, and
 * GetInfoRecord exports the player record from the result. SetFileInfo turns a record into text
 * through BuildItemText and SetRowText. Several virtuals are neutral defaults that derived rows
 * replace. The free functions weigh live rows and thumbnails against a budget taken from physical
 * memory.
 */
#include "browser/items/CYVTessoItem.h"

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <string>

#include "app/shell/CShellIcon.h"
#include "app/shell/ShellIconCache.h"
#include "browser/items/CYVCalendarItem.h"
#include "browser/items/ColumnKinds.h"
#include "browser/items/IBrowserMainWindow.h"
#include "browser/items/IItemThumbnail.h"
#include "browser/items/RecordRefresh.h"
#include "files/manager/CTavikQZ.h"
#include "files/manager/IDatabaseHandler.h"
#include "files/model/CFileInfo.h"
#include "files/model/MediaTypes.h"
#include "platform/diag/SystemInfo.h"
#include "platform/gdi/Gdi.h"
#include "platform/mfc/CDC.h"
#include "rvdba/write/IRVDBWrite.h"

namespace {

std::atomic<LONG> g_itemAccount{0};

constexpr DWORD kYVTessoItemFolderType = 25;

UINT LargeOrSmall(BOOL large, UINT big, UINT small) { return large ? big : small; }

}  // namespace

// ---- construction and counting -----------------------------------------------------

CYVTessoItem::CYVTessoItem(CFileInfo* record) {
  // The destructor takes the same amount back, so the account is the number of live rows times
  // 568: 1000 rows count as 568000 bytes.
  g_itemAccount.fetch_add(kItemCharge);
  if (record) {
    record->AddRef();
    m_record = record;
  }
  // During construction this runs this class's version, not an override; a derived row with its
  // own text rules must set the text again in its constructor.
  SetFileInfo(record);
}

CYVTessoItem::~CYVTessoItem() {
  g_itemAccount.fetch_sub(kItemCharge);
  if (m_thumbnail) m_thumbnail->Release();
  m_thumbnail = nullptr;
  if (m_record) m_record->Release();
  m_record = nullptr;
}

LONG CYVTessoItem::AddRef() { return m_references.fetch_add(1) + 1; }

// A new row starts at 0 references, so it needs an AddRef before its first Release. Only the
// thread that takes the count from 1 to 0 deletes the row; the local count is returned because the
// member may be gone by then.
LONG CYVTessoItem::Release() {
  const LONG count = m_references.fetch_sub(1) - 1;
  if (count == 0) delete this;
  return count;
}

void CYVTessoItem::ReplaceFileInfo(CFileInfo* record) {
  // The new reference comes first: if the same record is passed in and the row holds its last
  // reference, releasing first would destroy it.
  if (record) record->AddRef();
  if (m_record) m_record->Release();
  m_record = record;
}

void CYVTessoItem::SetThumbnail(IItemThumbnail* thumbnail) {
  if (thumbnail) thumbnail->AddRef();
  if (m_thumbnail) m_thumbnail->Release();
  m_thumbnail = thumbnail;
}

CFileInfo* CYVTessoItem::DetachFileInfo() {
  CFileInfo* record = m_record;
  m_record = nullptr;
  return record;
}

IItemThumbnail* CYVTessoItem::DetachThumbnail() {
  IItemThumbnail* thumbnail = m_thumbnail;
  m_thumbnail = nullptr;
  return thumbnail;
}

// ---- the record ----------------------------------------------------------------------

CFileInfo* CYVTessoItem::GetFileInfo(BOOL noRefresh) {
  // With noRefresh the stored record is returned as it stands, stale or null.
  if (noRefresh || !m_record || m_record->IsUpToDate()) return m_record;
  if (!GetTavikQZ()) return m_record;
  IDatabaseHandler* database = GetDatabaseHandler();
  rvdba::IRVDBWrite* writer = nullptr;
  // The refresh happens with or without the database; a writer is passed along only when the
  // database opens and the writer can be created.
  if (database && database->EnsureOpen() && rvdba::RVDBCreateWrite(&writer) == 0 && writer) {
    RefreshStaleRecord(*m_record, writer);
    writer->Release();
  } else {
    RefreshStaleRecord(*m_record, nullptr);
  }
  return m_record;
}

// The buffer belongs to the row and is overwritten by the next call. When a later call finds no
// record, it still holds the last export.
BYTE* CYVTessoItem::GetInfoRecord(BOOL noRefresh) {
  CFileInfo* record = GetFileInfo(noRefresh);
  if (record) {
    record->AddRef();
    if (!m_infoRecord) m_infoRecord = std::make_unique<BYTE[]>(kInfoRecordSize);
    record->ExportPlayerRecord(m_infoRecord.get());
    record->Release();
  }
  return m_infoRecord.get();
}

void CYVTessoItem::SetFileInfo(CFileInfo* record) {
  if (!record) return;
  CString rowText;
  BuildItemText(record, rowText);
  SetRowText(rowText.GetString());
}

void CYVTessoItem::SetLikeness(float likeness) {
  m_likeness = likeness;
  // Rebuilt from the record rather than from the present text, so a second likeness replaces the
  // first prefix instead of adding another. A value below 0 removes the prefix.
  if (m_record) SetFileInfo(m_record);
}

void CYVTessoItem::SetRowText(const char* name) {
  if (m_likeness < 0) {
    SetText(name);
    return;
  }
  char likeness[32];
  std::snprintf(likeness, sizeof likeness, "(%.2f) ", static_cast<double>(m_likeness));
  SetText((likeness + std::string(name ? name : "")).c_str());
}

void CYVTessoItem::TakeFileInfoFrom(CRV_RVTLCViewItem* item) {
  auto* other = dynamic_cast<CYVTessoItem*>(item);
  CFileInfo* copy = other && other->m_record ? other->m_record->Clone() : nullptr;
  // A row of another kind, or one without a record, gives an empty record, so this row ends up
  // with a record of its own in any case.
  if (!copy) copy = new CFileInfo();
  ReplaceFileInfo(copy);
}

void CYVTessoItem::InvalidateFileInfo(BOOL thumbnailToo) {
  // Only marks the record; the reading is left to the next GetFileInfo call that allows a refresh.
  if (m_record) m_record->MarkUpToDate(FALSE);
  if (thumbnailToo && m_thumbnail) m_thumbnail->SetOutdated(TRUE);
}

CFileInfo* CYVTessoItem::GetExtraFileInfo(BOOL) { return nullptr; }

// ---- simple questions ------------------------------------------------------------------

BOOL CYVTessoItem::IsPictureOrVideo() {
  // May refresh the record, unlike GetMediaKind, which looks at the stored one only.
  CFileInfo* record = GetFileInfo(FALSE);
  if (!record) return 0;
  const UINT media = record->GetMediaClass();
  return media == MediaClassVideo || media == MediaClassPicture;
}

UINT CYVTessoItem::GetMediaKind() { return m_record ? m_record->GetMediaClass() : 0; }

ULONGLONG CYVTessoItem::GetFileSize() {
  if (!m_record || m_record->GetType() == kYVTessoItemFolderType) return 0;
  return m_record->GetFileSize();
}

UINT CYVTessoItem::GetColumnFlags(int kind) { return ::GetColumnFlags(kind); }

UINT CYVTessoItem::GetTypeIconId(BOOL large) {
  if (!m_record) return kUnknownIcon;
  const DWORD type = m_record->GetType();
  // Types outside 2 to 38 get the unknown icon, as do those listed first below. Types in the range
  // that no case names take the default pair: type 3 gives 1020 large and 1006 small.
  if (type < 2 || type > 38) return kUnknownIcon;
  switch (type) {
    case 10:
    case 11:
    case 12:
    case 14:
    case 15:
    case 32:
    case 33:
    case 35:
      return kUnknownIcon;
    case 5:
    case 6:
    case 16:
    case 17:
    case 20:
    case 21:
    case 23:
    case 29:
    case 30:
    case 37:
      return LargeOrSmall(large, 1019, 1007);
    case 8:
      return LargeOrSmall(large, 1023, 1014);
    case 9:
      return LargeOrSmall(large, 1024, 1008);
    case 13:
    case 27:
    case 28:
      return LargeOrSmall(large, 1022, 1012);
    case kYVTessoItemFolderType:
      if (m_record->m_stateB & CFileInfo::B1_Fixed) return kUnknownIcon;
      return LargeOrSmall(large, 1021, 1017);
    default:
      return LargeOrSmall(large, 1020, 1006);
  }
}

SIZE CYVTessoItem::GetItemSize() {
  const UINT media = GetMediaKind();
  if (media == MediaClassPicture || media == MediaClassVideo) {
    SIZE size = GetMainThumbnailSize();
    size.cx += kBorder;
    size.cy += kBorder;
    return size;
  }
  return GetMainSmallIconSize();
}

BOOL CYVTessoItem::GetInfoText(char*, int) { return 0; }

BOOL CYVTessoItem::GetThumbnailState(int* wish) {
  if (wish) *wish = 2;
  // Without a thumbnail the answer is 0, although the wish has been filled in.
  return m_thumbnail && (m_thumbnail->IsOutdated() || m_thumbnail->IsPreliminary());
}

IItemThumbnail* CYVTessoItem::CreateThumbnail(CFileInfo*, int, int) { return nullptr; }
IItemThumbnail* CYVTessoItem::CloneThumbnail() { return nullptr; }
CShellIcon* CYVTessoItem::GetShellIcon(BOOL, BOOL) { return nullptr; }
int CYVTessoItem::DrawOverlayIcons(CDC*, int, int, int, int, DWORD) { return 1; }
int CYVTessoItem::UpdateDisplayState(CYVItemAsyncWork*) { return 0; }
int CYVTessoItem::TakeWorkAhead(CYVItemAsyncWork*, BOOL) { return 0; }
void CYVTessoItem::DoAsyncWork(DWORD, int) {}
DWORD CYVTessoItem::FinishAsyncWork(DWORD, CYVTessoItem*) { return 0; }

void CYVTessoItem::SetThumbnailSubIndex(int index) {
  if (m_thumbnail) m_thumbnail->SetSubIndex(index);
}

BOOL CYVTessoItem::ThumbnailHasSubItem() { return m_thumbnail ? m_thumbnail->HasSubItem() : 0; }

BOOL CYVTessoItem::HasCategories() { return m_record && m_record->m_categoryCount != 0; }

BOOL CYVTessoItem::IsOnRemovableMedia() { return m_record && m_record->IsRemovable(); }

BOOL CYVTessoItem::IsParentDirEntry() { return m_record && m_record->IsParentEntry(); }

BOOL CYVTessoItem::IsFolder() { return m_record && m_record->GetType() == kYVTessoItemFolderType; }

BOOL CYVTessoItem::IsDriveFolder() { return m_record && m_record->IsLocalFolder(); }

BOOL CYVTessoItem::IsSpecialPath() { return m_record && m_record->IsSpecialFolder(); }

BOOL CYVTessoItem::IsOpenablePlaylist() {
  if (!m_record || m_record->GetType() != 8) return 0;
  const char* path = m_record->GetPath();
  const size_t length = std::strlen(path);
  if (length < 4) return 0;
  // Compares exactly the last four characters, so "list.M3U" matches but "list.m3u8" does not. The
  // length check above keeps the pointer inside the path.
  CString extension(path + length - 4);
  for (const char* known : {".alb", ".cue", ".m3x", ".m3u", ".plr", ".pls", ".plv"})
    if (extension.CompareNoCase(known) == 0) return 1;
  return 0;
}

BOOL CYVTessoItem::IsDetachedEntry() { return m_record && (m_record->m_stateB & CFileInfo::B1_Fixed); }

BOOL CYVTessoItem::IsHidden() { return m_record && (m_record->m_stateA & CFileInfo::A3_Private); }

// ---- free functions ------------------------------------------------------------------

LONG GetItemMemoryAccount() { return g_itemAccount.load(); }

LONG ComputeItemMemoryBudget(ULONGLONG totalPhysical) {
  // The limit joins both rules without a drop: 156000004 bytes give 28000004 / 4 = 7000001. It
  // also keeps the unsigned subtraction below from wrapping.
  if (totalPhysical < 156000004ULL) return 7000000;
  const ULONGLONG budget = (totalPhysical - 128000000ULL) / 4;
  // Capped because a quarter of the memory no longer fits a LONG from about 8.7 billion bytes
  // upward.
  return static_cast<LONG>(std::min<ULONGLONG>(budget, 0x7FFFFFFF));
}

LONG GetItemMemoryExcess() {
  // Measured once, on the first call, and kept for the life of the process.
  static const LONG budget = [] {
    MEMORYSTATUS status{};
    status.dwLength = sizeof(status);
    GlobalMemoryStatus(&status);
    return ComputeItemMemoryBudget(status.dwTotalPhys);
  }();
  IItemThumbnailFactory* thumbnails = GetItemThumbnailFactory();
  const long long used = (thumbnails ? thumbnails->GetThumbnailMemoryUsed() : 0) + GetItemMemoryAccount();
  // Clamped so that a large difference keeps its sign: 10000000 bytes used against a budget of
  // 7000000 give 3000000.
  return static_cast<LONG>(std::clamp<long long>(used - budget, INT32_MIN, INT32_MAX));
}

BOOL IsFileTimeBefore(const FILETIME& a, const FILETIME& b) {
  // The low halves count only when the high halves are equal; equal times give false in both
  // directions.
  if (a.dwHighDateTime != b.dwHighDateTime) return a.dwHighDateTime < b.dwHighDateTime;
  return a.dwLowDateTime < b.dwLowDateTime;
}

void BuildItemText(CFileInfo* record, CString& text) {
  // A null record leaves the caller's text untouched, while any other record replaces it.
  if (!record) return;
  bool fromTitle = false;
  text.Empty();
  if (record->GetTagFlags() & CContentInfo::HasTitle) {
    text = record->GetTitle();
    text.Trim();
    // A title of blanks is empty after trimming and counts as no title, so the display name takes
    // over.
    fromTitle = !text.IsEmpty();
  }
  if (text.IsEmpty()) text = record->GetDisplayName();
  if (text.IsEmpty()) {
    // A folder's path ends in a backslash; its last component names it.
    std::string path = record->GetPath();
    while (!path.empty() && path.back() == '\\') path.pop_back();
    // "C:\Music\Rock\" gives "Rock", and "C:\" gives "C:".
    const size_t slash = path.rfind('\\');
    text = (slash == std::string::npos ? path : path.substr(slash + 1)).c_str();
  }
  // Titles and folder names stay whole; otherwise a title such as "Vol. 2" would be cut to "Vol".
  if (fromTitle || record->GetType() == kYVTessoItemFolderType) return;
  const int slash = text.ReverseFind('\\');
  if (slash >= 0) text = text.Mid(slash + 1);
  const int dot = text.ReverseFind('.');
  // Only the last extension goes: "song.live.mp3" becomes "song.live". A name that begins with its
  // only dot, such as ".nfo", is kept, since cutting would leave nothing.
  if (dot > 0) text = text.Left(dot);
}

void ReleaseItemResources() {
  ClearShellIconCaches();
  CYVCalendarItem::ReleaseSmallListFont();
}

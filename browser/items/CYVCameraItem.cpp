/*
 * Presents camera entries as list rows, whether they come from a device or from a drive. A device
 * item is described once by a record built from the device's data, while a drive file has a normal
 * record that can be read again. Thumbnails are made in the background: the list row queues a job,
 * a scratch row takes over its data and does the work. When a real file is needed, a device item
 * is transferred to a temporary folder and the new file's record is read; a drive file just hands
 * over its record.
 */
#include "browser/items/CYVCameraItem.h"

#include <cstdio>
#include <cstring>

#include "app/core/CKestruneApp.h"
#include "app/shell/CShellIcon.h"
#include "app/shell/ShellIconCache.h"
#include "browser/items/CYVItemAsyncWork.h"
#include "browser/items/IAcquisitionDevice.h"
#include "browser/items/IBrowserMainWindow.h"
#include "browser/items/IItemThumbnail.h"
#include "files/manager/CTavikQZ.h"
#include "files/manager/ManagerServices.h"
#include "files/model/CFileInfo.h"
#include "files/model/MediaTypes.h"
#include "files/paths/PathTexts.h"
#include "platform/base/CRT.h"
#include "platform/files/FileApi.h"
#include "platform/kernel/Time.h"
#include "platform/mfc/CWinApp.h"
#include "platform/user/User.h"

namespace {

constexpr const char* kParentEntry = "[..]";
constexpr int kMaxComment = 260;

DWORD TypeOfFormat(int kind, int format) {
  if (kind == IAcquisitionDeviceItem::kFolderKind) return FileTypeFolder;
  switch (format) {
    case IAcquisitionDeviceItem::kBitmapFormat:
    case IAcquisitionDeviceItem::kJpegFormat:
      return FileTypePicture;
    case IAcquisitionDeviceItem::kAviFormat:
      return 6;
    case IAcquisitionDeviceItem::kWavFormat:
      return 3;
    case IAcquisitionDeviceItem::kMp3Format:
      return FileTypeMp3;
    case IAcquisitionDeviceItem::kWmaFormat:
      return FileTypeWma;
    default:
      return FileTypeNone;
  }
}

// The last dot must be followed by text and must not belong to a folder: "photo." and "a.b\photo"
// both count as having no extension.
bool HasExtension(const char* name) {
  const char* dot = std::strrchr(name, '.');
  return dot && dot[1] != '\0' && !std::strchr(dot, '\\');
}

// The row's record of a device item, or of the parent entry.
CFileInfo* MakeDeviceRecord(IAcquisitionDeviceItem* item, CString* comment) {
  auto* record = new CFileInfo();
  if (!item) {
    record->SetPath(kParentEntry);
    record->SetDisplayName(kParentEntry);
    record->SetType(FileTypeFolder);
    record->MarkUpToDate(TRUE);
    return record;
  }
  const CString name = item->GetName();
  record->SetPath(item->GetFullItemName());
  if (HasExtension(name)) {
    record->SetDisplayName(name);
  } else {
    CString extension = item->GetExtension();
    // Devices may report the extension with or without its dot; "jpg" and ".jpg" both end up as
    // ".jpg".
    if (!extension.IsEmpty() && extension[0] != '.') extension = "." + extension;
    record->SetDisplayName(name + extension);
  }
  record->SetType(TypeOfFormat(item->GetKind(), item->GetFormat()));
  SYSTEMTIME date{};
  char dateText[64] = "";
  if (item->GetDate(&date)) {
    // The round trip through a file time fills in the day of the week.
    FILETIME time{};
    if (::SystemTimeToFileTime(&date, &time)) ::FileTimeToSystemTime(&time, &date);
    record->SetDate(date);
    FormatSystemTime(date, dateText, sizeof dateText, 2);
  }
  int width = 0, height = 0;
  char sizeText[32] = "";
  if (item->GetDimensions(&width, &height)) {
    record->SetSize(static_cast<DWORD>(width), static_cast<DWORD>(height));
    std::snprintf(sizeText, sizeof sizeText, "%02ix%02i", width, height);
  }
  record->SetFileSize(item->GetSize());
  // The path names no file on disk: the record is never read again.
  record->MarkUpToDate(TRUE);
  if (record->GetMediaClass() == MediaClassPicture && std::strlen(dateText) + std::strlen(sizeText) < kMaxComment)
    comment->Format("%s,  %s\n\r", dateText, sizeText);
  return record;
}

std::string TemporaryFolder() {
  // The application's own temporary folder comes first, then the system's. An empty result means
  // that neither is available, and MakeUniqueTarget then gives up.
  if (auto* app = dynamic_cast<CKestruneApp*>(AfxGetApp()); app && !app->GetTempFolder().empty())
    return app->GetTempFolder();
  char path[MAX_PATH] = "";
  if (!GetTempPathA(MAX_PATH, path)) return std::string();
  return path;
}

BOOL ReadRecord(const std::string& path, CFileInfo* target) {
  CTavikQZ* manager = GetTavikQZ();
  return manager && manager->GetFileInfo(path.c_str(), target, TRUE, nullptr, FALSE, FALSE) == 1;
}

}  // namespace

CYVCameraItem::CYVCameraItem(CFileInfo* record) : CYVFileItem(record) { NormaliseFileTimes(); }

// The base starts without a record because the record has to be made from the item first. The row
// takes over the caller's reference to the item and releases it in the destructor; the device is
// merely pointed to, so it has to outlive its use here.
CYVCameraItem::CYVCameraItem(IAcquisitionDeviceItem* item, IAcquisitionDevice* device)
    : CYVFileItem(static_cast<CFileInfo*>(nullptr)), m_device(device), m_mode(kDeviceItem), m_deviceItem(item) {
  CString made;
  ReplaceFileInfo(MakeDeviceRecord(item, &made));
  SetText(item ? item->GetName() : CString(kParentEntry));
  comment = made.GetString();
}

CYVCameraItem::CYVCameraItem() : CYVFileItem(static_cast<CFileInfo*>(nullptr)) {}

CYVCameraItem::~CYVCameraItem() {
  if (m_deviceItem) m_deviceItem->Release();
}

// Makes the creation time no earlier than the last write: a file created at 10:00 and written at
// 12:00 counts as created at 12:00. The date is set afterwards so that it uses the corrected time,
// and a date from the tags is left alone.
void CYVCameraItem::NormaliseFileTimes() {
  CFileInfo* r = Record();
  if (!r) return;
  if (!r->HasCreationTime() || IsFileTimeBefore(*r->GetCreationTime(), *r->GetLastWriteTime()))
    r->SetCreationTime(*r->GetLastWriteTime());
  if (!(r->GetTagFlags() & CContentInfo::HasDate) && r->HasCreationTime()) {
    SYSTEMTIME local{};
    r->GetCreationTimeLocal(local);
    r->SetDate(local);
  }
}

SIZE CYVCameraItem::GetItemSize() {
  CFileInfo* r = Record();
  if (r && r->GetMediaClass() == MediaClassPicture) return SIZE{kPictureCell, kPictureCell};
  return GetMainSmallIconSize();
}

CFileInfo* CYVCameraItem::GetFileInfo(BOOL noRefresh) {
  CFileInfo* r = Record();
  if (noRefresh || !r || m_mode != kDriveFile || r->IsUpToDate()) return r;
  // The base re-read keeps a picture's stream length.
  CYVFileItem::GetFileInfo(FALSE);
  // Reading the record again brings back the times from the disk, so they have to be corrected
  // once more. The record is then fetched anew, since the base may have replaced it.
  NormaliseFileTimes();
  return Record();
}

int CYVCameraItem::DrawOverlayIcons(CDC* dc, int left, int top, int right, int bottom, DWORD flags) {
  // The mask drops the other overlay requests before the base sees them.
  return CYVFileItem::DrawOverlayIcons(dc, left, top, right, bottom, flags & kAdditionalRaw);
}

CShellIcon* CYVCameraItem::GetShellIcon(BOOL large, BOOL variant) {
  CFileInfo* r = Record();
  if (!m_deviceItem || !r) return CYVDesktopItem::GetShellIcon(large, variant);
  const char* extension = GetExtensionOfType(r->GetType());
  char path[MAX_PATH];
  // The path is made up to carry the extension, from which the icon is looked up; a record type
  // with ".jpg" gives "c:\dummy\file.jpg".
  std::snprintf(path, sizeof path, "c:\\dummy\\file%s", extension ? extension : "");
  return GetShellIconForPath(path, large != 0, variant != 0, false);
}

// Decides which job the row needs next and queues it; 0 means that nothing was queued. A device
// item gets a single job for its full thumbnail. A drive file passes through two stages, a quick
// thumbnail from a worker of kind 3, then the information and full thumbnail from a worker of kind
// 0.
int CYVCameraItem::UpdateDisplayState(CYVItemAsyncWork* worker) {
  if (!worker) return 0;
  int state = GetThumbnailStateValue();
  DWORD flags = 0;
  int priority = 1;
  if (m_mode == kDeviceItem) {
    if (state != kNothingDone || !m_deviceItem || GetThumbnail()) return 0;
    flags = kFullThumbnail;
  } else {
    // The end of the quick stage is treated like a thumbnail in place, so the second stage follows
    // even if the quick one produced no picture.
    if (state == kFirstStageDone) state = kThumbnailInPlace;
    if (state == kNothingDone) {
      if (GetThumbnail()) {
        SetThumbnailStateValue(kThumbnailInPlace);
        return 0;
      }
      // A worker of another kind leaves the state as it is, so that a later call with the right
      // worker can still take this stage.
      if (worker->GetJobKind() != 3) return 0;
      flags = kQuickThumbnail;
      priority = 3;
    } else if (state == kThumbnailInPlace || state == kInfoToRead) {
      CFileInfo* r = Record();
      if (!r) {
        SetThumbnailStateValue(kComplete);
        return 0;
      }
      SetThumbnailStateValue(state);
      if (worker->GetJobKind() != 0) return 0;
      // The job covers what is still missing. With a thumbnail and a stale record it reads
      // information; with a current record but no thumbnail it does both; with neither it makes
      // the thumbnail first.
      if (GetThumbnail()) {
        if (r->IsUpToDate()) {
          SetThumbnailStateValue(kComplete);
          return 0;
        }
        flags = kInfoWork;
      } else {
        flags = r->IsUpToDate() ? kInfoWork | kFullThumbnail : kFullThumbnail;
      }
    } else {
      return 0;
    }
  }
  // The state changes before the job is handed over; set afterwards, it could overwrite the result
  // of a job that has already run.
  SetThumbnailStateValue(kJobQueued);
  const int assigned = worker->Assign(this, flags, priority);
  // A refused job goes back to the start, so a later call tries again.
  if (!assigned) SetThumbnailStateValue(kNothingDone);
  return assigned;
}

// Prepares the scratch row for a job on another row. The device item is borrowed without a new
// reference, so the list row must keep it alive until DoAsyncWork has finished.
void CYVCameraItem::TakeFileInfoFrom(CRV_RVTLCViewItem* item) {
  CYVFileItem::TakeFileInfoFrom(item);
  auto* other = dynamic_cast<CYVCameraItem*>(item);
  if (!other) return;
  m_mode = other->m_mode;
  m_device = other->m_device;
  // The list row keeps the device item; the scratch row only uses it.
  m_borrowedItem = other->m_deviceItem;
}

void CYVCameraItem::DoAsyncWork(DWORD flags, int) {
  const int edge = GetMainThumbnailSize().cx;
  if (m_mode == kDeviceItem) {
    if (m_borrowedItem && (flags & kFullThumbnail)) {
      std::vector<BYTE> packed;
      IItemThumbnailFactory* factory = GetItemThumbnailFactory();
      IItemThumbnail* made = nullptr;
      // The order of the tests matters: the device is not asked for its picture when thumbnails
      // are off or nothing could convert it.
      if (AreThumbnailsEnabled() && factory && m_borrowedItem->GetThumbnail(&packed) && !packed.empty())
        made = factory->CreateThumbnailFromBitmap(packed.data(), packed.size());
      if (made) {
        made->SetPreliminary(FALSE);
        made->SetOutdated(FALSE);
        SetThumbnail(made);
      }
    }
    // Cleared whether or not a thumbnail was made, so that the scratch row cannot carry the
    // pointer into its next job.
    m_borrowedItem = nullptr;
    return;
  }
  CFileInfo* r = Record();
  if (!r) return;
  if (flags & kInfoWork) {
    r = GetFileInfo(FALSE);
    GetCommentText();
    GetExtraFileInfo(TRUE);
  }
  // Entries of the drive list have no content to make a picture from.
  if (r->GetType() == FileTypeFolder && std::strncmp(r->GetPath(), "DRIVELIST\\", 10) == 0) return;
  // The quick thumbnail wins if both flags are set.
  if (flags & kQuickThumbnail)
    SetThumbnail(CreateThumbnail(r, 3, edge));
  else if (flags & kFullThumbnail)
    SetThumbnail(CreateThumbnail(r, 0, edge));
}

BOOL CYVCameraItem::GetColumnValue(int kind, char* buffer, int length) {
  if (!buffer || length <= 0) return 0;
  buffer[0] = '\0';
  CFileInfo* r = Record();
  if (!r) return 0;
  CString value;
  const auto fileTimeKey = [&value](const FILETIME& time) {
    value.Format("%09u%09u", static_cast<unsigned>(time.dwHighDateTime), static_cast<unsigned>(time.dwLowDateTime));
  };
  switch (kind) {
    case 1:
      value = GetText();
      break;
    case 5:
      // A tag date is shown in date form; without one, the creation time stands in as the same key
      // that column 22 gives.
      if (r->GetTagFlags() & CContentInfo::HasDate) {
        FormatSystemTimeToCString(r->m_date, value, 3);
        break;
      }
      [[fallthrough]];
    case 22:
      if (r->HasCreationTime()) fileTimeKey(*r->GetCreationTime());
      break;
    case 8:
      value = r->GetPath();
      break;
    case 10:
      // Sizes are right-aligned in 12 places, so comparing the texts also compares the numbers:
      // 950 stays ahead of 1200.
      if (r->m_stateA & CFileInfo::A0_SizeKnown)
        value.Format("%12llu", static_cast<unsigned long long>(r->GetFileSize()));
      break;
    case 11:
      fileTimeKey(*r->GetLastWriteTime());
      break;
    case 12: {
      const char* dot = std::strrchr(r->GetDisplayName(), '.');
      if (dot) value = dot + 1;
      break;
    }
    default:
      return CYVFileItem::GetColumnValue(kind, buffer, length);
  }
  lstrcpyn(buffer, value, length);
  // A value that is absent leaves an empty buffer and returns 0.
  return buffer[0] != '\0';
}

void CYVCameraItem::GetCommentText() {
  // A device item keeps the comment made from the device's data.
  if (m_mode == kDriveFile) CYVFileItem::GetCommentText();
}

void CYVCameraItem::EnterDeviceFolder() {
  // The parent entry has no device item, so nothing happens for it here.
  if (m_device && m_deviceItem) m_device->SetCurrentItem(m_deviceItem);
}

BOOL CYVCameraItem::FetchToFile(CFileInfo* target) {
  if (!target) return FALSE;
  CFileInfo* r = Record();
  // The parent entry also ends here, as it has nothing to transfer; the caller gets a copy of the
  // record.
  if (m_mode == kDriveFile || !m_deviceItem) {
    if (!r) return FALSE;
    *target = *r;
    return TRUE;
  }
  const std::string path = MakeUniqueTarget();
  if (path.empty() || !TransferTo(path, target)) return FALSE;
  // Marks the record as fetched. FetchToFileReusing does not set this flag.
  target->m_stateA |= kFetchedFlag;
  return TRUE;
}

BOOL CYVCameraItem::FetchToFileReusing(CFileInfo* target, std::vector<Fetch>* fetches) {
  if (!target) return FALSE;
  CFileInfo* r = Record();
  if (m_mode == kDriveFile || !m_deviceItem) {
    if (!r) return FALSE;
    *target = *r;
    return TRUE;
  }
  // An earlier target is read again rather than taken on trust. If that fails, the search goes on
  // and finally a new transfer is made.
  if (fetches)
    for (const Fetch& earlier : *fetches)
      if (earlier.source == r->GetPath() && ReadRecord(earlier.target, target)) return TRUE;
  const std::string path = MakeUniqueTarget();
  if (path.empty() || !TransferTo(path, target)) return FALSE;
  // Noted after success, so a failed transfer is not offered for reuse.
  if (fetches) fetches->push_back(Fetch{r->GetPath(), path});
  return TRUE;
}

// Tries "IMG.jpg", then "IMG_1.jpg" up to "IMG_998.jpg", and returns an empty text when all 999
// names are taken. Nothing is created here; the file appears with the transfer.
std::string CYVCameraItem::MakeUniqueTarget() const {
  CFileInfo* r = Record();
  const std::string folder = TemporaryFolder();
  if (!r || folder.empty()) return std::string();
  char title[MAX_PATH] = "", extension[MAX_PATH] = "";
  _splitpath(r->GetDisplayName(), nullptr, nullptr, title, extension);
  std::string sep = folder.back() == '\\' ? "" : "\\";
  for (int suffix = 0; suffix <= kLastSuffix; ++suffix) {
    std::string name = title;
    if (suffix > 0) name += "_" + std::to_string(suffix);
    const std::string path = folder + sep + name + extension;
    if (!FileExists(path.c_str())) return path;
  }
  return std::string();
}

BOOL CYVCameraItem::TransferTo(const std::string& path, CFileInfo* target) {
  CFileInfo* r = Record();
  if (!m_device || !r) return FALSE;
  // The transfer runs on the calling thread and may take long, hence the wait cursor. The old one
  // returns before the result is examined, so a failure does not leave it behind.
  HCURSOR previous = ::SetCursor(::LoadCursor(nullptr, IDC_WAIT));
  const BOOL transferred = m_device->TransferItem(r->GetPath(), path.c_str());
  ::SetCursor(previous);
  return transferred && ReadRecord(path, target);
}

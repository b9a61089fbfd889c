/*
 * Shows the files of one chosen device, be it a storage medium, a camera behind the acquisition
 * module or a portable device, and lets them be previewed, selected, deleted and imported.
 * SetDevice chooses the device, OpenDevice connects to it by kind, and a fill routine for that
 * kind makes the rows. GetFileRows and FileOfRow turn rows back into CardFile values, on which
 * selection and import work. m_camera and m_portable hold the connection for their own kind only.
 * Device and drive messages enter through WindowProc, are passed to the notify window and can
 * leave the list without a device.
 */
#include "acquire/import/CCameraListBox.h"

#include <cctype>
#include <cstdlib>
#include <cstring>

#include "acquire/devices/CAcquisitionDevice.h"
#include "acquire/devices/IPortableSources.h"
#include "acquire/backup/CTemporaryImportBackup.h"
#include "acquire/import/CImportCopyJob.h"
#include "acquire/import/ImportedFiles.h"
#include "app/route/IMessageBoxRoute.h"
#include "app/skin/MenuSkin.h"
#include "browser/grouping/CYVCGroupItem.h"
#include "browser/items/CYVHandyThumbItem.h"
#include "browser/items/ColumnKinds.h"
#include "browser/lists/CGroupedSortBase.h"
#include "browser/work/CYVListboxAsyncWork.h"
#include "files/manager/CTavikQZ.h"
#include "files/manager/ManagerServices.h"
#include "files/model/CFileInfo.h"
#include "files/model/MediaTypes.h"
#include "foundation/ini/CRVIniFile.h"
#include "foundation/text/ProgramText.h"
#include "mainwnd/controller/CTessoMain.h"
#include "playback/service/IPlaybackServices.h"
#include "platform/base/DibTypes.h"
#include "platform/files/FileApi.h"
#include "platform/kernel/Time.h"
#include "platform/imaging/ImageCodecs.h"
#include "platform/mfc/CWaitCursor.h"
#include "plugins/RVWIA/IRVWIA.h"
#include "skin/core/menus/CRV_Menu.h"
#include "skin/treelist/CRV_RVTLCView.h"
#include "ui/lists/CTempBlockRedraw.h"

namespace {

// A file's record as the file-system manager reads it; null when it
// cannot be read.
CFileInfo* CameraListRecord(const std::string& path) {
  CTavikQZ* manager = GetTavikQZ();
  if (!manager) return nullptr;
  // The caller receives the one reference taken here and has to release it; when the read fails it
  // is given back at once.
  auto* record = new CFileInfo();
  record->AddRef();
  if (manager->GetFileInfo(path.c_str(), record, TRUE, nullptr, FALSE, FALSE) == 1) return record;
  record->Release();
  return nullptr;
}

// A phone's preview (a JPEG as a rule) as a packed 24-bit bitmap; empty
// when it is none the decoder reads.
std::vector<BYTE> CameraListPreviewBitmap(const std::vector<uint8_t>& preview) {
  std::vector<BYTE> packed;
  // The decoder asks for its buffer once it knows the size, and the pixels go right behind the
  // header. A preview of 160 by 120 with a stride of 480 takes 40 + 57600 bytes.
  const bool decoded = lumira::imaging::DecodeJpegMemory(
      preview.data(), preview.size(), [&](int width, int height, int stride) -> uint8_t* {
        const BITMAPINFOHEADER header = DibHeader(width, height, 24);
        packed.assign(sizeof header + static_cast<size_t>(stride) * static_cast<size_t>(height), 0);
        std::memcpy(packed.data(), &header, sizeof header);
        return packed.data() + sizeof header;
      });
  // The buffer may already have been laid out when decoding fails, so it is emptied to keep half a
  // picture from being used.
  if (!decoded) packed.clear();
  return packed;
}

// The item's text from the fourth character on; a camera names a photo's
// sound as the photo but for its first three ("IMG_0003", "SND_0003").
const char* CameraListTextTail(const std::string& text) { return text.size() > 3 ? text.c_str() + 3 : nullptr; }

}  // namespace

CCameraListBox::CCameraListBox(IRVWIA* acquisition) : m_acquisition(acquisition) {
  // The explorer's scheduler gives way to a plain one around camera rows.
  InstallItemAsyncWork(this, new CYVListboxAsyncWork(this), [] { return new CYVCameraItem(); });
}

// The column layout is saved first, while the view still has its columns. The fetched copies are
// deleted last, so a path from FetchSelectedPicture is good only as long as this list exists.
CCameraListBox::~CCameraListBox() {
  SaveColumnLayout();
  DeleteAllItems();
  m_portable.reset();
  // The local copies made to show the camera's photos go with the list.
  for (const CYVCameraItem::Fetch& fetch : m_fetches)
    if (!fetch.target.empty()) ::DeleteFile(fetch.target.c_str());
}

void CCameraListBox::GetDeviceCaption(CString& caption) const {
  caption = m_device ? m_device->label : ProgramText(kNoDeviceText, "-- No external device is selected --");
  if (m_device && caption.IsEmpty()) caption = m_device->name;
}

void CCameraListBox::TellDirectoryChanged() {
  ExplorerListeners::ForEachLocked(
      [&](IExplorerListboxListener* listener) { listener->OnDirectoryChanged(this, GetBrowseFileInfo()); });
}

// Returns 1 when the wanted device is shown, also if it was shown already, in which case nothing
// is reloaded. It returns 0 when opening failed, even if the device before could be brought back.
// A null device empties the list.
int CCameraListBox::SetDevice(BOOL quiet, CCameraInfoPtr device) {
  if (!device) {
    m_device.reset();
    m_camera.reset();
    m_portable.reset();
    DeleteAllItems();
    TellDirectoryChanged();
    return 1;
  }
  if (m_device && m_device->IsSame(*device)) return 1;
  CCameraInfoPtr previous = m_device;
  m_device = std::move(device);
  m_portable.reset();
  m_camera.reset();
  // Follows the assignment of m_device because the layout depends on the new device's kind, and
  // precedes the filling so that the rows arrive in the right columns.
  FollowLayoutSection();
  CString failure;
  if (OpenDevice(&failure)) return 1;
  if (!quiet && !failure.IsEmpty()) ShowRoutedMessageBox(failure, MB_OK);
  // The failed device must be gone before the fallback. The nested call takes its own previous
  // device from m_device, so two devices that both fail would otherwise call each other without
  // end.
  m_device.reset();
  // Back to the device before without a second message, else to none.
  if (!previous || !SetDevice(TRUE, previous)) SetDevice(TRUE, nullptr);
  return 0;
}

// Needs m_device to be set and a failure text to write to. An unknown kind leaves the text empty,
// and SetDevice then shows no message.
bool CCameraListBox::OpenDevice(CString* failure) {
  switch (m_device->kind) {
    case CameraKindStorage: {
      const auto* storage = static_cast<const CCameraInfoStorage*>(m_device.get());
      if (ChangeDirectory(CTessoPath(storage->folder.GetString()), kFolderListing, nullptr, nullptr)) return true;
      *failure = ProgramText(kStorageMissingText, "The chosen storage media is not available.");
      return false;
    }
    case CameraKindAcquisition: {
      const auto* camera = static_cast<const CCameraInfoWia*>(m_device.get());
      // The order matters: the module is switched to the device, then m_camera is set up on it,
      // and only then can the fill succeed, as it refuses to run without m_camera.
      if (m_acquisition && m_acquisition->SelectDevice(camera->deviceId.GetString())) {
        m_camera = std::make_unique<CAcquisitionDevice>(m_acquisition);
        SetCurrentPath(camera->deviceId.GetString());
        if (FillFromAcquisitionModule()) return true;
      }
      m_camera.reset();
      failure->Format(ProgramText(kNotReachedText, "The connection with the device can not be set up. (ID: %s)"),
                      camera->deviceId.GetString());
      return false;
    }
    case CameraKindPortable: {
      const auto* portable = static_cast<const CCameraInfoPortable*>(m_device.get());
      // SetDevice cleared m_portable beforehand, so without a device list it is still null and the
      // failure text below is used.
      if (portable->deviceList) m_portable = portable->deviceList->Open(portable->index);
      if (m_portable && FillFromPortableDevice()) return true;
      m_portable.reset();
      *failure = ProgramText(kStorageMissingText, "The chosen storage media is not available.");
      return false;
    }
    default:
      return false;
  }
}

// Only a storage medium is listed here; other kinds go to the base class. For a medium the flags,
// node and filter are not used, and the listing is made before the old rows are deleted, so a
// folder that cannot be reached leaves the list as it was.
BOOL CCameraListBox::ChangeDirectory(CTessoPath path, int flags, CRV_RVTLCViewItem* node, const char* filter) {
  if (GetDeviceKind() != CameraKindStorage) return CExplorerListBox::ChangeDirectory(path, flags, node, filter);
  const std::string folder = path.GetFullPathString().GetString();
  const CardListing listing = ListCardFiles(CardListingFolder(folder), kCardMaxFiles, m_progress);
  if (!listing.reached) return FALSE;
  {
    // The inner block ends the hold on painting before the listeners are told.
    CTempBlockRedraw holdPainting(GetSafeHwnd());
    DeleteAllItems();
    for (const CardFile& file : listing.files) {
      CFileInfo* record = CameraListRecord(file.path);
      if (!record) continue;
      const DWORD type = record->GetType();
      if (type != FileTypeFolder && type != FileTypeNone && type != 1) AddFileInfo(record, nullptr, FALSE);
      // Gives back the reference from CameraListRecord, whether or not the record became a row.
      record->Release();
    }
    SetCurrentPath(folder.c_str());
    SortItems(nullptr);
  }
  TellDirectoryChanged();
  return TRUE;
}

// The returned row belongs to the list, so the caller does not release it. Null means there was no
// record or the insertion was refused. While grouping is active even an unsorted add goes through
// the grouped insertion.
CYVTessoItem* CCameraListBox::AddFileInfo(CFileInfo* record, CRV_RVTLCViewItem* parent, BOOL sorted) {
  if (!record) return nullptr;
  record->AddRef();
  auto* item = new CYVCameraItem(record);
  record->Release();
  item->AddRef();  // the list's reference
  const bool in = sorted || IsGroupingActive() ? InsertItemGrouped(item, parent) != 0
                                               : CRV_RVTLCBaseListbox::InsertItemBefore(item, parent, nullptr);
  if (!in) {
    item->Release();
    return nullptr;
  }
  return item;
}

// Runs twice with the same bounds: once to count the files, once to add them. The counters are
// shared by all levels of the recursion, so the limits on files and folders hold for the whole
// device and not for each folder. False means the walk was stopped by the file limit or by the
// progress box.
bool CCameraListBox::WalkCamera(bool add, size_t total, size_t* seen, int depth, size_t* entered) {
  // Folders are gathered first and entered later: GetNextItem takes no position, so the device
  // keeps the place itself and a nested walk would lose it.
  std::vector<IAcquisitionDeviceItem*> folders;
  bool going = true;
  for (IAcquisitionDeviceItem* found = m_camera->GetFirstItem(); found; found = m_camera->GetNextItem()) {
    // After a stop the loop still runs to the end of the enumeration, because each item handed out
    // has to be released.
    if (!going || found->GetName().IsEmpty() || found->GetFullItemName().IsEmpty()) {
      found->Release();
      continue;
    }
    if (found->GetKind() == IAcquisitionDeviceItem::kFolderKind) {
      // Folders below the bounds are not entered: their files stay unlisted.
      if (depth < kCardMaxDepth && *entered < kCameraMaxFolders) {
        ++*entered;
        folders.push_back(found);
      } else {
        found->Release();
      }
      continue;
    }
    // The limit is tested before counting, so exactly kCardMaxFiles files are taken and the next
    // one stops the walk.
    if (*seen >= kCardMaxFiles) {
      found->Release();
      going = false;
      continue;
    }
    ++*seen;
    const std::string name = found->GetName().GetString();
    if (!add) {
      found->Release();
      continue;
    }
    // When adding, the found item is handed to the row and not released here, unlike on the
    // counting pass.
    auto* row = new CYVCameraItem(found, m_camera.get());
    row->AddRef();
    CFileInfo* record = row->GetFileInfo(TRUE);
    // A row without a usable record, or one the list refuses, is dropped by releasing the
    // reference just taken.
    if (!record || record->GetType() == FileTypeNone || !CRV_RVTLCBaseListbox::InsertItemBefore(row, nullptr, nullptr))
      row->Release();
    // The condition is the one under which FillFromAcquisitionModule opened the progress box. The
    // percentage is held to 100; 30 files seen of 120 give 25.
    if (m_progress && total > kCameraFilesShown &&
        !m_progress->Step(name, static_cast<int>(std::min<size_t>(100, *seen * 100 / total))))
      going = false;
  }
  // The folders are visited after the items, the last found first.
  while (!folders.empty()) {
    IAcquisitionDeviceItem* folder = folders.back();
    folders.pop_back();
    // Once stopped, the remaining folders are no longer entered, only released.
    if (going) {
      m_camera->SetCurrentItem(folder);
      going = WalkCamera(add, total, seen, depth + 1, entered);
      m_camera->SetCurrentItem(nullptr);
    }
    folder->Release();
  }
  return going;
}

// A sound is matched by its text from the fourth character on: "SND_0003" and "IMG_0003" share
// "_0003". The comparison minds case and the first fitting photo wins. A sound without a photo, or
// with a text of three characters or fewer, keeps its own row.
void CCameraListBox::AttachSoundsToPictures() {
  std::vector<CRV_RVTLCViewItem*> attached;
  for (CRV_RVTLCViewItem* sound = GetFirstChildItem(nullptr); sound; sound = GetNextSiblingItem(sound)) {
    auto* soundRow = dynamic_cast<CYVCameraItem*>(sound);
    CFileInfo* soundRecord = soundRow ? soundRow->GetFileInfo(TRUE) : nullptr;
    const char* key = soundRecord && soundRecord->GetMediaClass() == MediaClassAudio ? CameraListTextTail(sound->text) : nullptr;
    if (!key) continue;
    for (CRV_RVTLCViewItem* photo = GetFirstChildItem(nullptr); photo; photo = GetNextSiblingItem(photo)) {
      auto* photoRow = dynamic_cast<CYVCameraItem*>(photo);
      CFileInfo* photoRecord = photoRow ? photoRow->GetFileInfo(TRUE) : nullptr;
      const char* photoKey = CameraListTextTail(photo->text);
      if (!photoRecord || photoRecord->GetMediaClass() != MediaClassPicture || !photoKey ||
          std::strcmp(photoKey, key) != 0)
        continue;
      photoRow->SetCompanion(soundRecord);
      // The row is only noted here and deleted after the loops, because the outer loop still needs
      // it to find its next sibling.
      attached.push_back(sound);
      break;
    }
  }
  for (CRV_RVTLCViewItem* sound : attached) DeleteItem(sound);
}

// Counts the files first so that the second walk can report a percentage. It returns TRUE for a
// camera without files as well; FALSE means only that no camera is connected.
BOOL CCameraListBox::FillFromAcquisitionModule() {
  if (GetDeviceKind() != CameraKindAcquisition || !m_camera) return FALSE;
  CWaitCursor wait;
  DeleteAllItems();
  size_t total = 0, entered = 0;
  WalkCamera(false, 0, &total, 0, &entered);
  if (m_progress && total > kCameraFilesShown) m_progress->Open();
  size_t seen = 0;
  // The counting walk used up part of the folder limit, so the counter starts again; otherwise the
  // second walk would enter fewer folders than were counted.
  entered = 0;
  WalkCamera(true, total, &seen, 0, &entered);
  // Has to wait until all rows are in, since a photo may be listed after its sound.
  AttachSoundsToPictures();
  if (CRV_RVTLCViewItem* first = GetFirstChildItem(nullptr)) {
    SetCaret(first);
    EnsureItemVisible(first);
  }
  TellDirectoryChanged();
  return TRUE;
}

// The records are filled from the device's own listing, as the paths cannot be read as local
// files. FALSE means only that no device is open; an empty device still gives TRUE.
BOOL CCameraListBox::FillFromPortableDevice() {
  DeleteAllItems();
  if (!m_portable) return FALSE;
  if (m_progress) m_progress->Open();
  std::vector<CardFile> files;
  bool truncated = false;
  size_t seen = 0;
  // The callback returns false to stop the listing. The progress box is asked only at every
  // kCardFilesPerStep-th file, and gets -1 in place of a percentage because the total is not known
  // yet.
  m_portable->ListFiles(files, kCardMaxDepth, kCardMaxFiles, truncated, [&](const std::string& path) {
    return !m_progress || ++seen % kCardFilesPerStep != 0 || m_progress->Step(path, -1);
  });
  for (const CardFile& file : files) {
    auto* record = new CFileInfo();
    record->AddRef();
    record->SetPath(file.path.c_str());
    record->SetDisplayName(file.name.c_str());
    // The type comes from the name's extension alone, and the check of the media class below works
    // on this record.
    record->SetType(GetFileTypeOfExtension(file.name.c_str()));
    record->SetFileSize(file.size);
    record->SetLastWriteTime(file.lastWrite);
    // The path names no file on this machine: never read again.
    record->MarkUpToDate(TRUE);
    const UINT media = record->GetMediaClass();
    if (media != MediaClassPicture && media != MediaClassVideo && media != MediaClassAudio) {
      record->Release();
      continue;
    }
    auto* row = new CYVHandyThumbItem(record);
    row->AddRef();
    std::string local;
    std::vector<uint8_t> preview;
    // A local file is preferred as the thumbnail's source. The preview bytes serve when there is
    // none, and if they cannot be decoded the row is given a null bitmap.
    if (m_portable->GetPicture(file.path, local, preview) && !local.empty()) {
      CFileInfo* localRecord = CameraListRecord(local);
      row->SetThumbnailFromFile(localRecord);
      if (localRecord) localRecord->Release();
    } else if (!preview.empty()) {
      const std::vector<BYTE> bitmap = CameraListPreviewBitmap(preview);
      row->SetThumbnailFromBitmap(bitmap.empty() ? nullptr : bitmap.data(), bitmap.size());
    }
    record->Release();
    if (!CRV_RVTLCBaseListbox::InsertItemBefore(row, nullptr, nullptr)) row->Release();
  }
  TellDirectoryChanged();
  return TRUE;
}

// Only media and cameras react to opening; for a portable device, or with none, nothing happens.
void CCameraListBox::OpenItem(CRV_RVTLCViewItem* item) {
  switch (GetDeviceKind()) {
    case CameraKindStorage:
      CExplorerListBox::OpenItem(item);
      return;
    case CameraKindAcquisition:
      if (auto* row = dynamic_cast<CYVCameraItem*>(item); row && row->IsFolder()) {
        row->EnterDeviceFolder();
        FillFromAcquisitionModule();
      }
      return;
    default:
      return;
  }
}

int CCameraListBox::OnDragOver(CRV_RVTLCDropContainer*) { return kNoDropCursor; }

// Works for cameras and portable devices; for a storage medium it returns 0 without asking. The
// result counts the files that are really gone, and the others keep their rows.
int CCameraListBox::DeleteSelectedFromDevice() {
  const int kind = GetDeviceKind();
  if (kind != CameraKindAcquisition && kind != CameraKindPortable) return 0;
  if (!GetFirstSelectedItem()) return 0;
  if (ShowRoutedMessageBox(ProgramText(kDeleteQuestionText, "Do you really want to delete the selected files?"),
                           MB_YESNO) != IDYES)
    return 0;
  std::vector<CRV_RVTLCViewItem*> removed;
  for (CRV_RVTLCViewItem* item = GetFirstSelectedItem(); item; item = GetNextSelectedItem(item)) {
    auto* row = dynamic_cast<CYVFileItem*>(item);
    CFileInfo* record = row ? row->GetFileInfo(TRUE) : nullptr;
    if (!record) continue;
    const bool gone = kind == CameraKindAcquisition
                          ? m_acquisition && m_acquisition->DeleteItem(record->GetPath())
                          : m_portable && m_portable->Delete(record->GetPath());
    // The row is only noted, as the loop steps on from it to the next selected one; deleting it
    // here would break that step.
    if (gone) removed.push_back(item);
  }
  for (CRV_RVTLCViewItem* item : removed) DeleteItem(item);
  Invalidate();
  return static_cast<int>(removed.size());
}

// Gives the path of a local copy, or an empty string when a folder, something other than a picture
// or nothing is selected, or when fetching fails. m_fetches keeps track of the copies so that they
// can be reused and, in the destructor, deleted.
std::string CCameraListBox::FetchSelectedPicture() {
  auto* row = dynamic_cast<CYVCameraItem*>(GetSelectedItem());
  CFileInfo* record = row ? row->GetFileInfo(TRUE) : nullptr;
  if (!record || row->IsFolder() || record->GetMediaClass() != MediaClassPicture) return {};
  auto* local = new CFileInfo();
  local->AddRef();
  std::string path;
  if (row->FetchToFileReusing(local, &m_fetches)) path = local->GetPath();
  local->Release();
  return path;
}

namespace {

// A record's time as a file time; zero when the record has none.
FILETIME CameraListTime(const FILETIME* time) { return time ? *time : FILETIME{}; }

// A file time of zero stands for a time that was not given.
bool CameraListTimeSet(const FILETIME& time) { return time.dwHighDateTime != 0 || time.dwLowDateTime != 0; }

// What the import takes of a record: a camera's record carries the photo's
// time as its content date (local), a card's and a phone's their file times.
CardFile CameraListFileOf(CFileInfo& record, int kind) {
  CardFile file;
  file.path = record.GetPath();
  file.name = record.GetDisplayName();
  file.size = record.GetFileSize();
  file.lastWrite = CameraListTime(record.GetLastWriteTime());
  file.created = CameraListTime(record.GetCreationTime());
  // A camera's content date is local time while a file time is UTC, hence the second conversion:
  // 12:00 in a zone two hours ahead of UTC is stored as 10:00. If there is no date or the first
  // conversion fails, the time stays zero.
  if (kind == CameraKindAcquisition && !CameraListTimeSet(file.lastWrite))
    if (const SYSTEMTIME* taken = record.GetDate()) {
      FILETIME local{};
      if (SystemTimeToFileTime(taken, &local)) LocalFileTimeToFileTime(&local, &file.lastWrite);
    }
  // Comes after the step above, so a camera photo that has only a content date gets it as its
  // creation time too.
  if (!CameraListTimeSet(file.created)) file.created = file.lastWrite;
  file.mediaClass = record.GetMediaClass();
  file.onCamera = kind == CameraKindAcquisition;
  file.onPortable = kind == CameraKindPortable;
  return file;
}

// The file item of a row that holds a file with its record; null for group
// headers, folders and the parent entry.
CYVFileItem* CameraListFileItem(CRV_RVTLCViewItem* row) {
  auto* item = dynamic_cast<CYVCGroupItem*>(row) ? nullptr : dynamic_cast<CYVFileItem*>(row);
  return item && !item->IsFolder() && !item->IsParentDirEntry() && item->GetFileInfo(TRUE) ? item : nullptr;
}

}  // namespace

// Each returned row has passed CameraListFileItem, so it is a file item with a record. SelectFile
// relies on this and uses both without testing for null.
std::vector<CRV_RVTLCViewItem*> CCameraListBox::GetFileRows() {
  std::vector<CRV_RVTLCViewItem*> rows;
  for (CRV_RVTLCViewItem* row : CGroupedSortBase::ListedRows(*this))
    if (CameraListFileItem(row)) rows.push_back(row);
  return rows;
}

// Returns false and leaves the output alone for rows that hold no file. A sound attached by
// AttachSoundsToPictures travels inside its photo's value, so selecting the photo is enough to
// take both.
bool CCameraListBox::FileOfRow(CRV_RVTLCViewItem* row, CardFile& file) {
  CYVFileItem* item = CameraListFileItem(row);
  CFileInfo* record = item ? item->GetFileInfo(TRUE) : nullptr;
  if (!record) return false;
  const int kind = GetDeviceKind();
  file = CameraListFileOf(*record, kind);
  // A camera's sound goes with its photo; a card's files are rows of
  // their own.
  if (CFileInfo* sound = kind == CameraKindAcquisition ? item->GetCompanionRecord() : nullptr)
    file.sound = std::make_shared<const CardFile>(CameraListFileOf(*sound, kind));
  return true;
}

std::vector<CardFile> CCameraListBox::GetSelectedFiles() {
  std::vector<CardFile> files;
  CRV_RVTLCView* view = GetView();
  if (!view) return files;
  for (CRV_RVTLCViewItem* row : GetFileRows()) {
    CardFile file;
    if (view->IsItemSelected(row) && FileOfRow(row, file)) files.push_back(std::move(file));
  }
  return files;
}

// Clears the whole selection first and then picks file rows only, so group headers and folders do
// not become selected.
void CCameraListBox::SelectEveryFile(bool select) {
  SelectAll(false);
  if (!select) return;
  for (CRV_RVTLCViewItem* row : GetFileRows()) SetItemSelected(row, true, true);
}

// The path must match exactly, including case. Only the first such row changes, and without a
// match nothing does.
void CCameraListBox::SelectFile(const std::string& path, bool select) {
  for (CRV_RVTLCViewItem* row : GetFileRows()) {
    CFileInfo* record = dynamic_cast<CYVFileItem*>(row)->GetFileInfo(TRUE);
    if (path == record->GetPath()) {
      SetItemSelected(row, select, true);
      return;
    }
  }
}

// Replaces the selection by the files not yet known for the destination and returns their number.
// With four files of which 0 and 2 are known, rows 1 and 3 are selected and the result is 2.
int CCameraListBox::SelectNewOnly(const std::string& destination) {
  const std::vector<CRV_RVTLCViewItem*> rows = GetFileRows();
  // files[i] must describe rows[i], because NewFilesOnly answers with indexes that are then used
  // on the rows.
  std::vector<CardFile> files(rows.size());
  for (size_t i = 0; i < rows.size(); ++i) FileOfRow(rows[i], files[i]);
  SelectAll(false);
  const std::vector<size_t> fresh = NewFilesOnly(files, NewOnlyKnownKeys(destination, true));
  for (size_t index : fresh) SetItemSelected(rows[index], true, true);
  return static_cast<int>(fresh.size());
}

// Copies the selected files, or moves them, and returns how many were copied. Nothing selected or
// an empty folder gives 0 without a job being started.
int CCameraListBox::ImportToFolder(const std::string& folder, bool move) {
  std::vector<CardFile> files = GetSelectedFiles();
  if (files.empty() || folder.empty()) return 0;
  ImportJobOptions options;
  options.destination = folder;
  if (options.destination.back() != '\\') options.destination += '\\';
  options.move = move;
  // The module is passed only for a camera; m_portable is null for the other kinds, so the job
  // gets at most one device connection.
  options.camera = GetDeviceKind() == CameraKindAcquisition ? m_acquisition : nullptr;
  options.portable = m_portable.get();
  if (CTemporaryImportBackup::IsEnabled()) options.backupFolder = CTemporaryImportBackup::GetFolder();
  // Declared before the job, which is given its address, so that it outlives the job.
  CDatabaseImportFinisher finisher;
  CImportCopyJob job(std::move(files), options, &finisher);
  job.Run();
  const int copied = job.CopiedCount();
  // The rows follow what a move took off the device.
  if (move && copied > 0)
    for (const ImportFileResult& result : job.Results())
      if (result.sourceDeleted)
        if (CRV_RVTLCViewItem* row = FindItemByPath(result.source.c_str(), nullptr)) DeleteItem(row);
  return copied;
}

bool CCameraListBox::ShowPreview() {
  CTessoMain* main = CTessoMain::GetInstance();
  if (!main) return false;
  // The picture is fetched before a running slideshow is stopped, so a failed fetch leaves the
  // slideshow alone.
  const std::string local = FetchSelectedPicture();
  if (local.empty()) return false;
  if (main->IsSlideshowRunning())
    if (IControllerSlideshowPlayer* player = main->GetSlideshowPlayer()) player->Stop();
  return main->ShowPicture(local.c_str(), 0, nullptr) != 0;
}

// The base class adds its entries first and the unwanted ones are then taken out. The separators
// come last, since the removals can leave two side by side.
void CCameraListBox::UpdateSortMenu(CRV_Menu* menu) {
  if (!menu) return;
  CExplorerListBox::UpdateSortMenu(menu);
  for (UINT command : {kSortPathCommand, kSortRatingCommand, kSortManualCommand})
    menu->DeleteMenu(command, MF_BYCOMMAND);
  menu->RemoveRedundantSeparators();
}

// A storage medium gets no columns here because GetHeaderMenu hands it to the base class; for no
// device the empty result means no menu.
std::vector<int> CCameraListBox::MenuColumnsOfKind(int kind) {
  constexpr int kSize = 10, kCreated = 5, kType = 12, kDimensions = 21;
  if (kind == CameraKindAcquisition) return {kSize, kCreated, kType, kDimensions};
  // A phone tells no picture's dimensions.
  if (kind == CameraKindPortable) return {kSize, kCreated, kType};
  return {};
}

// Returns a newly made menu, or null when there is no device. Each command identifier is the
// column number itself, and columns without a name are left out.
CRV_Menu* CCameraListBox::GetHeaderMenu() {
  const int kind = GetDeviceKind();
  if (kind == CameraKindStorage) return CExplorerListBox::GetHeaderMenu();
  const std::vector<int> columns = MenuColumnsOfKind(kind);
  if (columns.empty()) return nullptr;
  auto* menu = new CRV_Menu;
  menu->CreatePopupMenu();
  for (int column : columns) {
    CString text;
    if (GetColumnName(text, column) && !text.IsEmpty()) menu->AppendMenu(MF_STRING, static_cast<UINT>(column), text);
  }
  ApplySkinToMenu("MAINMENU", *menu);
  return menu;
}

namespace {

// A device kind's columns while neither the user nor the skin keeps a
// layout: what its files tell.
struct CameraListLayout {
  const char* data;
  const char* widths;
};
// The two lists run in parallel: column 0 is 1 wide, column 1 is 150, column 10 is 70, column 5 is
// 110 and column 12 is 50. An added column needs an entry in both.
constexpr CameraListLayout kStorageDefaultLayout{"0,1,10,5,12", "1,150,70,110,50"};
constexpr CameraListLayout kDeviceDefaultLayout{"0,1,10,5,12,21", "1,150,70,110,50,80"};

// Builds the quoted titles in the order of the column list. Column 0 gets an empty title, so
// "0,1,10" becomes an empty pair of quotes followed by the quoted names of columns 1 and 10.
std::string CameraListTitles(const char* data) {
  std::string names = "\"";
  bool first = true;
  for (const char* at = data; *at;) {
    const int column = std::atoi(at);
    CString title;
    if (column != 0) GetColumnName(title, column);
    if (!first) names += "\",\"";
    names += title.GetString();
    first = false;
    while (*at && *at != ',') ++at;
    // Steps over a comma only if there is one, so the last number leaves the position on the
    // terminating zero and the loop ends.
    if (*at == ',') ++at;
  }
  return names + "\"";
}

}  // namespace

// Saves under m_layoutSection, the section of the layout now shown. Before the first device there
// is none, and nothing is written.
void CCameraListBox::SaveColumnLayout() {
  CRV_RVTLCView* view = GetView();
  CRVIniFile user;
  if (m_layoutSection.empty() || !view) return;
  // A view without its header (the thumbnails) keeps the layout it showed
  // last.
  view->CaptureColumnLayout();
  if (view->ColumnData().empty() || !OpenUserSettings(user)) return;
  if (WriteColumnLayout(user, m_layoutSection.c_str())) user.Flush();
}

// Cameras and portable devices share one section, so changing between them keeps the columns as
// they are. The built-in layout is used only when none can be loaded.
void CCameraListBox::FollowLayoutSection() {
  const int kind = GetDeviceKind();
  const std::string section = kind == CameraKindStorage ? kStorageLayout : kDeviceLayout;
  CRV_RVTLCView* view = GetView();
  if (section == m_layoutSection || !view) return;
  // The old layout must be saved before m_layoutSection changes, or it would be written under the
  // new kind's name.
  SaveColumnLayout();
  m_layoutSection = section;
  if (LoadColumnLayout(section.c_str(), section.c_str())) return;
  const CameraListLayout& layout = kind == CameraKindStorage ? kStorageDefaultLayout : kDeviceDefaultLayout;
  view->SetColumnLayout(layout.data, layout.widths, CameraListTitles(layout.data).c_str());
}

// Saves before the base class handles the destruction, while the view can still be asked for its
// columns.
void CCameraListBox::OnDestroy() {
  SaveColumnLayout();
  CExplorerListBox::OnDestroy();
}

LRESULT CCameraListBox::WindowProc(UINT message, WPARAM wParam, LPARAM lParam) {
  if (message == kDeviceEventMessage) return OnDeviceEvent(wParam, lParam);
  if (message == kDriveEventMessage) return OnDriveEvent(wParam, lParam);
  return CExplorerListBox::WindowProc(message, wParam, lParam);
}

// The notify window is asked first, and a nonzero answer ends the matter. Otherwise the list acts
// only if the identifier belongs to the camera it shows: it tells the user, empties itself and
// informs the notify window. Code 0 is only passed on.
LRESULT CCameraListBox::OnDeviceEvent(WPARAM code, LPARAM value) {
  CWnd* notify = GetNotifyWnd();
  if (code != 0 && code != 1 && code != 2) return 0;
  if (notify && notify->GetSafeHwnd() && notify->SendMessage(kDeviceEventMessage, code, value) != 0) return 0;
  if (code == 0 || GetDeviceKind() != CameraKindAcquisition || !value) return 0;
  const auto* camera = static_cast<const CCameraInfoWia*>(m_device.get());
  // Only the first 100 characters are compared, so identifiers that agree that far count as the
  // same camera.
  if (std::strncmp(reinterpret_cast<const char*>(value), camera->deviceId.GetString(), 100) != 0) return 0;
  ShowRoutedMessageBox(ProgramText(kDisturbedText,
                                   "The connection with the device was disturbed. (camera or storage media)"),
                       MB_OK | MB_ICONINFORMATION);
  // The camera pointer above points into m_device, which this call clears, so it must not be used
  // afterwards.
  SetDevice(FALSE, nullptr);
  // Posted rather than sent, so the notify window deals with the command after this handler has
  // returned.
  if (notify && notify->GetSafeHwnd()) notify->PostMessage(WM_COMMAND, kDeviceGoneCommand, 0);
  return 0;
}

// Drive 4 stands for 'A' + 4, which is E, so its removal empties a list showing "e:\DCIM". The
// notify window is told in either case, and after the clearing, so it finds the list already
// without the lost device.
LRESULT CCameraListBox::OnDriveEvent(WPARAM drive, LPARAM arrived) {
  LRESULT cleared = 0;
  if (!arrived && GetDeviceKind() == CameraKindStorage && drive < 26) {
    const auto* storage = static_cast<const CCameraInfoStorage*>(m_device.get());
    const std::string root = storage->folder.GetString();
    // The cast keeps a character above 127 from reaching toupper as a negative number, for which
    // its behaviour is undefined.
    if (!root.empty() && std::toupper(static_cast<unsigned char>(root[0])) == 'A' + static_cast<int>(drive)) {
      SetDevice(TRUE, nullptr);
      cleared = 1;
    }
  }
  CWnd* notify = GetNotifyWnd();
  const LRESULT answer = notify && notify->GetSafeHwnd() ? notify->SendMessage(kDriveEventMessage, drive, arrived) : 0;
  // Nonzero if the list was emptied here or the notify window gave a nonzero answer.
  return cleared | answer;
}

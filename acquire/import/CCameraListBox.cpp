#include "acquire/import/CCameraListBox.h"

#include <cstring>

#include "acquire/devices/CAcquisitionDevice.h"
#include "acquire/devices/IPortableSources.h"
#include "acquire/import/CardFiles.h"
#include "app/route/IMessageBoxRoute.h"
#include "browser/items/CYVHandyThumbItem.h"
#include "browser/work/CYVListboxAsyncWork.h"
#include "files/manager/CTavikQZ.h"
#include "files/manager/ManagerServices.h"
#include "files/model/CFileInfo.h"
#include "files/model/MediaTypes.h"
#include "foundation/text/ProgramText.h"
#include "platform/base/DibTypes.h"
#include "platform/files/FileApi.h"
#include "platform/imaging/ImageCodecs.h"
#include "platform/mfc/CWaitCursor.h"
#include "plugins/RVWIA/IRVWIA.h"
#include "ui/lists/CTempBlockRedraw.h"

namespace {

// A file's record as the file-system manager reads it; null when it
// cannot be read.
CFileInfo* CameraListRecord(const std::string& path) {
  CTavikQZ* manager = GetTavikQZ();
  if (!manager) return nullptr;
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
  const bool decoded = lumira::imaging::DecodeJpegMemory(
      preview.data(), preview.size(), [&](int width, int height, int stride) -> uint8_t* {
        const BITMAPINFOHEADER header = DibHeader(width, height, 24);
        packed.assign(sizeof header + static_cast<size_t>(stride) * static_cast<size_t>(height), 0);
        std::memcpy(packed.data(), &header, sizeof header);
        return packed.data() + sizeof header;
      });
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

CCameraListBox::~CCameraListBox() {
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
  CString failure;
  if (OpenDevice(&failure)) return 1;
  if (!quiet && !failure.IsEmpty()) ShowRoutedMessageBox(failure, MB_OK);
  m_device.reset();
  // Back to the device before without a second message, else to none.
  if (!previous || !SetDevice(TRUE, previous)) SetDevice(TRUE, nullptr);
  return 0;
}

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

BOOL CCameraListBox::ChangeDirectory(CTessoPath path, int flags, CRV_RVTLCViewItem* node, const char* filter) {
  if (GetDeviceKind() != CameraKindStorage) return CExplorerListBox::ChangeDirectory(path, flags, node, filter);
  const std::string folder = path.GetFullPathString().GetString();
  const CardListing listing = ListCardFiles(CardListingFolder(folder), kCardMaxFiles, m_progress);
  if (!listing.reached) return FALSE;
  {
    CTempBlockRedraw holdPainting(GetSafeHwnd());
    DeleteAllItems();
    for (const CardFile& file : listing.files) {
      CFileInfo* record = CameraListRecord(file.path);
      if (!record) continue;
      const DWORD type = record->GetType();
      if (type != FileTypeFolder && type != FileTypeNone && type != 1) AddFileInfo(record, nullptr, FALSE);
      record->Release();
    }
    SetCurrentPath(folder.c_str());
    SortItems(nullptr);
  }
  TellDirectoryChanged();
  return TRUE;
}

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

bool CCameraListBox::WalkCamera(bool add, size_t total, size_t* seen) {
  std::vector<IAcquisitionDeviceItem*> folders;
  bool going = true;
  for (IAcquisitionDeviceItem* found = m_camera->GetFirstItem(); found; found = m_camera->GetNextItem()) {
    if (!going || found->GetName().IsEmpty() || found->GetFullItemName().IsEmpty()) {
      found->Release();
      continue;
    }
    if (found->GetKind() == IAcquisitionDeviceItem::kFolderKind) {
      folders.push_back(found);
      continue;
    }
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
    auto* row = new CYVCameraItem(found, m_camera.get());
    row->AddRef();
    CFileInfo* record = row->GetFileInfo(TRUE);
    if (!record || record->GetType() == FileTypeNone || !CRV_RVTLCBaseListbox::InsertItemBefore(row, nullptr, nullptr))
      row->Release();
    if (m_progress && total > kCameraFilesShown &&
        !m_progress->Step(name, static_cast<int>(std::min<size_t>(100, *seen * 100 / total))))
      going = false;
  }
  // The folders are visited after the items, the last found first.
  while (!folders.empty()) {
    IAcquisitionDeviceItem* folder = folders.back();
    folders.pop_back();
    if (going) {
      m_camera->SetCurrentItem(folder);
      going = WalkCamera(add, total, seen);
      m_camera->SetCurrentItem(nullptr);
    }
    folder->Release();
  }
  return going;
}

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
      attached.push_back(sound);
      break;
    }
  }
  for (CRV_RVTLCViewItem* sound : attached) DeleteItem(sound);
}

BOOL CCameraListBox::FillFromAcquisitionModule() {
  if (GetDeviceKind() != CameraKindAcquisition || !m_camera) return FALSE;
  CWaitCursor wait;
  DeleteAllItems();
  size_t total = 0;
  WalkCamera(false, 0, &total);
  if (m_progress && total > kCameraFilesShown) m_progress->Open();
  size_t seen = 0;
  WalkCamera(true, total, &seen);
  AttachSoundsToPictures();
  if (CRV_RVTLCViewItem* first = GetFirstChildItem(nullptr)) {
    SetCaret(first);
    EnsureItemVisible(first);
  }
  TellDirectoryChanged();
  return TRUE;
}

BOOL CCameraListBox::FillFromPortableDevice() {
  DeleteAllItems();
  if (!m_portable) return FALSE;
  if (m_progress) m_progress->Open();
  std::vector<CardFile> files;
  bool truncated = false;
  size_t seen = 0;
  m_portable->ListFiles(files, kCardMaxDepth, kCardMaxFiles, truncated, [&](const std::string& path) {
    return !m_progress || ++seen % kCardFilesPerStep != 0 || m_progress->Step(path, -1);
  });
  for (const CardFile& file : files) {
    auto* record = new CFileInfo();
    record->AddRef();
    record->SetPath(file.path.c_str());
    record->SetDisplayName(file.name.c_str());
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
    if (gone) removed.push_back(item);
  }
  for (CRV_RVTLCViewItem* item : removed) DeleteItem(item);
  Invalidate();
  return static_cast<int>(removed.size());
}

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

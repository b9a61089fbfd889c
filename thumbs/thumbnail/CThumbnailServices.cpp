#include "thumbs/thumbnail/CThumbnailServices.h"

#include <atomic>
#include <mutex>
#include <string>

#include "browser/items/IPhotoIdentification.h"
#include "files/drives/CDriveManager.h"
#include "files/drives/CLockedDrivePtr.h"
#include "files/drives/CManagedDrive.h"
#include "files/manager/CTavikQZ.h"
#include "foundation/paths/RvPath.h"
#include "files/model/CFileInfo.h"
#include "files/model/MediaTypes.h"
#include "foundation/threads/CAsyncWorking.h"
#include "foundation/threads/CAsyncWorkingPool.h"
#include "gfx/dib/CRV_AlphaDIB.h"
#include "platform/gdi/GdiTypes.h"
#include "thumbs/rvc3/CRVC3Directory.h"
#include "thumbs/thumbnail/CExplorerFolderCache.h"
#include "thumbs/thumbnail/CGlobalRVC2Cache.h"
#include "thumbs/thumbnail/CExplorerThumbnailFit.h"
#include "thumbs/thumbnail/CThumbnail.h"

namespace {

constexpr int kSymbolSize = 32;
constexpr COLORREF kMaskColour = RGB(0xFF, 0x00, 0xFF);

// A scan's thumbnail: the engine's display slot counts it. Made on the
// thumbnail pool, it holds its picture from the moment the job is done.
class CScanThumbnail final : public IScanThumbnail {
 public:
  void AddRef() override { ++m_references; }
  void Release() override {
    if (--m_references == 0) delete this;
  }
  void Keep(CThumbnail* picture) {
    picture->AddRef();
    std::lock_guard<std::mutex> hold(m_lock);
    if (m_picture) m_picture->Release();
    m_picture = picture;
  }

 private:
  ~CScanThumbnail() override {
    if (m_picture) m_picture->Release();
  }

  std::atomic<LONG> m_references{0};
  std::mutex m_lock;
  CThumbnail* m_picture = nullptr;
};

// The picture a scan shows, written back to the caches the lists read;
// null when none could be made.
CThumbnail* MakeScanPicture(CFileInfo* record, int edge) {
  auto* thumbnail = new CThumbnail;
  thumbnail->AddRef();
  const SIZE size{edge, edge};
  if (thumbnail->Create(record, &size, TRUE, CThumbnail::kNormal, nullptr, nullptr)) return thumbnail;
  thumbnail->Release();
  return nullptr;
}

// Scan thumbnails posted to the pool and not yet ended. Kept to the pool's
// threads, so that a scan never holds more decode buffers than there are
// workers nor fills the queue the lists post to; beyond that the scan's
// own thread makes the picture, which also keeps a scan going while the
// pool is held.
std::atomic<int> g_scanJobsOut{0};
// Below every list's work: what a user looks at goes first.
constexpr DWORD kScanJobPriority = 0;

class CScanThumbnailJob final : public CAsyncWorking {
 public:
  // Works on a copy of the record: the scan's own moves on to the next file.
  CScanThumbnailJob(const CFileInfo& record, int edge, CScanThumbnail* result)
      : m_record(new CFileInfo(record)), m_edge(edge), m_result(result) {
    m_record->AddRef();
    m_result->AddRef();
  }
  void Execute(LONG value) override {
    if (CThumbnail* picture = MakeScanPicture(m_record, m_edge)) {
      m_result->Keep(picture);
      picture->Release();
    }
    // Before the job stops being pending: whoever waits for the pool to be
    // idle finds the scan's share free again.
    m_ran = true;
    --g_scanJobsOut;
    CAsyncWorking::Execute(value);
  }

 private:
  ~CScanThumbnailJob() override {
    // A job the pool dropped unrun.
    if (!m_ran) --g_scanJobsOut;
    m_record->Release();
    m_result->Release();
  }

  CFileInfo* m_record;
  const int m_edge;
  CScanThumbnail* m_result;
  bool m_ran = false;
};

}  // namespace

bool CCategorySymbolMaker::MakeSymbol(const char* path, CRV_AlphaDIB& symbol) {
  CTavikQZ* manager = GetTavikQZ();
  if (!path || !manager) return false;
  auto* record = new CFileInfo;
  record->AddRef();
  bool made = false;
  if (manager->GetFileInfo(path, record, FALSE, nullptr, FALSE, FALSE) &&
      record->GetMediaClass() == MediaClassPicture) {
    auto* thumbnail = new CThumbnail;
    thumbnail->AddRef();
    const SIZE size{kSymbolSize, kSymbolSize};
    if (thumbnail->Create(record, &size, TRUE, CThumbnail::kNormal, nullptr, &kMaskColour) &&
        thumbnail->GetWidth() == kSymbolSize && thumbnail->GetHeight() == kSymbolSize) {
      made = symbol.CopyFromBits(reinterpret_cast<const BITMAPINFO*>(thumbnail->GetHeader()), thumbnail->GetBits());
    }
    thumbnail->Release();
  }
  record->Release();
  return made;
}

IScanThumbnail* CScanPictureHandler::CreateThumbnail(CFileInfo* record, int edge) {
  if (!record || edge <= 0) return nullptr;
  if (++g_scanJobsOut <= GetAsyncPoolThreadCount()) {
    auto* result = new CScanThumbnail;
    result->AddRef();
    auto* job = new CScanThumbnailJob(*record, edge, result);
    const BOOL posted = job->Post(0, kScanJobPriority, 1);
    job->Release();
    if (posted) return result;
    result->Release();
  } else {
    --g_scanJobsOut;
  }
  CThumbnail* picture = MakeScanPicture(record, edge);
  if (!picture) return nullptr;
  auto* result = new CScanThumbnail;
  result->AddRef();
  result->Keep(picture);
  picture->Release();
  return result;
}

void CScanPictureHandler::ExaminePicture(const char* path) {
  if (IPhotoIdentification* identification = GetPhotoIdentification()) identification->ExaminePicture(path);
}

void CScanPictureHandler::CheckFolderCache(const char* folder) {
  if (!folder || !*folder) return;
  UINT driveType = 0;
  DWORD serial = 0;
  if (CDriveManager* drives = GetDriveManager()) {
    CLockedDrivePtr<CManagedDrive> drive;
    drives->GetDriveOfPath(folder, drive);
    if (drive) {
      driveType = drive->GetDriveType();
      serial = drive->GetVolumeSerial();
    }
  }
  // The cache's folder is the path's folder part: a walk names its folder
  // without the closing backslash.
  std::string path = folder;
  if (path.back() != '\\') path += '\\';
  CTempSuppressThumbCache hold;
  CRVC3Directory directory(RvOSAL::RvPath(path.c_str()), 0, driveType, serial);
  directory.RemoveMissingEntries();
}

void RegisterThumbnailServices() {
  static CCategorySymbolMaker symbols;
  static CScanPictureHandler pictures;
  static CExplorerFolderCache explorerFolders;
  static CExplorerThumbnailFit explorerFit;
  SetCategorySymbolMaker(&symbols);
  SetExplorerFolderCache(&explorerFolders);
  SetExplorerThumbnailFit(&explorerFit);
  SetScanPictureHandler(&pictures);
}

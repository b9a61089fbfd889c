#include "imaging/bitmap/CZTThreadedBitmap.h"

#include <string>
#include <utility>

#include "files/drives/CLockedDrivePtr.h"
#include "files/drives/CManagedDrive.h"
#include "files/manager/CTavikQZ.h"
#include "foundation/paths/RvPath.h"
#include "imaging/bitmap/CThreadManager.h"
#include "imaging/bitmap/CZTBitmap.h"
#include "imaging/bitmap/CZTBitmapAllocFunc.h"
#include "imaging/bitmap/CZTBitmapAllocator.h"
#include "imaging/bitmap/IWorkingImageServices.h"
#include "platform/files/FileApi.h"
#include "platform/kernel/Kernel.h"
#include "platform/kernel/Time.h"
#include "platform/mfc/CWinThread.h"
#include "platform/mfc/CWnd.h"
#include "platform/user/User.h"
#include "thumbs/rvc3/CRVC3ObjectPhotoPreview.h"
#include "thumbs/thumbnail/CThumbnail.h"
#include "thumbs/thumbnail/IPackedBitmapAbstraction.h"

namespace {

constexpr DWORD kJobPollMs = 20;

std::mutex g_sourceLock;
CZTThreadedBitmap::PreviewSource g_source;

IPackedBitmapAbstraction* CachedPreview(const char* path) {
  UINT driveType = 0;
  DWORD serial = 0;
  if (CTavikQZ* files = GetTavikQZ())
    if (CManagedDrive* found = files->GetDriveInfoForPath(path)) {
      // A thumbnail worker may re-read the drive meanwhile, under its lock.
      const CLockedDrivePtr<CManagedDrive> drive(found);
      driveType = drive->GetDriveType();
      serial = drive->GetVolumeSerial();
    }
  auto* func = new CZTBitmapAllocFunc;
  func->AddRef();
  auto* allocator = new CZTBitmapAllocator(func);
  allocator->AddRef();
  func->Release();
  IBitmapAbstraction* bitmap = nullptr;
  CRVC3ObjectPhotoPreview preview(RvOSAL::RvPath(path), driveType, serial);
  IPackedBitmapAbstraction* packed = nullptr;
  // A preview older than the photo shows what the photo no longer is; the
  // viewer then loads the photo and has the preview made again.
  FILETIME stored{};
  WIN32_FILE_ATTRIBUTE_DATA data{};
  const bool fresh = preview.GetTime(stored) == 1 && GetFileAttributesEx(path, GetFileExInfoStandard, &data) &&
                     CompareFileTime(&data.ftLastWriteTime, &stored) <= 0;
  if (fresh && preview.Get(&bitmap, allocator) == 1 && bitmap) {
    packed = dynamic_cast<IPackedBitmapAbstraction*>(bitmap);
    if (!packed || !packed->GetHeader()) {
      bitmap->Release();
      packed = nullptr;
    }
  } else if (bitmap) {
    bitmap->Release();
  }
  allocator->Release();
  return packed;
}

// The record of a picture shown by its preview: the preview's size.
void DescribePreview(const IPackedBitmapAbstraction& preview, CBitmapInfo& record) {
  SIZE size{0, 0};
  preview.GetSize(&size);
  record.view.pictureWidth = record.view.outputWidth = size.cx;
  record.view.pictureHeight = record.view.outputHeight = size.cy;
  record.picturePresent = 1;
}

// The job of one full load; it keeps its target alive until it is done.
class CZTThreadedLoadInitialImage : public IZTThreadAction {
 public:
  explicit CZTThreadedLoadInitialImage(CZTThreadedBitmap* target) : m_target(target) {
    m_target->AddRef();
    m_target->OnJobMade();
  }
  ~CZTThreadedLoadInitialImage() override {
    m_target->OnJobGone();
    m_target->Release();
  }
  void Run() override { m_target->RunFullLoad(); }
  const void* GetKey() override { return m_target; }
  void Cancel(int) override {}
  int IsValid() override { return m_target->IsLoadAllowed(); }

 private:
  CZTThreadedBitmap* m_target;
};

// Makes the cached preview of a photo a viewer opened without one, on the
// job thread, so that the next opening shows it at once.
class CZTMakePreview : public IZTThreadAction {
 public:
  explicit CZTMakePreview(std::string path) : m_path(std::move(path)) {}
  void Run() override { CThumbnail::MakePhotoPreview(m_path.c_str()); }
  const void* GetKey() override { return this; }
  void Cancel(int) override {}

 private:
  std::string m_path;
};

void QueuePreview(const char* path) {
  auto* job = new CZTMakePreview(path);
  job->AddRef();
  GetThreadManager()->Submit(job);
  job->Release();
}

}  // namespace

void CZTThreadedBitmap::SetPreviewSource(PreviewSource source) {
  std::lock_guard<std::mutex> hold(g_sourceLock);
  g_source = std::move(source);
}

CZTThreadedBitmap::CZTThreadedBitmap() { m_loadedEvent = CreateEvent(nullptr, FALSE, FALSE, nullptr); }

CZTThreadedBitmap::~CZTThreadedBitmap() {
  // The full picture's own destruction writes the edits shown.
  if (m_shown) m_shown->Release();
  if (m_loaded) m_loaded->Release();
  if (m_preview) m_preview->Release();
  if (m_loadedEvent) CloseHandle(m_loadedEvent);
}

LONG CZTThreadedBitmap::Release() {
  const LONG left = --m_refs;
  if (left == 0) delete this;
  return left;
}

bool CZTThreadedBitmap::UsesCachedPreviews() {
  std::lock_guard<std::mutex> hold(g_sourceLock);
  return !g_source;
}

IPackedBitmapAbstraction* CZTThreadedBitmap::FindPreview(const char* path) {
  PreviewSource source;
  {
    std::lock_guard<std::mutex> hold(g_sourceLock);
    source = g_source;
  }
  return source ? source(path) : CachedPreview(path);
}

int CZTThreadedBitmap::LoadHere(const char* path, CBitmapInfo* record) {
  auto* picture = new CZTBitmap;
  picture->AddRef();
  const int loaded = picture->LoadWithInfo(path, record);
  if (m_shown) m_shown->Release();
  m_shown = picture;
  if (m_preview) m_preview->Release(), m_preview = nullptr;
  if (loaded) m_fullPresent = 1;
  return loaded;
}

int CZTThreadedBitmap::LoadWithInfo(const char* path, CBitmapInfo* record) {
  if (!record || !path) return 0;
  m_path = path;
  if (record->synchronousLoad) return LoadHere(path, record);
  IPackedBitmapAbstraction* preview = FindPreview(path);
  if (!preview) {
    const int loaded = LoadHere(path, record);
    if (loaded && UsesCachedPreviews()) QueuePreview(path);
    return loaded;
  }
  if (m_preview) m_preview->Release();
  m_preview = preview;
  m_handOver = *record;
  m_fullPresent = 0;
  auto* job = new CZTThreadedLoadInitialImage(this);
  job->AddRef();
  const bool queued = GetThreadManager()->Submit(job);
  job->Release();
  if (!queued) return LoadHere(path, record);
  // The preview shows the picture as it is; the full load brings the edits.
  DescribePreview(*m_preview, *record);
  if (CWnd* main = AfxGetMainWnd()) ::PostMessage(main->GetSafeHwnd(), CZTBitmap::kLoadEndMessage, 0, 0);
  return 1;
}

void CZTThreadedBitmap::RunFullLoad() {
  // The load itself announces its start and end.
  auto* picture = new CZTBitmap;
  picture->AddRef();
  CBitmapInfo record = m_handOver;
  picture->LoadWithInfo(m_path.c_str(), &record);
  {
    std::lock_guard<std::mutex> hold(m_loadedLock);
    if (m_loaded) m_loaded->Release();
    m_loaded = picture;
  }
  SetEvent(m_loadedEvent);
  if (IWorkingImageServices* services = GetWorkingImageServices()) services->RequestUpdate(1);
}

void CZTThreadedBitmap::TakeOverLoaded(bool wait) {
  // A waiter waits only while a job of this image lives: one that was
  // replaced, or skipped after CancelLoads, never signals.
  DWORD result = WaitForSingleObject(m_loadedEvent, 0);
  while (wait && result != WAIT_OBJECT_0 && m_jobs > 0) result = WaitForSingleObject(m_loadedEvent, kJobPollMs);
  // The last job may have signalled just before it went.
  if (wait && result != WAIT_OBJECT_0) result = WaitForSingleObject(m_loadedEvent, 0);
  if (result != WAIT_OBJECT_0) return;
  CZTBitmap* picture = nullptr;
  {
    std::lock_guard<std::mutex> hold(m_loadedLock);
    picture = m_loaded;
    m_loaded = nullptr;
  }
  if (!picture) return;
  if (m_shown) m_shown->Release();
  m_shown = picture;
  if (m_preview) m_preview->Release(), m_preview = nullptr;
  m_fullPresent = 1;
}

BITMAPINFOHEADER* CZTThreadedBitmap::Render(CBitmapInfo* record) {
  TakeOverLoaded(false);
  if (m_shown) return m_shown->Render(record);
  if (!m_preview) return nullptr;
  if (record) DescribePreview(*m_preview, *record);
  return m_preview->GetHeader();
}

int CZTThreadedBitmap::Load(const char* path) {
  if (!m_fullPresent) TakeOverLoaded(true);
  return m_shown ? m_shown->Load(path) : 0;
}

void CZTThreadedBitmap::SaveParameters() {
  if (m_fullPresent && m_shown) m_shown->SaveParameters();
}

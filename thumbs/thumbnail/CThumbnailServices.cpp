#include "thumbs/thumbnail/CThumbnailServices.h"

#include <atomic>
#include <string>

#include "files/drives/CDriveManager.h"
#include "files/drives/CLockedDrivePtr.h"
#include "files/drives/CManagedDrive.h"
#include "files/manager/CTavikQZ.h"
#include "foundation/paths/RvPath.h"
#include "files/model/CFileInfo.h"
#include "files/model/MediaTypes.h"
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

// A scan's thumbnail: the engine's display slot counts it.
class CScanThumbnail final : public IScanThumbnail {
 public:
  explicit CScanThumbnail(CThumbnail* thumbnail) : m_thumbnail(thumbnail) { m_thumbnail->AddRef(); }
  void AddRef() override { ++m_references; }
  void Release() override {
    if (--m_references == 0) delete this;
  }

 private:
  ~CScanThumbnail() override { m_thumbnail->Release(); }

  std::atomic<LONG> m_references{0};
  CThumbnail* m_thumbnail;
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
  auto* thumbnail = new CThumbnail;
  thumbnail->AddRef();
  IScanThumbnail* result = nullptr;
  const SIZE size{edge, edge};
  if (thumbnail->Create(record, &size, TRUE, CThumbnail::kNormal, nullptr, nullptr)) {
    result = new CScanThumbnail(thumbnail);
    result->AddRef();
  }
  thumbnail->Release();
  return result;
}

void CScanPictureHandler::ExaminePicture(const char*) {}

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

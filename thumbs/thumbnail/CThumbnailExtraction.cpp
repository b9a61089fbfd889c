// Making a thumbnail: the cache step, the embedded Exif thumbnail, the
// decode of the file with the write-back to the RVC3 cache, and the size
// step; the factory that picks the kind of thumbnail for a file.
#include <algorithm>
#include <atomic>
#include <cstdlib>
#include <string>
#include <utility>
#include <vector>

#include "app/critop/CLogCriticalOperation.h"
#include "files/drives/CDriveManager.h"
#include "files/model/CFileInfo.h"
#include "files/model/MediaTypes.h"
#include "files/model/RawPictureNames.h"
#include "foundation/paths/CTessoPath.h"
#include "foundation/settings/CRegBOOL.h"
#include "gfx/imagefile/ExifPhotoFacts.h"
#include "platform/base/CException.h"
#include "platform/files/FileApi.h"
#include "platform/gdi/GdiTypes.h"
#include "platform/imaging/ImageCodecs.h"
#include "platform/imaging/MpfImages.h"
#include "platform/kernel/Time.h"
#include "thumbs/rvc3/CRVC3Files.h"
#include "thumbs/rvc3/CRVC3Manager.h"
#include "thumbs/rvc3/CRVC3ObjectPhotoPreview.h"
#include "thumbs/rvc3/CRVC3ObjectThumbnail.h"
#include "thumbs/rvc3/CSharedPerformanceMeter.h"
#include "thumbs/tags/IRvExifTag.h"
#include "thumbs/tags/JpegFileAccess.h"
#include "thumbs/tags/RvExifContext.h"
#include "thumbs/thumbnail/CFileRelatedCacheObjectTesso.h"
#include "thumbs/thumbnail/CFolderThumbnail.h"
#include "thumbs/thumbnail/CGlobalRVC2Cache.h"
#include "thumbs/thumbnail/CRvExtendedThumbnailInfoObject.h"
#include "thumbs/thumbnail/CThumbnail.h"
#include "thumbs/thumbnail/CThumbnailAllocator.h"
#include "thumbs/thumbnail/IThumbnailImaging.h"
#include "thumbs/thumbnail/ThumbnailMeters.h"

namespace {

constexpr DWORD kUserSettingsFlag = 4;
constexpr int kCriticalOperationValue = 901;
constexpr WORD kOrientationTag = 2;

std::atomic<VideoThumbnailMaker> g_videoThumbnailMaker{nullptr};

bool Later(const FILETIME& a, const FILETIME& b) { return CompareFileTime(&a, &b) > 0; }

bool IsRemovableDrive(const CFileInfo* file) { return file->m_driveType == 2 || file->m_driveType == 5; }

// Earlier programs cached mirrored photos as stored; their pictures are
// made again. The Exif block is read only for those entries, once: an entry
// that shows its photo right is marked current.
template <typename Entry>
bool ShowsMirroredPhotoAsStored(Entry& entry, const CFileInfo* file) {
  if (entry.GetStoredVersion() >= CRVC3BaseBitmapCacheObject::kMirroredPhotosShownVersion) return false;
  if (ReadExifPhotoFacts(file->GetPath()).mirror) return true;
  entry.StampCurrentVersion();
  return false;
}

// Reads the cached picture of one RVC3 entry into a new thumbnail; null when
// it cannot be read or shows the photo as an earlier program wrongly did.
template <typename Entry>
CThumbnail* ReadEntryPicture(Entry& entry, const CFileInfo* file) {
  CThumbnailAllocator allocator;
  IBitmapAbstraction* bitmap = nullptr;
  if (entry.Get(&bitmap, &allocator) != 1 || !bitmap) {
    if (bitmap) bitmap->Release();
    return nullptr;
  }
  auto* picture = static_cast<CThumbnail*>(bitmap);
  if (picture->IsEmpty() || ShowsMirroredPhotoAsStored(entry, file)) {
    picture->Release();
    return nullptr;
  }
  return picture;
}

// The photo's orientation tag, 0 when it has none.
WORD OrientationOf(RvExif::RvExifContext& exif) {
  RvExif::IRvExifTag* tag = nullptr;
  WORD orientation = 0;
  if (exif.GetTag(kOrientationTag, &tag) == 0 && tag) {
    if (tag->GetShort(&orientation) != 0) orientation = 0;
    tag->Release();
  }
  return orientation;
}

// An entry is stale when the file or its side file is newer than the time
// stored with it.
bool IsStale(const FILETIME& stored, const CFileInfo* file, const FILETIME* sideFileTime) {
  return Later(*file->GetLastWriteTime(), stored) || (sideFileTime && Later(*sideFileTime, stored));
}

}  // namespace

BOOL GetShowNonExifThumbnails() {
  static CRegBOOL setting("Setup", "ShowNonExifThumbnails", TRUE, kUserSettingsFlag);
  return setting.GetValue();
}

BOOL CThumbnail::ReadFromCaches(CFileInfo* file, const SIZE& size, int mode, CFileRelatedCacheObject* rvc2Cache,
                                const FILETIME* sideFileTime, BOOL* staleThumb, BOOL* stalePreview) {
  CSharedPerformanceMeterScope timing(GetThumbnailMeter(ThumbnailMeter::ExtractFromCache));
  *staleThumb = *stalePreview = FALSE;
  m_outdated = 0;
  if (mode == kNoCaches || !file) return FALSE;
  CRVC3Manager* manager = CRVC3Manager::GetInstance();
  int tx = 0, ty = 0;
  manager->GetThumbnailSize(tx, ty);
  const RvOSAL::RvPath path = file->GetPathObject();
  const UINT driveType = static_cast<UINT>(file->m_driveType);
  const DWORD serial = file->m_volumeSerial;
  BOOL found = FALSE;
  {
    CRVC3ObjectThumbnail thumb(path, driveType, serial);
    FILETIME stored{};
    if (thumb.GetTime(stored) != 1) {
      *staleThumb = TRUE;
    } else if (tx >= size.cx || ty >= size.cy || mode == kQuick) {
      *staleThumb = IsStale(stored, file, sideFileTime);
      if (!*staleThumb || mode == kCacheOnly || mode == kQuick) {
        CThumbnail* picture = ReadEntryPicture(thumb, file);
        if (!picture) {
          *staleThumb = TRUE;
        } else if (picture->GetWidth() < size.cx && picture->GetHeight() < size.cy) {
          if (mode == kQuick) {
            picture->HandOver(this);
            m_preliminary = TRUE;
            found = TRUE;
          }
        } else {
          picture->HandOver(this);
          found = TRUE;
        }
        if (picture) picture->Release();
      }
    }
  }
  if (!found) {
    CRVC3ObjectPhotoPreview preview(path, driveType, serial);
    FILETIME stored{};
    if (preview.GetTime(stored) != 1) {
      *stalePreview = TRUE;
    } else {
      *stalePreview = IsStale(stored, file, sideFileTime);
      if (!*stalePreview || mode == kCacheOnly || mode == kQuick) {
        CThumbnail* picture = ReadEntryPicture(preview, file);
        if (!picture) {
          *stalePreview = TRUE;
        } else {
          picture->HandOver(this);
          picture->Release();
          found = TRUE;
        }
      }
    }
  }
  if (!found && mode == kQuick) found = ReadFromRvc2(file, rvc2Cache, staleThumb, stalePreview);
  if (*staleThumb || *stalePreview) {
    if (mode == kCacheOnly || mode == kQuick) {
      m_outdated = 1;
    } else if (found) {
      Free();
      found = FALSE;
    }
  }
  return found;
}

BOOL CThumbnail::ReadFromRvc2(CFileInfo* file, CFileRelatedCacheObject* rvc2Cache, BOOL* staleThumb,
                              BOOL* stalePreview) {
  CSharedPerformanceMeterScope timing(GetThumbnailMeter(ThumbnailMeter::OldCache));
  // The guard's lock is held until the end of the step.
  CGlobalRVC2Cache guard;
  CFileRelatedCacheObject* cache = rvc2Cache ? rvc2Cache : guard.Get();
  if (!cache) return FALSE;
  CTessoExtendedThumbnailInfoObject object(cache);
  object.SelectFile(file->GetPath(), &file->m_volumeSerial);
  if (GetFileAttributes(file->GetPath()) == INVALID_FILE_ATTRIBUTES) *staleThumb = *stalePreview = FALSE;
  BITMAPINFOHEADER* block = nullptr;
  unsigned size = 0;
  if (!object.ReadThumbnail(&block, &size, TRUE) || !block) return FALSE;
  if (!Attach(block, size)) {
    FreeMemory(block, size);
    return FALSE;
  }
  return TRUE;
}

BOOL CThumbnail::AdjustSize(const SIZE* size, int mode, const COLORREF* fill) {
  CSharedPerformanceMeterScope timing(GetThumbnailMeter(ThumbnailMeter::Stretch));
  if (IsEmpty() || !size) return FALSE;
  if (fill) return ScaleTo(size, FALSE, fill);
  const int w = GetWidth(), h = GetHeight();
  if ((w == size->cx && h >= size->cy) || (h == size->cy && w >= size->cx)) return TRUE;
  if (mode != kQuick) return ScaleTo(size, TRUE, nullptr);
  m_preliminary = TRUE;
  // A row keeps only a picture of its own size: a quick answer from the
  // preview is reduced at once (the quick way; the final one follows).
  if (w > size->cx || h > size->cy) {
    const BOOL outdated = IsOutdated();
    if (!ScaleTo(size, TRUE, nullptr)) return FALSE;
    m_outdated = outdated;
    m_preliminary = TRUE;
  }
  return TRUE;
}

BOOL CThumbnail::ExtractEmbedded(const char* path) {
  return ExtractEmbeddedTurned(path, nullptr) || ExtractImporterPreview(path, nullptr);
}

BOOL CThumbnail::ExtractEmbeddedTurned(const char* path, BOOL* quarterTurn) {
  if (quarterTurn) *quarterTurn = FALSE;
  // Any JPEG name counts; other files carry no Exif thumbnail that this
  // program reads.
  if (!path || !RvExif::HasJpegExtension(path)) return FALSE;
  RvExif::RvExifContext exif;
  if (exif.Open(path) != 0) return FALSE;
  const BYTE* data = exif.GetThumbnailData();
  DWORD length = 0;
  if (!data || exif.GetThumbnailLength(&length) != 0 || length <= 3) return FALSE;
  if (data[0] != 0xFF || data[1] != 0xD8 || data[2] != 0xFF) return FALSE;
  if (!DecodeJpeg(data, length)) return FALSE;
  const ExifOrientationTurn turn = ExifOrientationToTurn(OrientationOf(exif));
  if (quarterTurn) *quarterTurn = turn.rotation == 90 || turn.rotation == 270;
  if (turn.mirror && !Mirror()) return FALSE;
  return turn.rotation == 0 ? TRUE : Rotate(turn.rotation);
}

BOOL CThumbnail::ExtractImporterPreview(const char* path, SIZE* picture) {
  IThumbnailImaging* imaging = GetThumbnailImaging();
  // Only camera RAW files carry a preview that an importer reads.
  if (!path || !imaging || !HasRawPictureExtension(path)) return FALSE;
  BITMAPINFOHEADER* block = nullptr;
  unsigned size = 0;
  SIZE whole{};
  if (!imaging->LoadEmbeddedPreview(path, &block, &size, &whole) || !block) return FALSE;
  if (!Attach(block, size)) {
    FreeMemory(block, size);
    return FALSE;
  }
  if (picture) *picture = whole;
  return TRUE;
}

BOOL CThumbnail::ExtractEmbeddedCovering(const char* path, const SIZE& box) {
  BOOL turned = FALSE;
  int width = 0, height = 0;
  if (ExtractEmbeddedTurned(path, &turned)) {
    if (!lumira::imaging::ReadJpegFileSize(path, width, height)) width = height = 0;
  } else {
    SIZE picture{};
    if (!ExtractImporterPreview(path, &picture)) return ExtractPreviewCovering(path, box);
    width = picture.cx, height = picture.cy;
  }
  if (width > 0 && height > 0) {
    if (turned) std::swap(width, height);
    const int64_t w = GetWidth(), h = GetHeight();
    const SIZE fitted = FitThumbnailSize(width, height, box);
    // Cameras letterbox wide photos into 4:3 thumbnails, and a smaller one
    // would have to be enlarged: then the photo itself is decoded.
    const bool sameShape = std::abs(w * height - h * width) * 50 <= w * height;
    if (sameShape && w >= fitted.cx && h >= fitted.cy) {
      m_shape = SIZE{width, height};
      return TRUE;
    }
  }
  Free();
  return ExtractPreviewCovering(path, box);
}

BOOL CThumbnail::ExtractPreviewCovering(const char* path, const SIZE& box) {
  if (!path || !RvExif::HasJpegExtension(path)) return FALSE;
  int width = 0, height = 0;
  if (!lumira::imaging::ReadJpegFileSize(path, width, height)) return FALSE;
  WORD orientation = 0;
  if (RvExif::RvExifContext exif; exif.Open(path) == 0) orientation = OrientationOf(exif);
  const ExifOrientationTurn turn = ExifOrientationToTurn(orientation);
  const bool quarter = turn.rotation == 90 || turn.rotation == 270;
  // The preview is stored as the photo is, before its turn upright.
  const SIZE fitted = quarter ? FitThumbnailSize(height, width, box) : FitThumbnailSize(width, height, box);
  const int needWidth = quarter ? fitted.cy : fitted.cx, needHeight = quarter ? fitted.cx : fitted.cy;
  std::vector<uint8_t> preview;
  int previewWidth = 0, previewHeight = 0;
  if (!lumira::imaging::ReadMpfPreview(path, width, height, needWidth, needHeight, preview, previewWidth,
                                       previewHeight))
    return FALSE;
  // A preview of a megapixel or two is several times the size asked for:
  // the decoder's reduction spares the full decode and the turn and the
  // scaling of a picture that large.
  const int scale = lumira::imaging::CoveringJpegScale(previewWidth, previewHeight, needWidth, needHeight);
  if (!DecodeJpeg(preview.data(), static_cast<unsigned>(preview.size()), scale)) return FALSE;
  if ((turn.mirror && !Mirror()) || (turn.rotation != 0 && !Rotate(turn.rotation))) {
    Free();
    return FALSE;
  }
  m_shape = quarter ? SIZE{height, width} : SIZE{width, height};
  return TRUE;
}

BOOL CThumbnail::LoadFromFile(const char* path, const SIZE* size, BOOL enlarge) {
  CSharedPerformanceMeterScope timing(GetThumbnailMeter(ThumbnailMeter::ExtractFromFile));
  Free();
  IThumbnailImaging* imaging = GetThumbnailImaging();
  if (!path || !size || !imaging) return FALSE;
  // Left in place when the decoder takes the process down, so that the next
  // start can name the file.
  CLogCriticalOperation critical;
  critical.Begin(path, "Thumbnail", kCriticalOperationValue);
  BITMAPINFOHEADER* block = nullptr;
  unsigned blockSize = 0;
  SIZE shape{};
  const BOOL loaded = imaging->LoadPicture(path, *size, enlarge, &block, &blockSize, &shape);
  critical.End();
  if (!loaded || !block) return FALSE;
  if (!Attach(block, blockSize)) {
    FreeMemory(block, blockSize);
    return FALSE;
  }
  m_shape = shape;
  return TRUE;
}

void CThumbnail::WriteBack(CFileInfo* file, BOOL refreshPreview, BOOL writeThumb, const FILETIME* sideFileTime) {
  CSharedPerformanceMeterScope timing(GetThumbnailMeter(ThumbnailMeter::WriteToCache));
  const RvOSAL::RvPath path = file->GetPathObject();
  const UINT driveType = static_cast<UINT>(file->m_driveType);
  const DWORD serial = file->m_volumeSerial;
  const FILETIME side = sideFileTime ? *sideFileTime : FILETIME{};
  if (refreshPreview) {
    CRVC3ObjectPhotoPreview preview(path, driveType, serial);
    preview.Set(this, file->GetFileSize(), *file->GetLastWriteTime(), side);
  }
  if (writeThumb) {
    int tx = 0, ty = 0;
    CRVC3Manager::GetInstance()->GetThumbnailSize(tx, ty);
    const SIZE box{tx, ty};
    CPackedDIB* small = new CThumbnail;
    small->AddRef();
    if (FitInto(&box, small, TRUE)) {
      CRVC3ObjectThumbnail thumb(path, driveType, serial);
      thumb.Set(small, file->GetFileSize(), *file->GetLastWriteTime(), side);
    }
    small->Release();
  }
}

BOOL CThumbnail::Create(CFileInfo* file, const SIZE* size, BOOL decodeFiles, int mode,
                        CFileRelatedCacheObject* rvc2Cache, const COLORREF* fill) {
  CSharedPerformanceMeterScope timing(GetThumbnailMeter(ThumbnailMeter::ThumbTotal));
  if (!file || !size || size->cx <= 0 || size->cy <= 0) return FALSE;
  try {
    FILETIME sideTime{};
    IThumbnailImaging* imaging = GetThumbnailImaging();
    const bool hasSideFile = imaging && imaging->GetEditSideFileTime(file->GetPath(), &sideTime);
    const FILETIME* sideFileTime = hasSideFile ? &sideTime : nullptr;
    Free();
    BOOL staleThumb = FALSE, stalePreview = FALSE;
    if (ReadFromCaches(file, *size, mode, rvc2Cache, sideFileTime, &staleThumb, &stalePreview))
      return AdjustSize(size, mode, fill);
    if (mode == kQuick || !decodeFiles) {
      BOOL extracted = FALSE;
      {
        CSharedPerformanceMeterScope exif(GetThumbnailMeter(ThumbnailMeter::ExtractFromExif));
        extracted = ExtractEmbedded(file->GetPath());
      }
      return extracted ? AdjustSize(size, mode, fill) : FALSE;
    }
    if (mode == kCacheOnly) return FALSE;
    SIZE decode = *size;
    // What an Exif thumbnail must cover to stand in for the decode.
    SIZE need = *size;
    BOOL writeThumb = FALSE;
    if (mode == kNormal && staleThumb) {
      // The list writes only the cache's thumbnail; the photo's preview is
      // made when a viewer first opens the photo, so a folder of new photos
      // costs one reduced decode each and no large picture per row.
      int tx = 0, ty = 0;
      CRVC3Manager::GetInstance()->GetThumbnailSize(tx, ty);
      writeThumb = TRUE;
      need = SIZE{std::max<LONG>(need.cx, tx), std::max<LONG>(need.cy, ty)};
      if (tx > size->cx || ty > size->cy) {
        decode = SIZE{tx, ty};
      } else if (tx > 0 && ty > 0) {
        const int k = std::max(size->cx / tx, size->cy / ty) + 1;
        decode = SIZE{k * tx, k * ty};
      }
    }
    BOOL loaded = FALSE;
    if (!hasSideFile) {
      CSharedPerformanceMeterScope exif(GetThumbnailMeter(ThumbnailMeter::ExtractFromExif));
      loaded = ExtractEmbeddedCovering(file->GetPath(), need);
    }
    if (!loaded && !LoadFromFile(file->GetPath(), &decode, TRUE)) return FALSE;
    if (writeThumb) WriteBack(file, FALSE, TRUE, sideFileTime);
    return AdjustSize(size, mode, fill);
  } catch (CException* e) {
    e->Delete();
    Free();
    return FALSE;
  } catch (...) {
    Free();
    return FALSE;
  }
}

BOOL CThumbnail::MakePhotoPreview(const char* path) {
  WIN32_FILE_ATTRIBUTE_DATA data{};
  if (!path || !GetFileAttributesEx(path, GetFileExInfoStandard, &data) ||
      (data.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY))
    return FALSE;
  try {
    CFileInfo record;
    record.SetPath(path);
    record.SetLastWriteTime(data.ftLastWriteTime);
    record.SetFileSize((uint64_t{data.nFileSizeHigh} << 32) | data.nFileSizeLow);
    if (CDriveManager* drives = GetDriveManager()) drives->FillVolumeInfo(&record);
    FILETIME sideTime{};
    IThumbnailImaging* imaging = GetThumbnailImaging();
    const bool hasSideFile = imaging && imaging->GetEditSideFileTime(path, &sideTime);
    const FILETIME* sideFileTime = hasSideFile ? &sideTime : nullptr;
    CRVC3Manager* manager = CRVC3Manager::GetInstance();
    {
      CRVC3ObjectPhotoPreview preview(record.GetPathObject(), static_cast<UINT>(record.m_driveType),
                                      record.m_volumeSerial);
      FILETIME stored{};
      if (preview.GetTime(stored) == 1 && !IsStale(stored, &record, sideFileTime)) return TRUE;
    }
    int px = 0, py = 0;
    manager->GetPreviewSize(px, py);
    if (px <= 0 || py <= 0) return FALSE;
    const SIZE box{px, py};
    auto* picture = new CThumbnail;
    picture->AddRef();
    BOOL made = picture->LoadFromFile(path, &box, FALSE);
    // A small picture on a fixed drive is quickly decoded again: no
    // preview is kept for it.
    if (made && !hasSideFile && !IsRemovableDrive(&record) && picture->GetWidth() < px && picture->GetHeight() < py)
      made = FALSE;
    if (made) picture->WriteBack(&record, TRUE, FALSE, sideFileTime);
    picture->Release();
    return made;
  } catch (CException* e) {
    e->Delete();
    return FALSE;
  } catch (...) {
    return FALSE;
  }
}

void RegisterVideoThumbnailMaker(VideoThumbnailMaker maker) {
  g_videoThumbnailMaker.store(maker, std::memory_order_release);
}

CThumbnail* CreateThumbnailForFile(CFileInfo* file, int mode, int edge) {
  if (!file) return nullptr;
  const bool cachedOnly = mode == CThumbnail::kCacheOnly || mode == CThumbnail::kQuick;
  if (!(IsRemovableDrive(file) && cachedOnly) && GetFileAttributes(file->GetPath()) == INVALID_FILE_ATTRIBUTES)
    return nullptr;
  CThumbnail* thumbnail = nullptr;
  if (file->IsFolder()) {
    // A drive root (what the record calls a local folder) keeps its icon.
    if (file->IsParentEntry() || file->IsLocalFolder()) return nullptr;
    thumbnail = new CFolderThumbnail;
  } else if (file->GetMediaClass() == MediaClassPicture) {
    thumbnail = new CThumbnail;
  } else if (file->GetMediaClass() == MediaClassVideo) {
    const VideoThumbnailMaker maker = g_videoThumbnailMaker.load(std::memory_order_acquire);
    thumbnail = maker ? maker() : nullptr;
    if (!thumbnail) return nullptr;
  } else {
    return nullptr;
  }
  const SIZE size{edge, edge};
  if (!thumbnail->Create(file, &size, GetShowNonExifThumbnails(), mode, nullptr, nullptr)) {
    delete thumbnail;
    return nullptr;
  }
  return thumbnail;
}

bool IsThumbnailCached(CFileInfo* file, int edge) {
  // As Create writes the cache's thumbnail in the normal mode, and as
  // ReadFromCaches takes it back: decoded from the file, and large enough.
  if (!file || edge <= 0 || file->IsFolder() || file->GetMediaClass() != MediaClassPicture) return false;
  if (!GetShowNonExifThumbnails()) return false;
  CRVC3Manager* manager = CRVC3Manager::GetInstance();
  if (!manager || !manager->IsEnabled()) return false;
  int tx = 0, ty = 0;
  manager->GetThumbnailSize(tx, ty);
  return tx >= edge || ty >= edge;
}

void RemovePathFromThumbnailCaches(const RvOSAL::RvPath* path) {
  if (!path) return;
  {
    CGlobalRVC2Cache guard;
    if (CFileRelatedCacheObjectTesso* cache = guard.Get()) cache->RemoveFile(path->GetFullPathString());
  }
  if (!CRVC3Manager::HasInstance() || path->IsEmpty()) return;
  CDriveManager* drives = GetDriveManager();
  if (!drives) return;
  const CString text = path->GetFullPathString();
  const UINT driveType = drives->GetDriveTypeOfPath(text);
  const DWORD serial = drives->GetVolumeSerialOfPath(text);
  CRVC3Files* files = CRVC3Manager::GetInstance()->GetFiles(*path, driveType, serial);
  if (!files) return;
  files->RemoveEntry(*path);
  files->Release();
}

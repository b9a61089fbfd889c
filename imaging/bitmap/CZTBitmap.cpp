// The working image's life: construction, loading a picture with its side
// file, the modified flags and saving the edits.
#include "imaging/bitmap/CZTBitmap.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <limits>
#include <string>

#include "files/manager/FileChangeNotification.h"
#include "files/manager/UnsavedEditsNotice.h"
#include "files/ops/MediaFileOperation.h"
#include "files/paths/PathTexts.h"
#include "gfx/dib/DibPixelFunctions.h"
#include "imaging/bitmap/CZTBitmapAllocFunc.h"
#include "imaging/bitmap/CZTBitmapAllocator.h"
#include "imaging/bitmap/DecodeScale.h"
#include "imaging/bitmap/WorkingImageMeters.h"
#include "imaging/import/CImageImport.h"
#include "imaging/sidefile/CJpxFileExif.h"
#include "imaging/sidefile/JpxFileFunctions.h"
#include "platform/mfc/CWinThread.h"
#include "platform/mfc/CWnd.h"
#include "platform/user/User.h"
#include "platform/base/CRT.h"
#include "platform/files/FileApi.h"
#include "platform/gdi/GdiTypes.h"
#include "platform/kernel/Errors.h"
#include "thumbs/rvc3/CSharedPerformanceMeter.h"
#include "thumbs/thumbnail/IPackedBitmapAbstraction.h"

CZTBitmap::CZTBitmap() {
  auto* func = new CZTBitmapAllocFunc;
  func->AddRef();
  ReplaceAllocator(new CZTBitmapAllocator(func));
  func->Release();
  SetModified(0);
}

CZTBitmap::~CZTBitmap() {
  SetImage(nullptr);
  if (!m_temporaryFile) {
    SaveParameters();
  } else if (m_fileName.size() > 2 && m_fileName[1] == ':') {
    DeleteFile(m_fileName.c_str());
    DeleteJpxFile(m_fileName.c_str());
  }
  if (m_allocator) m_allocator->Release();
}

void CZTBitmap::ReplaceAllocator(IRCBitmapAllocator* allocator) {
  if (allocator) allocator->AddRef();
  if (m_allocator) m_allocator->Release();
  m_allocator = allocator;
}

LONG CZTBitmap::AddRef() { return ++m_refs; }

LONG CZTBitmap::Release() {
  const LONG refs = --m_refs;
  if (refs == 0) delete this;
  return refs;
}

void CZTBitmap::SetModified(int modified) {
  const bool rising = !m_modified && modified;
  m_modified = modified;
  if (!modified) m_modifiedExtra = 0;
  if (rising) MarkInfoChanged();
}

void CZTBitmap::SetModifiedExtra(int modified) { m_modifiedExtra = modified; }

void CZTBitmap::MarkInfoChanged() { m_info.view.infoChanged = 1; }

int CZTBitmap::IsModified() const { return m_modifiedExtra ? 1 : m_modified; }

void CZTBitmap::SetImage(IPackedBitmapAbstraction* image) {
  std::lock_guard<std::recursive_mutex> hold(m_lock);
  if (m_image == image) return;
  if (m_image) m_image->Release();
  m_image = image;
}

IPackedBitmapAbstraction* CZTBitmap::NewImage(int width, int height) {
  if (!m_allocator || width <= 0 || height <= 0) return nullptr;
  IBitmapAbstraction* made = nullptr;
  SIZE size{width, height};
  if (!m_allocator->Allocate(&made, &size) || !made) return nullptr;
  auto* packed = dynamic_cast<IPackedBitmapAbstraction*>(made);
  if (!packed) made->Release();
  return packed;
}

void CZTBitmap::PostToMainWindow(UINT message) {
  if (CWnd* main = AfxGetMainWnd()) ::PostMessage(main->GetSafeHwnd(), message, 0, 0);
}

void CZTBitmap::ReadSideFile(const char* path) {
  m_info.parameters.Reset();
  m_info.parameters.panoramaScrolling = 0;
  CJpxFileExif file(path);
  m_info.LoadFromSideFile(file);
  m_mirrored = file.IsMirrored();
  m_redEyes.ReadFromSideFile(file);
  switch (file.GetPanoramaScrolling()) {
    case 0: m_panoramaChange = 0; break;
    case 1: SetPanoramaView(false); break;
    case 2: SetPanoramaView(true); break;
    default: break;
  }
}

bool CZTBitmap::TrimPartialPixels(int pictureWidth, int pictureHeight, int code) {
  const int scale = code == IMPORT_EIGHTH_SIZE ? 8 : code == IMPORT_QUARTER_SIZE ? 4 : code == IMPORT_HALF_SIZE ? 2 : 1;
  // The reduced decoder rounds each side up: its last column and row may
  // stand for a fraction of the picture's pixels, and stretched as whole
  // ones they shift everything a thumbnail shows. Less than half a pixel
  // is dropped.
  SIZE decoded{0, 0};
  m_image->GetSize(&decoded);
  const int width = std::max(1, (pictureWidth + scale / 2) / scale), height = std::max(1, (pictureHeight + scale / 2) / scale);
  if (width >= decoded.cx && height >= decoded.cy) return true;
  IPackedBitmapAbstraction* kept = NewImage(std::min<int>(width, decoded.cx), std::min<int>(height, decoded.cy));
  if (!kept) return false;
  SIZE size{0, 0};
  kept->GetSize(&size);
  const BYTE* from = m_image->GetBits();
  BYTE* to = kept->GetBits();
  // Bottom-up rows: the partial row is stored first.
  const size_t fromStride = DibStride(decoded.cx, 24), toStride = DibStride(size.cx, 24);
  for (int y = 0; y < size.cy; ++y)
    std::memcpy(to + size_t(y) * toStride, from + size_t(y + decoded.cy - size.cy) * fromStride, size_t(size.cx) * 3);
  SetImage(kept);
  return true;
}

int CZTBitmap::ReadPixels(const char* path) {
  CImageImport import;
  if (import.Open(path) != IMPORT_OK) return 0;
  IMAGE_IMPORT_INFO info{};
  if (import.GetImageInfo(&info, 1, nullptr) != IMPORT_OK) return 0;
  if (info.width <= 0 || info.height <= 0 || info.outputFormat != 1) return 0;
  int width = info.width, height = info.height, code = 0;
  if (static_cast<long long>(width) * height * 3 > kMaxPixelBytes) {
    // How many times the picture is larger than the view; a view of no size
    // asks for the strongest reduction.
    const auto ratio = [](int picture, int view) {
      return view > 0 ? double(picture) / view : std::numeric_limits<double>::infinity();
    };
    const double dx = ratio(width, m_info.view.targetWidth), dy = ratio(height, m_info.view.targetHeight);
    if ((dx > 10 || dy > 10) && (info.capabilities & IMPORT_EIGHTH_SIZE))
      code = IMPORT_EIGHTH_SIZE, width = (width + 7) / 8, height = (height + 7) / 8;
    else if ((dx > 5 || dy > 5) && (info.capabilities & IMPORT_QUARTER_SIZE))
      code = IMPORT_QUARTER_SIZE, width = (width + 3) / 4, height = (height + 3) / 4;
    else if ((dx > 3 || dy > 3) && (info.capabilities & IMPORT_HALF_SIZE))
      code = IMPORT_HALF_SIZE, width = (width + 1) / 2, height = (height + 1) / 2;
    else
      return 0;
  } else if (m_decodeCover.cx > 0 && m_decodeCover.cy > 0) {
    // Shown small: the decoder's reduction is as good as a stretch and far
    // quicker, as long as the reduced crop still covers the box.
    const PictureEditParameters& p = m_info.parameters;
    const bool cropped = m_info.view.applyEdits && p.cropRight > p.cropLeft && p.cropBottom > p.cropTop;
    const int shownWidth = cropped ? static_cast<int>(width * std::min(1.0, p.cropRight - p.cropLeft)) : width;
    const int shownHeight = cropped ? static_cast<int>(height * std::min(1.0, p.cropBottom - p.cropTop)) : height;
    // The shown part, turned, is fitted into the box: the decode must keep
    // at least the pixels that the fitted picture has.
    const double radians = m_info.view.applyEdits ? p.rotation * 3.14159265358979323846 / 180 : 0;
    const double c = std::fabs(std::cos(radians)), sn = std::fabs(std::sin(radians));
    const double turnedWidth = shownWidth * c + shownHeight * sn, turnedHeight = shownWidth * sn + shownHeight * c;
    // A panorama is shown at the box's height, as wide as it comes.
    const double fit = m_panoramaView ? m_decodeCover.cy / turnedHeight
                                      : std::min(m_decodeCover.cx / turnedWidth, m_decodeCover.cy / turnedHeight);
    const SIZE box{static_cast<LONG>(std::ceil(shownWidth * fit)), static_cast<LONG>(std::ceil(shownHeight * fit))};
    const int scale = turnedWidth > 0 && turnedHeight > 0 ? ChooseDecodeScale(shownWidth, shownHeight, box, info.capabilities) : 1;
    code = scale == 8 ? IMPORT_EIGHTH_SIZE : scale == 4 ? IMPORT_QUARTER_SIZE : scale == 2 ? IMPORT_HALF_SIZE : 0;
    width = (width + scale - 1) / scale;
    height = (height + scale - 1) / scale;
  }
  IPackedBitmapAbstraction* image = NewImage(width, height);
  if (!image) return 0;
  SetImage(image);
  IMAGE_READ_OPTIONS options;
  options.flags = code;
  BITMAPINFOHEADER* header = image->GetHeader();
  if (import.ReadPixels(header, image->GetBits(), image->GetImageSize(), &options) != IMPORT_OK ||
      header->biWidth != width || header->biHeight != height)
    return 0;
  if (code != 0 && !TrimPartialPixels(info.width, info.height, code)) return 0;
  image = m_image;
  header = image->GetHeader();
  // Before every edit, which the side file keeps for the picture as shown.
  if (m_mirrored && m_info.view.applyEdits) MirrorPixels(reinterpret_cast<const BITMAPINFO*>(header), image->GetBits());
  m_pictureWidth = info.width;
  m_pictureHeight = info.height;
  PictureViewState& view = m_info.view;
  view.pictureWidth = info.width;
  view.pictureHeight = info.height;
  view.pictureAspect = double(info.width) / info.height;
  view.outputWidth = info.width;
  view.outputHeight = info.height;
  m_info.picturePresent = 1;
  return 1;
}

int CZTBitmap::LoadPicture(const char* path, CBitmapInfo* record, bool reread) {
  if (!path) return 0;
  CSharedPerformanceMeterScope timed(GetLoadBitmapMeter());
  PostToMainWindow(kLoadStartMessage);
  std::lock_guard<std::recursive_mutex> hold(m_lock);
  if (m_image) {
    SetImage(nullptr);
    SaveParameters();
  }
  if (std::strcmp(path, m_fileName.c_str()) != 0 || reread) {
    ReadSideFile(path);
    SetModified(0);
    m_saveFailed = false;
    m_info.ClearRename();
    if (record) {
      record->ClearRename();
      TakeOver(*record);
    }
  } else if (!m_saveFailed) {
    // Edits that could not be written stay marked for the next save.
    SetModified(0);
  }
  m_fileName = path;
  const PictureViewState& view = m_info.view;
  const SIZE cover = m_decodeCover;
  if (view.decodeForView && view.fitToView && !view.zoomActive && view.targetWidth > 0 && view.targetHeight > 0 &&
      (cover.cx <= 0 || cover.cy <= 0))
    m_decodeCover = SIZE{view.targetWidth, view.targetHeight};
  const int loaded = ReadPixels(path);
  m_decodeCover = cover;
  if (loaded) {
    if (view.applyEdits) ProcessAtLoad();
    if (view.applyEdits || view.fitToView) {
      const bool noRotation = !record && view.noRotation;
      PrepareView(view.applyEdits && m_info.parameters.rotation != 0 && !noRotation);
    }
  }
  PostToMainWindow(kLoadEndMessage);
  m_info.view.loadedWithoutProcessing = view.applyEdits ? 0 : 1;
  return loaded;
}

int CZTBitmap::LoadWithInfo(const char* path, CBitmapInfo* record) { return LoadPicture(path, record, false); }

int CZTBitmap::Load(const char* path) { return LoadPicture(path, nullptr, m_info.HasFlag(BIR_RELOAD) != 0); }

void CZTBitmap::WriteParameters(bool askedByUser) {
  if (m_temporaryFile || m_fileName.empty()) return;
  if (m_info.HasFlag(BIR_RENAME) && m_info.request.newFileName[0]) {
    char target[MAX_PATH + 1] = {};
    std::snprintf(target, sizeof target, "%s", m_info.request.newFileName);
    MakeValidPath(target);
    RenameMediaFile(m_fileName.c_str(), target);
  }
  if (!IsModified()) return;
  const char* path = m_fileName.c_str();
  if (m_info.IsUnedited() && m_redEyes.IsEmpty()) {
    DeleteJpxFile(path);
  } else {
    const bool failedBefore = m_saveFailed;
    SetLastError(0);
    CTessoJpxFile file(path);
    // The red-eye list follows the record's sections, as in the side files
    // users already have.
    m_saveFailed = !m_info.SaveToSideFile(file);
    if (!m_saveFailed) {
      m_redEyes.WriteToSideFile(file);
      m_saveFailed = !file.Flush();
    }
    if (m_saveFailed) {
      const DWORD error = GetLastError();
      // Kept modified, so the next save tries again; the user hears of it
      // once, not at every try the program makes by itself. Edits not kept
      // must not look kept: another photo loaded here drops them.
      if (!failedBefore || askedByUser) UnsavedEditsNotice::Post({path}, error);
      OutputDebugString((std::string("working image: the edits of ") + path + " were not written\n").c_str());
      return;
    }
  }
  PostFileChangeNotification(path, path, 0);
  SetModified(0);
}

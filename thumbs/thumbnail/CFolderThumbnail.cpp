/*
 * Builds a folder's thumbnail from cached pictures and draws it inside a folder frame. Create
 * first looks for a picture belonging to the folder itself, then fills the sub-pictures from the
 * folder's RVC3 entries, and turns to the older RVC2 cache only if the main picture is still
 * empty. The object is itself the main picture and m_sub holds the smaller ones; m_userPicture
 * tells DrawStretched to show the main one alone. CreateFolderPictureFromSource stores a chosen
 * picture under the key that ReadUserPicture later reads.
 */
#include "thumbs/thumbnail/CFolderThumbnail.h"

#include <cstring>
#include <memory>

#include "files/cache/CFileRelatedCacheObject.h"
#include "files/manager/CTavikQZ.h"
#include "files/model/CFileInfo.h"
#include "files/model/MediaTypes.h"
#include "foundation/paths/CTessoPath.h"
#include "gfx/draw/GenericBlit.h"
#include "gfx/draw/tagsRVGUIGenericOptions.h"
#include "platform/base/CRT.h"
#include "platform/files/FileApi.h"
#include "platform/gdi/Gdi.h"
#include "platform/mfc/CDC.h"
#include "platform/user/User.h"
#include "thumbs/rvc3/CRVC3Directory.h"
#include "thumbs/rvc3/CRVC3File.h"
#include "thumbs/rvc3/CRVC3Manager.h"
#include "thumbs/rvc3/CRVC3ObjectFolderSource.h"
#include "thumbs/rvc3/CRVC3ObjectPhotoPreview.h"
#include "thumbs/rvc3/CRVC3ObjectThumbnail.h"
#include "thumbs/rvc3/CSharedPerformanceMeter.h"
#include "thumbs/thumbnail/CDCLayer.h"
#include "thumbs/thumbnail/CFileRelatedCacheObjectTesso.h"
#include "thumbs/thumbnail/CGlobalRVC2Cache.h"
#include "thumbs/thumbnail/CLockedWriteThroughCacheFileFactory.h"
#include "thumbs/thumbnail/CRvFolderThumbnailInfoObject.h"
#include "thumbs/thumbnail/CThumbnailAllocator.h"
#include "thumbs/thumbnail/CThumbnailCacheObjectBase.h"
#include "thumbs/thumbnail/CThumbnailFrameSimple.h"
#include "thumbs/thumbnail/IThumbnailImaging.h"
#include "thumbs/thumbnail/ThumbnailMeters.h"

namespace {

constexpr UINT kFolderFrameBitmap = 967;

bool FolderThumbnailFileExists(const char* path) { return path && *path && GetFileAttributes(path) != INVALID_FILE_ATTRIBUTES; }

// A null or empty folder gives a single backslash; a path that already ends in one is left as it
// is.
CString FolderThumbnailWithBackslash(const char* folder) {
  CString text = folder ? folder : "";
  if (text.IsEmpty() || text[text.GetLength() - 1] != '\\') text += '\\';
  return text;
}

// The cached thumbnail of an entry as a new thumbnail; null when it cannot
// be read.
CThumbnail* ReadPicture(CRVC3ObjectThumbnail& entry) {
  CThumbnailAllocator allocator;
  IBitmapAbstraction* bitmap = nullptr;
  // A failed Get may still have set the bitmap, so it is released on this path too. On success the
  // caller receives the reference and must release it.
  if (entry.Get(&bitmap, &allocator) != CRVC3File::kOk || !bitmap) {
    if (bitmap) bitmap->Release();
    return nullptr;
  }
  // The cast relies on the allocator passed to Get handing out CThumbnail objects.
  auto* picture = static_cast<CThumbnail*>(bitmap);
  if (picture->IsEmpty()) {
    picture->Release();
    return nullptr;
  }
  return picture;
}

// The frame picture and how it is drawn: made once on the GUI thread.
struct FolderFrame {
  CDCLayer layer;
  tagsRVGUIGenericOptions options;
  bool tried = false;
};

FolderFrame& TheFolderFrame() {
  static FolderFrame frame;
  return frame;
}

bool EnsureFolderFrameLayer() {
  FolderFrame& frame = TheFolderFrame();
  if (frame.layer.GetDC()) return true;
  if (frame.tried) return false;
  // Set before loading, so a bitmap that cannot be loaded is tried once and not again at each
  // drawing.
  frame.tried = true;
  if (!frame.layer.CreateFromResource(kFolderFrameBitmap)) return false;
  tagsRVGUIGenericOptions& o = frame.options;
  o.type = 1;
  o.flags = RVDIB_IMG_FLAG_TRANSPARENT;
  o.source = RECT{0, 0, frame.layer.GetWidth(), frame.layer.GetHeight()};
  // The tab corner and the edges keep their size; the middle stretches.
  o.borders = RECT{40, 15, 3, 3};
  o.left = o.top = o.right = o.bottom = RVDIB_IMG_STRETCH;
  o.center = 1;
  o.quality = 1;
  o.ROP = static_cast<LONG>(SRCCOPY);
  o.transparency = 0xFF00FF;
  o.centerColor = 0xFFFFFFFF;
  o.alpha = 255;
  return true;
}

RECT Shrunk(const RECT& r, int left, int top, int right, int bottom) {
  return RECT{r.left + left, r.top + top, r.right - right, r.bottom - bottom};
}

}  // namespace

// The folder's own picture is filed as an entry "." inside the folder: "C:\Photos" gives
// "C:\Photos\.". Writers and readers must both use this key to find the same entry.
CString CFolderThumbnail::FolderKey(const char* folder) { return FolderThumbnailWithBackslash(folder) + "."; }

CFolderThumbnail::CFolderThumbnail() {
  // The sub-pictures live inside this object: the reference keeps them from
  // deleting themselves.
  for (CThumbnail& sub : m_sub) sub.AddRef();
}

CFolderThumbnail::~CFolderThumbnail() {
  // Only the picture data is let go here; the sub-pictures are members and end with this object.
  for (CThumbnail& sub : m_sub) sub.Free();
}

// Tries the sources from cheap to costly: the cached thumbnail, the larger cached preview, and
// last a source file recorded in the RVC2 cache, from which both are made anew. The first that
// yields a picture ends the search. FALSE with the outdated flag set means that the costly step
// was left out because of the mode.
BOOL CFolderThumbnail::ReadUserPicture(CFileInfo* folder, const SIZE* size, int mode, const COLORREF* fill) {
  if (mode == kNoCaches || !folder || !size) return FALSE;
  CRVC3Manager* manager = CRVC3Manager::GetInstance();
  const RvOSAL::RvPath key(FolderKey(folder->GetPath()).GetString());
  const UINT driveType = static_cast<UINT>(folder->m_driveType);
  const DWORD serial = folder->m_volumeSerial;
  int tx = 0, ty = 0;
  manager->GetThumbnailSize(tx, ty);
  manager->RegisterFolder(key, driveType, serial, 1);
  // The cached thumbnail is worth reading only if its nominal size reaches the wanted size in at
  // least one direction, or if quick mode takes what there is.
  if (tx >= size->cx || ty >= size->cy || mode == kQuick) {
    CRVC3ObjectThumbnail thumb(key, driveType, serial);
    if (CThumbnail* picture = ReadPicture(thumb)) {
      // The real picture can be smaller than the nominal size. For a wanted 200 by 150, a picture
      // of 160 by 120 is too small and the preview is tried instead, while 120 by 160 will do.
      // Quick mode takes the small one and marks it preliminary.
      const bool small = picture->GetWidth() < size->cx && picture->GetHeight() < size->cy;
      if (!small || mode == kQuick) {
        picture->HandOver(this);
        picture->Release();
        if (small) SetPreliminary(TRUE);
        return AdjustSize(size, mode, fill);
      }
      picture->Release();
    }
  }
  {
    CRVC3ObjectPhotoPreview preview(key, driveType, serial);
    FILETIME stored{};
    CThumbnailAllocator allocator;
    IBitmapAbstraction* bitmap = nullptr;
    if (preview.GetTime(stored) == CRVC3File::kOk && preview.Get(&bitmap, &allocator) == CRVC3File::kOk && bitmap) {
      static_cast<CThumbnail*>(bitmap)->HandOver(this);
      bitmap->Release();
      if (!IsEmpty()) return AdjustSize(size, mode, fill);
    } else if (bitmap) {
      bitmap->Release();
    }
  }
  CRVC3ObjectFolderSource source(key, driveType, serial);
  // The marker records that an earlier search found no source, which spares the RVC2 lookup below.
  if (source.IsEmptyMarker() == 1) return FALSE;
  // Only normal mode may go on to load a source file; the other modes leave a note that work is
  // still to be done.
  if (mode != kNormal) {
    SetOutdated(TRUE);
    return FALSE;
  }
  // A source recorded by earlier versions in the folder's RVC2 cache.
  const CString folderPath = FolderThumbnailWithBackslash(folder->GetPath());
  CFileRelatedCacheObjectTesso cache(&CLockedWriteThroughCacheFileFactory::Instance());
  CString cacheFile, name;
  cache.GetCacheFileName(folderPath, &serial, cacheFile, name, nullptr);
  if (cacheFile.IsEmpty() || !FolderThumbnailFileExists(cacheFile)) return FALSE;
  CTessoFolderThumbnailInfoObject object(&cache);
  CString recorded;
  const bool hasSource =
      object.SelectFolder(folderPath, &serial) && object.GetSource(&recorded) && FolderThumbnailFileExists(recorded);
  CFileInfo record;
  CTavikQZ* files = GetTavikQZ();
  if (!hasSource || !files || files->GetFileInfo(recorded, &record, TRUE, nullptr, FALSE, FALSE) != 1) {
    // Remembers the failed search, so that the next call stops at the marker.
    source.SetEmpty();
    return FALSE;
  }
  if (!CreateFolderPictureFromSource(folder, &record)) return FALSE;
  // The second pass reads back what was just stored. Its mode is not kNormal, so it cannot get
  // here again and the recursion ends after one level.
  return ReadUserPicture(folder, size, kCacheOnly, fill);
}

// Adds pictures of the folder's files to whatever ReadUserPicture left. The answer tells whether
// there is a main picture at all, so it is also TRUE when one was there before and the directory
// gave nothing.
BOOL CFolderThumbnail::ReadFromRvc3Directory(CFileInfo* folder) {
  const UINT driveType = static_cast<UINT>(folder->m_driveType);
  const DWORD serial = folder->m_volumeSerial;
  const RvOSAL::RvPath path(FolderThumbnailWithBackslash(folder->GetPath()).GetString());
  CRVC3Manager::GetInstance()->RegisterFolder(path, driveType, serial, 1);
  CRVC3Directory directory(path, CRVC3File::kThumbnail, driveType, serial);
  if (directory.BeginEnumeration() != CRVC3File::kOk) return !IsEmpty();
  int next = 0;
  CRVC3ObjectThumbnail entry;
  while (next < kSubPictures && directory.Next(entry) == CRVC3File::kOk) {
    CThumbnail* picture = ReadPicture(entry);
    // An unreadable entry takes up no place; the next one is tried for the same slot.
    if (!picture) continue;
    // The first picture becomes the main one if that is still missing, and next does not advance
    // for it. Without a user picture the walk thus takes up to kSubPictures + 1 entries, with one
    // up to kSubPictures.
    picture->HandOver(IsEmpty() ? static_cast<CThumbnail*>(this) : &m_sub[next++]);
    picture->Release();
  }
  return !IsEmpty();
}

BOOL CFolderThumbnail::ReadFromOldCache(CFileInfo* folder, const SIZE* size, int mode,
                                        CFileRelatedCacheObject* rvc2Cache, const COLORREF* fill) {
  // The guard must last for the whole method, since the cache used below may come from it.
  CGlobalRVC2Cache guard;
  CFileRelatedCacheObjectTesso local(&CLockedWriteThroughCacheFileFactory::Instance());
  if (!rvc2Cache) rvc2Cache = guard.Get();
  const CString folderPath = FolderThumbnailWithBackslash(folder->GetPath());
  const DWORD serial = folder->m_volumeSerial;
  CString cacheFile, name;
  local.GetCacheFileName(folderPath, &serial, cacheFile, name, nullptr);
  CFileRelatedCacheObject* cache = &local;
  // The shared cache is used only if it is open and names the same file for this folder, compared
  // without regard to case; otherwise the local object does the work.
  if (auto* shared = dynamic_cast<CFileRelatedCacheObjectTesso*>(rvc2Cache); shared && shared->IsOpen()) {
    CString sharedFile, sharedName;
    shared->GetCacheFileName(folderPath, &serial, sharedFile, sharedName, nullptr);
    if (!sharedFile.IsEmpty() && sharedFile.CompareNoCase(cacheFile) == 0) cache = shared;
  }
  if (cacheFile.IsEmpty() || !FolderThumbnailFileExists(cacheFile)) {
    Free();
    return FALSE;
  }
  CTessoFolderThumbnailInfoObject object(cache);
  if (object.SelectFolder(folderPath, &serial)) {
    CString source;
    const bool hasSource = object.GetSource(&source) && FolderThumbnailFileExists(source);
    // An out-of-date thumbnail is still shown, but marked as outdated if its source exists and it
    // could be made again.
    const BOOL rebuild = !object.IsUpToDate() && hasSource;
    BITMAPINFOHEADER* block = nullptr;
    unsigned blockSize = 0;
    if (object.ReadThumbnail(&block, &blockSize, TRUE) && block) {
      // When Attach refuses the block, it still belongs to this method and has to be freed here.
      if (!Attach(block, blockSize)) FreeMemory(block, blockSize);
      SetOutdated(rebuild);
    } else if (hasSource) {
      const SIZE box{object.GetSize(), object.GetSize()};
      // With no stored thumbnail, one is made from the source file and written back for the next
      // call.
      if (LoadFromFile(source, &box, TRUE)) object.WriteFolderThumbnail(GetHeader(), nullptr);
    }
  }
  // The folder's pictures as the old cache lists them; the first one
  // without a stored thumbnail ends the walk.
  CString file;
  int next = 0;
  CTessoThumbnailCacheObjectBase reader;
  for (BOOL more = cache->SelectFirstFile(folderPath, &serial, file); more && next < kSubPictures && cache->IsOpen();
       more = cache->SelectNextFile(&file)) {
    // Files that are not pictures are passed over without ending the walk.
    if (GetMediaClassOfType(GetFileTypeOfExtension(file)) != MediaClassPicture) continue;
    BITMAPINFOHEADER* block = nullptr;
    unsigned blockSize = 0;
    if (!reader.ReadThumbnail(cache, &block, &blockSize, TRUE) || !block) break;
    CThumbnail& target = IsEmpty() ? static_cast<CThumbnail&>(*this) : m_sub[next++];
    if (&target == this) m_userPicture = FALSE;
    if (!target.Attach(block, blockSize)) target.FreeMemory(block, blockSize);
  }
  if (IsEmpty()) return FALSE;
  return AdjustSize(size, mode, fill);
}

// Runs the lookups in a fixed order, each under its own meter. The flags are reset first, so they
// describe this call alone.
BOOL CFolderThumbnail::Create(CFileInfo* folder, const SIZE* size, BOOL, int mode, CFileRelatedCacheObject* rvc2Cache,
                              const COLORREF* fill) {
  CSharedPerformanceMeterScope timing(GetThumbnailMeter(ThumbnailMeter::FolderTotal));
  m_userPicture = FALSE;
  SetPreliminary(FALSE);
  SetOutdated(FALSE);
  if (mode == kNoCaches || !folder || !size) return FALSE;
  Free();
  for (CThumbnail& sub : m_sub) sub.Free();
  BOOL result = FALSE;
  {
    CSharedPerformanceMeterScope user(GetThumbnailMeter(ThumbnailMeter::FolderUser));
    result = ReadUserPicture(folder, size, mode, fill);
  }
  if (result) m_userPicture = TRUE;
  // Kept aside because ReadFromOldCache may set the flag anew; it is restored at the end, so work
  // left undone by ReadUserPicture stays visible to the caller.
  const BOOL outdated = IsOutdated();
  BOOL fromDirectory = FALSE;
  {
    CSharedPerformanceMeterScope cache(GetThumbnailMeter(ThumbnailMeter::FolderCache));
    // Runs even after a user picture was found, since it also fills the sub-pictures.
    fromDirectory = ReadFromRvc3Directory(folder);
  }
  if (fromDirectory && !result) result = TRUE;
  if (IsEmpty()) {
    CSharedPerformanceMeterScope oldCache(GetThumbnailMeter(ThumbnailMeter::FolderOldCache));
    result = ReadFromOldCache(folder, size, mode, rvc2Cache, fill);
  }
  if (outdated) SetOutdated(TRUE);
  return result;
}

// Draws the frame over the whole cell and the pictures inside it. If the frame cannot be made or
// drawn, no picture is drawn either, but the cell is still reported as used and faded on request.
void CFolderThumbnail::DrawStretched(CDC* dc, const RECT* cell, RECT* used, BYTE, BOOL faded, IThumbnailFrame*) {
  if (!dc || !cell) return;
  RECT local{};
  if (!used) used = &local;
  // Leaves room for the folder's edges and its tab: a cell of 0, 0, 120, 120 gives 3, 10, 117,
  // 117.
  const RECT inner = Shrunk(*cell, 3, 10, 3, 3);
  if (EnsureFolderFrameLayer() && DrawWithGenericOptions(dc->GetSafeHdc(), *cell, TheFolderFrame().layer.GetDC(),
                                                         TheFolderFrame().options, false)) {
    CThumbnailFrameSimple frame(1, RGB(0, 0, 0));
    const int w = inner.right - inner.left, h = inner.bottom - inner.top;
    // A narrow cell or a user picture gets one picture over the whole inner area; otherwise it is
    // split into four quarters.
    if (w <= 80 || m_userPicture) {
      CThumbnail::DrawStretched(dc, &inner, nullptr, 255, FALSE, &frame);
    } else {
      // The extra 1 leaves a gap between the quarters. An inner area 114 wide and 107 high gives
      // hw 58 and hh 54, so the quarters are 56 by 53, with gaps of 2 pixels across and 1 down.
      const int hw = w / 2 + 1, hh = h / 2 + 1;
      const RECT main = Shrunk(inner, 0, 0, hw, hh);
      CThumbnail::DrawStretched(dc, &main, nullptr, 255, FALSE, &frame);
      const RECT parts[3] = {Shrunk(inner, hw, 0, 0, hh), Shrunk(inner, 0, hh, hw, 0), Shrunk(inner, hw, hh, 0, 0)};
      for (int i = 0; i < 3; ++i)
        if (!m_sub[i].IsEmpty()) m_sub[i].DrawStretched(dc, &parts[i], nullptr, 255, FALSE, &frame);
    }
  }
  *used = *cell;
  if (faded) DrawFadeOverlay(dc, *used);
}

// Loads the picture once at preview size and derives the small thumbnail from that copy, so the
// file is not read twice. Both are stored with the folder's own size and write time, not the
// picture's. TRUE means that the picture was loaded; the results of the Set calls are not part of
// the answer.
BOOL CreateFolderPictureFromSource(CFileInfo* folder, CFileInfo* picture) {
  if (!folder || !picture) return FALSE;
  CRVC3Manager* manager = CRVC3Manager::GetInstance();
  int px = 0, py = 0, tx = 0, ty = 0;
  manager->GetPreviewSize(px, py);
  manager->GetThumbnailSize(tx, ty);
  auto* loaded = new CThumbnail;
  // The explicit reference is given back by Release on both ways out.
  loaded->AddRef();
  const SIZE previewSize{px, py};
  if (!loaded->LoadFromFile(picture->GetPath(), &previewSize, FALSE)) {
    loaded->Release();
    return FALSE;
  }
  FILETIME side{};
  // Without an imaging object the side time stays zero and is stored like that.
  if (IThumbnailImaging* imaging = GetThumbnailImaging()) imaging->GetEditSideFileTime(picture->GetPath(), &side);
  const RvOSAL::RvPath key(CFolderThumbnail::FolderKey(folder->GetPath()).GetString());
  const UINT driveType = static_cast<UINT>(folder->m_driveType);
  const DWORD serial = folder->m_volumeSerial;
  CRVC3ObjectPhotoPreview(key, driveType, serial).Set(loaded, folder->GetFileSize(), *folder->GetLastWriteTime(), side);
  auto* small = new CThumbnail;
  small->AddRef();
  const SIZE box{tx, ty};
  // If the fitting fails, only the preview is stored, which ReadUserPicture can use by itself.
  if (loaded->FitInto(&box, small, TRUE))
    CRVC3ObjectThumbnail(key, driveType, serial).Set(small, folder->GetFileSize(), *folder->GetLastWriteTime(), side);
  small->Release();
  loaded->Release();
  const FILETIME zero{};
  // Records which picture the folder's thumbnail came from; size and times are not kept for this
  // entry and are passed as zero.
  CRVC3ObjectFolderSource(key, driveType, serial).Set(picture->GetPathObject(), 0, zero, zero);
  return TRUE;
}

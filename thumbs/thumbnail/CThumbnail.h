#pragma once
// The small picture of a photo, video or folder in the browser lists. It is
// made on the item background threads from the cheapest source that is good
// enough (the RVC3 thumbnail, the RVC3 preview, the per-folder RVC2 cache
// for quick requests, the Exif thumbnail of a JPEG photo, the file itself)
// and drawn on the GUI thread. A picture decoded from the file goes back to
// the RVC3 cache, so that the next request is served from there.

#include "platform/base/WinTypes.h"
#include "thumbs/thumbnail/CPackedDIB.h"

class CDC;
class CFileInfo;
class CFileRelatedCacheObject;
class IThumbnailFrame;
struct BITMAPINFOHEADER;
namespace RvOSAL {
class RvPath;
}

class CThumbnail : public CPackedDIB {
 public:
  // Request modes of Create.
  enum Mode {
    kNoCaches = 0,   // from the file only; nothing is written to a cache
    kNormal = 1,     // fresh cache entries, else the file; results go to the RVC3 cache
    kCacheOnly = 2,  // cached pictures even when outdated; never the file
    kQuick = 3,      // any cached picture, the RVC2 cache, only the embedded thumbnail of the file
  };

  CThumbnail();
  ~CThumbnail() override;

  virtual BOOL Create(CFileInfo* file, const SIZE* size, BOOL decodeFiles, int mode, CFileRelatedCacheObject* rvc2Cache,
                      const COLORREF* fill);
  virtual void Draw(CDC* dc, int x, int y, int w, int h, int srcX, int srcY, BOOL faded);
  virtual void DrawStretched(CDC* dc, const RECT* rect, RECT* used, BYTE alpha, BOOL faded, IThumbnailFrame* frame);
  virtual void SetSubIndex(int) {}
  virtual BOOL HasSubItem() { return FALSE; }
  // Whether a display of sample pictures stands fully open beside the
  // thumbnail (folders of the folder list); never for other thumbnails.
  virtual BOOL IsSampleDisplayOpen() { return FALSE; }
  virtual BOOL LoadFromFile(const char* path, const SIZE* size, BOOL enlarge);

  void Free() override;
  void* AllocMemory(unsigned size) override;
  void FreeMemory(void* block, unsigned size) override;

  // A zeroed picture of that size; FALSE, empty, when there is no memory.
  BOOL Allocate(int width, int height, int bitCount);
  // A copy of a 24-bit DIB.
  BOOL CreateFromDib(const BITMAPINFOHEADER* dib);
  // Into an empty thumbnail only. packedSize 0 copies byte for byte; else
  // the picture is fitted into (low 16 bits, high 16 bits) as signed numbers.
  BOOL CopyFrom(const CThumbnail* other, int packedSize);
  // The picture fitted into `box` given to `target`; this one is unchanged.
  BOOL FitInto(const SIZE* box, CPackedDIB* target, BOOL fastReduce) const;
  // With `fill`, exactly `size` with margins of that colour; else fitted.
  BOOL ScaleTo(const SIZE* size, BOOL fastReduce, const COLORREF* fill);
  // Turns the picture clockwise; near-quarter turns swap width and height.
  BOOL Rotate(int degrees);
  // Left and right exchanged.
  BOOL Mirror();
  // A JPEG byte string (an Exif thumbnail, a camera's preview) as the
  // picture, at 1/scale of its size (1, 2, 4 or 8).
  BOOL DecodeJpeg(const BYTE* data, unsigned length, int scale = 1);
  // The Exif thumbnail of a JPEG photo, mirrored and turned by its
  // orientation tag, or
  // the preview of a camera RAW file.
  BOOL ExtractEmbedded(const char* path);
  // The Exif thumbnail or RAW preview, only when it has the photo's shape
  // and covers the photo fitted into `box`; else the smallest preview of
  // the photo's Multi-Picture index that does, turned as the photo; else
  // the thumbnail stays empty.
  BOOL ExtractEmbeddedCovering(const char* path, const SIZE& box);

  // The photo's RVC3 preview made from the file when the cache holds none
  // or a stale one. Viewers ask for it when they open a photo; the lists
  // never make previews. FALSE when none is kept.
  static BOOL MakePhotoPreview(const char* path);

  BOOL IsEmpty() const { return GetHeader() == nullptr; }
  BOOL IsOutdated() const { return m_outdated; }
  void SetOutdated(BOOL outdated) { m_outdated = outdated ? 1 : 0; }
  BOOL IsPreliminary() const { return m_preliminary; }

  // Drawing (GUI thread).
  void DrawDib(CDC* dc, int x, int y, int w, int h, int srcX, int srcY);
  BOOL DrawPart(CDC* dc, int x, int y, int w, int h, int srcX, int srcY, int srcW, int srcH);
  void DrawFitted(CDC* dc, int x, int y, int w, int h, RECT* used);

 protected:
  // Sources of a cached picture, as Create and the video and folder
  // thumbnails use them. `sideFileTime` is null without an edit side file.
  BOOL ReadFromCaches(CFileInfo* file, const SIZE& size, int mode, CFileRelatedCacheObject* rvc2Cache,
                      const FILETIME* sideFileTime, BOOL* staleThumb, BOOL* stalePreview);
  BOOL AdjustSize(const SIZE* size, int mode, const COLORREF* fill);
  void SetPreliminary(BOOL preliminary) { m_preliminary = preliminary ? 1 : 0; }
  // The shared 50 % raster over `rect` (GUI thread).
  static void DrawFadeOverlay(CDC* dc, const RECT& rect);
  // This picture as the file's RVC3 preview, and fitted into the cache's
  // thumbnail size as its RVC3 thumbnail, stamped with the file's size and
  // times.
  void WriteBack(CFileInfo* file, BOOL refreshPreview, BOOL writeThumb, const FILETIME* sideFileTime);

 private:
  // With `quarterTurn`, whether the orientation turns the photo upright.
  BOOL ExtractEmbeddedTurned(const char* path, BOOL* quarterTurn);
  // A camera RAW file's preview through the image modules, turned already;
  // `picture` gets the sides of the picture itself.
  BOOL ExtractImporterPreview(const char* path, SIZE* picture);
  BOOL ExtractPreviewCovering(const char* path, const SIZE& box);
  BOOL ReadFromRvc2(CFileInfo* file, CFileRelatedCacheObject* rvc2Cache, BOOL* staleThumb, BOOL* stalePreview);

  DWORD m_outdated = 1;
  BOOL m_preliminary = 0;
  // The sides of the photo the picture was made from, as shown, when known
  // ({0, 0} else): reductions are fitted to the photo's shape rather than to
  // a reduction's rounded one.
  SIZE m_shape{};
};

// The picture fitted into `box` in a new block made by `allocator`; with
// `shape`, the sides of the photo of which `src` is a rounded reduction,
// fitted as the photo is.
BOOL FitDibInto(CPackedDIB* allocator, const BITMAPINFOHEADER* src, const SIZE* box, BITMAPINFOHEADER** outBlock,
                unsigned* outSize, BOOL fastReduce, const SIZE* shape = nullptr);
// `src` (w × h) fitted into the box: the larger side meets the box.
SIZE FitThumbnailSize(int w, int h, const SIZE& box);
// A new thumbnail of the kind that fits the file (reference count 0), or null.
CThumbnail* CreateThumbnailForFile(CFileInfo* file, int mode, int edge);
// Whether a final thumbnail of the photo made for `edge` is written to the
// RVC3 cache and read back from there for the same edge.
bool IsThumbnailCached(CFileInfo* file, int edge);
// The thumbnails of video files are made by the video subsystem, which
// stands above this folder and registers its maker at start (null
// withdraws it); without one, video files get no thumbnail.
using VideoThumbnailMaker = CThumbnail* (*)();
void RegisterVideoThumbnailMaker(VideoThumbnailMaker maker);
// Drops a file's pictures from the RVC2 and RVC3 caches after it changed.
void RemovePathFromThumbnailCaches(const RvOSAL::RvPath* path);
// The "ShowNonExifThumbnails" setting: 0 gives files without an Exif
// thumbnail none from the file.
BOOL GetShowNonExifThumbnails();

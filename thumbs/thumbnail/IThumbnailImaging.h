#pragma once
// What thumbnails need of the working image and the image modules, which
// stand above this folder: decoding a picture file fitted to a size, the
// high-quality stretch, turning a picture, and the time of a picture's edit
// side file. The image modules register their implementation at start;
// without one, pictures are not decoded, resized or turned (the calls fail).

#include "platform/base/WinTypes.h"

struct BITMAPINFOHEADER;

class IThumbnailImaging {
 public:
  virtual ~IThumbnailImaging() = default;
  // The picture at `path` with the edits of its side file, as a packed
  // 24-bit block of thumbnail memory (ThumbnailAlloc), fitted into `size`
  // keeping its aspect (larger pictures always shrink; smaller ones grow
  // only with `enlarge`). `shape` gets the sides of the whole picture as
  // shown, of which the block is a rounded reduction, or {0, 0} when the
  // edits changed its shape otherwise than by quarter turns.
  virtual BOOL LoadPicture(const char* path, const SIZE& size, BOOL enlarge, BITMAPINFOHEADER** block,
                           unsigned* blockSize, SIZE* shape) = 0;
  // Resamples `source` into the whole of `target` (24-bit), keeping the
  // aspect; with `fill` the margins get that colour. `fastReduce` allows
  // area averaging for strong reductions.
  virtual BOOL StretchDib(BITMAPINFOHEADER* target, const BITMAPINFOHEADER* source, BOOL fastReduce,
                          const COLORREF* fill) = 0;
  // Turns `source` clockwise by `degrees` into `target`, which has the
  // turned size.
  virtual BOOL RotateDib(BITMAPINFOHEADER* target, const BITMAPINFOHEADER* source, int degrees) = 0;
  // TRUE with its last-write time when the picture's edit side file exists.
  virtual BOOL GetEditSideFileTime(const char* picture, FILETIME* time) = 0;
  // The preview that a picture file carries besides the picture (a camera
  // RAW file's), turned as the picture is, as a packed 24-bit block of
  // thumbnail memory, with the sides of the picture itself in `picture`;
  // FALSE when the file has none.
  virtual BOOL LoadEmbeddedPreview(const char* /*path*/, BITMAPINFOHEADER** /*block*/, unsigned* /*blockSize*/,
                                   SIZE* /*picture*/) {
    return FALSE;
  }
};

// The implementation lives until the end of the run; null unregisters.
void RegisterThumbnailImaging(IThumbnailImaging* imaging);
IThumbnailImaging* GetThumbnailImaging();

#pragma once
// The thumbnail of a video file: one frame of the video (its middle, but no
// later than its first second, or the user's in-marker when that lies
// later), drawn inside a film strip. Frames are decoded only for normal
// requests; the frame goes to the RVC3 cache as the file's preview and
// thumbnail, and later requests are served from there.

#include "platform/base/WinTypes.h"
#include "thumbs/thumbnail/CThumbnail.h"

class CVideoThumbnail : public CThumbnail {
 public:
  // The film strip; its magenta is left out where it is drawn.
  static constexpr UINT kFilmFrameBitmap = 18040;

  // `decodeFiles` is not used: a video has no embedded picture, and its
  // file is decoded in the normal mode only.
  BOOL Create(CFileInfo* file, const SIZE* size, BOOL decodeFiles, int mode, CFileRelatedCacheObject* rvc2Cache,
              const COLORREF* fill) override;
  // The film strip fills `rect`; the picture sits inside it. `alpha` and
  // `frame` are not used: the film strip is the frame.
  void DrawStretched(CDC* dc, const RECT* rect, RECT* used, BYTE alpha, BOOL faded, IThumbnailFrame* frame) override;

  // The chosen frame of the video at `path` as the picture, reduced to fit
  // width × height (never enlarged). FALSE, empty, when the file has no
  // known positive length or the frame cannot be decoded.
  BOOL ExtractVideoFrame(const char* path, int width, int height);
};

// The frame a video's thumbnail shows. `length` and `inMarker` in 100 ns.
LONGLONG ChooseThumbnailFrame(LONGLONG length, LONGLONG inMarker, double framesPerSecond, LONGLONG frameCount);

// Gives video files a CVideoThumbnail in the thumbnail factory.
void RegisterVideoThumbnails();

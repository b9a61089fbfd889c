/*
 * Produces a video's thumbnail picture from the caches or, in the normal mode, by decoding one
 * frame of the file. Create tries the caches first; on a miss ExtractVideoFrame opens the video,
 * picks the frame with ChooseThumbnailFrame and decodes it into this object's own picture. If the
 * caches reported a stale entry, the frame is written back before it is adjusted to the requested
 * size. Each failure leaves the picture empty.
 */
#include "video/thumbnail/CVideoThumbnail.h"

#include <algorithm>
#include <cstdlib>
#include <functional>
#include <memory>

#include "files/manager/CTavikQZ.h"
#include "files/manager/PlaybackComponents.h"
#include "files/model/CFileInfo.h"
#include "platform/base/CException.h"
#include "platform/gdi/GdiTypes.h"
#include "thumbs/rvc3/CRVC3Manager.h"
#include "video/files/CVCMFile.h"

namespace {

// Markers are compared as sample counts at 44.1 kHz, as the play engine
// keeps them.
LONGLONG ToSamples(LONGLONG time) { return static_cast<LONGLONG>(static_cast<double>(time) * 0.00441); }

CThumbnail* MakeVideoThumbnail() { return new CVideoThumbnail; }

}  // namespace

// At 25 frames a second, a 10 s video has its middle at frame 125 and is capped to frame 25; a 1 s
// video gives 12.5, cut to 12. An in-marker at 4 s of the 10 s video, with 250 frames, lands near
// frame 100 and replaces 25, being later.
LONGLONG ChooseThumbnailFrame(LONGLONG length, LONGLONG inMarker, double framesPerSecond, LONGLONG frameCount) {
  const double lengthMs = static_cast<double>(length / 10000);
  // The middle of the video, but no later than its first second.
  double frame = std::min(framesPerSecond * lengthMs * 0.0005, framesPerSecond);
  frame = static_cast<double>(static_cast<LONGLONG>(frame));
  if (inMarker != 0) {
    const LONGLONG inSamples = ToSamples(inMarker), lengthSamples = ToSamples(length);
    // A marker or length under one sample counts as none, which also keeps the division from a
    // zero length.
    if (inSamples != 0 && lengthSamples != 0) {
      const double atMarker =
          static_cast<double>(inSamples) / static_cast<double>(lengthSamples) * static_cast<double>(frameCount);
      if (atMarker > frame) frame = atMarker;
    }
  }
  // Negative results become frame 0. The upper end is not clamped to `frameCount` here.
  return frame > 0 ? static_cast<LONGLONG>(frame) : 0;
}

BOOL CVideoThumbnail::ExtractVideoFrame(const char* path, int width, int height) {
  // Freed before the arguments are checked, so even a refused call drops the old picture.
  Free();
  CTavikQZ* files = GetTavikQZ();
  if (!path || !files || width <= 0 || height <= 0) return FALSE;
  CFileInfo record;
  if (files->GetFileInfo(path, &record, FALSE, nullptr, FALSE, FALSE) != 1) return FALSE;
  if (!(record.m_streamFlags & CStreamInfo::LengthValid) || record.m_length <= 0) return FALSE;
  IVideoReader* opened = nullptr;
  VideoFormatInfo format;
  if (files->OpenVideoFile(&record, &opened, 0, &format, 0) != 0 || !opened) return FALSE;
  // Closed on every path, as the file-system manager opened it.
  const std::unique_ptr<IVideoReader, std::function<void(IVideoReader*)>> video(
      opened, [files](IVideoReader* reader) { files->CloseVideoFile(reader); });
  // Only this reader type offers the format header and the failed-frame count used below; another
  // kind of reader ends in FALSE.
  const auto* file = dynamic_cast<CVCMFile*>(opened);
  const BITMAPINFOHEADER* header = file ? file->GetFormatHeader() : nullptr;
  // The reader decodes to 24 bits: no other depth reaches the picture.
  if (!header || header->biBitCount != 24 || !Allocate(header->biWidth, std::abs(header->biHeight), 24)) return FALSE;
  const LONGLONG frame = ChooseThumbnailFrame(record.m_length, record.m_inMarker, format.framesPerSecond,
                                              static_cast<LONGLONG>(format.frameCount));
  // The request takes a LONG, hence the range test before the cast. The failed-frame count is
  // checked as well as the result, so a request that reports success with an undecoded frame is
  // still refused.
  if (frame > 0x7FFFFFFF || files->VideoRequestSync(opened, static_cast<LONG>(frame), 1, GetHeader(),
                                                    static_cast<LONG>(GetBlockSize())) != 0 ||
      file->GetFailedFrames() != 0) {
    Free();
    return FALSE;
  }
  // One side too large is enough to scale; a smaller frame keeps its size.
  if (GetWidth() > width || GetHeight() > height) {
    const SIZE box{width, height};
    if (!ScaleTo(&box, TRUE, nullptr)) {
      Free();
      return FALSE;
    }
  }
  return TRUE;
}

BOOL CVideoThumbnail::Create(CFileInfo* file, const SIZE* size, BOOL, int mode, CFileRelatedCacheObject* rvc2Cache,
                             const COLORREF* fill) {
  Free();
  if (!file || !size || size->cx <= 0 || size->cy <= 0) return FALSE;
  try {
    BOOL staleThumb = FALSE, stalePreview = FALSE;
    BOOL made = FALSE;
    if (ReadFromCaches(file, *size, mode, rvc2Cache, nullptr, &staleThumb, &stalePreview)) {
      made = AdjustSize(size, mode, fill);
    } else if (mode == kNormal) {
      // Without a stale entry the frame is decoded for this request only and nothing is written to
      // the caches.
      const BOOL writeBack = staleThumb || stalePreview;
      SIZE decode = *size;
      // What goes to the caches must serve later requests too, so the frame is decoded at the
      // preview size instead of the requested one.
      if (writeBack) {
        int px = 0, py = 0;
        CRVC3Manager::GetInstance()->GetPreviewSize(px, py);
        if (px > 0 && py > 0) decode = SIZE{px, py};
      }
      if (ExtractVideoFrame(file->GetPath(), decode.cx, decode.cy)) {
        // Must come before AdjustSize, or the caches would get the picture as fitted and filled
        // for this one request.
        if (writeBack) WriteBack(file, TRUE, TRUE, nullptr);
        made = AdjustSize(size, mode, fill);
      }
    }
    if (!made) Free();
    return made;
  } catch (CException* e) {
    // MFC exceptions are thrown by pointer, and the handler that ends them has to delete them.
    e->Delete();
  } catch (...) {
  }
  // Reached only after an exception, which may have left a half-made picture.
  Free();
  return FALSE;
}

void RegisterVideoThumbnails() { RegisterVideoThumbnailMaker(&MakeVideoThumbnail); }

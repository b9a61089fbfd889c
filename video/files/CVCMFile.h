#pragma once
// The handle through which the file-system manager opens any video file for
// frame access (thumbnails, video sources, the clip trimmer): the general
// video reader and a read-ahead fill thread on which its frame reads run.

#include <atomic>
#include <memory>

#include "browser/audio/FillMessage.h"
#include "files/manager/PlaybackComponents.h"
#include "files/riff/AviHeaderInfo.h"
#include "platform/base/CString.h"
#include "platform/gdi/GdiTypes.h"

class CMMVideoFile;
class CVideoFillWorker;

class CVCMFile : public IVideoReader, public IFillVideoSource {
 public:
  // Open results besides the reader's own.
  static constexpr int kOpened = 0;
  static constexpr int kNoPath = 3;
  static constexpr int kNoReader = 4;

  CVCMFile();
  ~CVCMFile() override;
  CVCMFile(const CVCMFile&) = delete;
  CVCMFile& operator=(const CVCMFile&) = delete;

  int Open(const char* path, VideoFormatInfo* format);
  // Frames first..last one after the other, each a 40-byte header and its
  // pixels; a frame that does not decode is zeros. The bytes decoded; runs
  // on the fill thread when queued through the file-system manager.
  int ReadFrames(int first, int last, void* buffer, int bufferSize) override;
  // The reader's picture header, or null without a reader.
  const BITMAPINFOHEADER* GetFormatHeader() const;
  // Starts the fill thread when a reader exists.
  IDriveReadWorker* GetFillThread(int priority);
  // Frames read that did not decode, since the file was opened.
  int GetFailedFrames() const { return m_failedFrames.load(); }
  const VideoFormatInfo& GetFormat() const { return m_format; }

  // The file-system manager's view.
  BOOL Open(int drive, const char* path, int option, void* streamInfo) override;
  void Close() override;
  CString GetPath() override { return m_path; }
  IDriveReadWorker* GetWorker() override { return GetFillThread(0); }

 private:
  CString m_path;
  VideoFormatInfo m_format;
  std::unique_ptr<CMMVideoFile> m_reader;
  std::unique_ptr<CVideoFillWorker> m_fillThread;
  std::atomic<int> m_failedFrames{0};
};

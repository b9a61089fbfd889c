#pragma once
// One video slot's open video file, from which single decoded frames are
// fetched by number through the file-system manager. A read error silences
// the source for good.

#include <vector>

#include "engine/core/IVideoSources.h"

class CFileInfo;
class CVCMFile;
class IVideoReader;

class CVideoSource {
 public:
  static constexpr int kNotOpen = 0;
  static constexpr int kOpen = 2;
  static constexpr int kFailed = 3;

  explicit CVideoSource(LONG sourceId) : m_sourceId(sourceId) {}
  ~CVideoSource();
  CVideoSource(const CVideoSource&) = delete;
  CVideoSource& operator=(const CVideoSource&) = delete;

  // Opens the file and prepares the slot for it; FALSE when the file cannot
  // be opened, has no frames or no frame buffer can be had.
  BOOL Open(CFileInfo* file, VideoSlot& slot);
  // The frame as a packed DIB owned by the source, or null.
  const BYTE* GetFrame(LONG frame);

  int GetState() const { return m_state; }
  LONG GetSourceId() const { return m_sourceId; }
  const VideoFormatInfo& GetFormat() const { return m_format; }

 private:
  void CloseFile();

  int m_state = kNotOpen;
  LONG m_sourceId;
  IVideoReader* m_file = nullptr;
  VideoFormatInfo m_format;
  std::vector<BYTE> m_frameBuffer;
  LONG m_currentFrame = -1;
};

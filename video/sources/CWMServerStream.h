#pragma once
// A network video stream of a stream slot, opened by its name (a URL) with
// FFmpeg and read frame after frame as packed 24-bit DIBs. A stream that
// fails to connect twice stays failed until its entry is released.

#include <memory>
#include <string>
#include <vector>

#include "platform/base/WinTypes.h"

namespace platform {
class VideoFrameReader;
}

class CWMServerStream {
 public:
  static constexpr int kIdle = 0;
  static constexpr int kConnected = 1;
  static constexpr int kRunning = 2;
  static constexpr int kFailed = 3;

  explicit CWMServerStream(const char* name);
  ~CWMServerStream();
  CWMServerStream(const CWMServerStream&) = delete;
  CWMServerStream& operator=(const CWMServerStream&) = delete;

  // Opens the stream; a failure is shown with the library's code. The
  // second attempt after a failure marks the stream failed instead.
  void Connect();
  // The next frame while running; null when the stream broke off (it is
  // then closed and idle again). Idle and connected streams give
  // `loadPicture`, failed ones `errorPicture`.
  const BYTE* GetFrame(const BYTE* loadPicture, const BYTE* errorPicture);
  void Stop();

  int GetState() const { return m_state; }
  const std::string& GetName() const { return m_name; }

 private:
  void CloseReader();

  std::string m_name;
  std::unique_ptr<platform::VideoFrameReader> m_reader;
  std::vector<BYTE> m_frame;
  int m_attempts = 0;
  int m_state = kIdle;
};

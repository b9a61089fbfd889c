#pragma once
// The face detection of a face dialog: the thread "Mirvo detection loop"
// runs the detector over the dialog's pictures at the lowest priority,
// beginning at the shown one and spreading out to its neighbours, and keeps
// one record per picture. After each picture it posts 32870 (the picture's
// index among the pictures, the count done) to the dialog, and (1, 0) at
// the end of a run that was not stopped.

#include <atomic>
#include <list>
#include <memory>
#include <mutex>
#include <string>
#include <vector>

#include "faces/detection/CGXRDetectedItem.h"
#include "platform/base/WinTypes.h"

class CFileInfoArray;
class CRVTessoThread;

class CMirvoDetectionLoop {
 public:
  static constexpr UINT kProgressMessage = 32870;

  // Starts the thread and waits up to 10 s for it to come up; without it
  // (no detector, no cascade file) the dialog runs without detection.
  CMirvoDetectionLoop(const CFileInfoArray& photos, const std::string& startPath, HWND window);
  // Stops the thread after the picture in progress and waits for it.
  ~CMirvoDetectionLoop();
  CMirvoDetectionLoop(const CMirvoDetectionLoop&) = delete;
  CMirvoDetectionLoop& operator=(const CMirvoDetectionLoop&) = delete;

  bool IsStarted() const { return m_thread != nullptr; }
  // The record of `path`, waited for while the thread runs; false (no
  // rectangles) when it has ended without one.
  bool WaitForDetection(const std::string& path, std::list<TMirvoRect>& out, double& rotation);
  // While the user moves forwards the thread takes the next picture after
  // the last it searched.
  void SetAlwaysForward(bool on);
  bool IsFinished();
  void Stop();

  // The cascade file beside the program.
  static std::string CascadePath();

 private:
  static UINT ThreadProc(LPVOID self);
  UINT Run();

  std::vector<std::string> m_pictures;
  int m_start = 0;
  HWND m_window;
  HANDLE m_stop = nullptr, m_ready = nullptr, m_result = nullptr;
  std::mutex m_lock;
  std::list<CGXRDetectedItem> m_detected;
  bool m_alwaysForward = false;
  bool m_finished = false;
  std::atomic<bool> m_ended{false};
  std::unique_ptr<CRVTessoThread> m_thread;
};

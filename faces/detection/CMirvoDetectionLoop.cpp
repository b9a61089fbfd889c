/*
 * Searches a dialog's pictures for faces on a background thread and lets the dialog wait for the
 * result of one of them. The constructor copies the picture paths, starts the thread and waits
 * until its detector is ready. Run then adds one record per picture to m_detected under m_lock and
 * signals m_result, on which WaitForDetection sleeps between looks at the list. Stop must finish
 * before the members go away, since the thread works directly on this object.
 */
#include "faces/detection/CMirvoDetectionLoop.h"

#include <cstdlib>

#include "libs/detect/IGXRDetector.h"
#include "faces/binding/FacePicture.h"
#include "faces/binding/MirvoBinding.h"
#include "faces/detection/CLentixBmp.h"
#include "faces/detection/MirvoDetection.h"
#include "files/arrays/CFileInfoArray.h"
#include "files/model/CFileInfo.h"
#include "files/model/MediaTypes.h"
#include "foundation/threads/CRVTessoThread.h"
#include "imaging/dib/DibUtility.h"
#include "imaging/sidefile/CJpxFile.h"
#include "platform/kernel/Synch.h"
#include "platform/kernel/Threads.h"
#include "platform/user/User.h"

std::string CMirvoDetectionLoop::CascadePath() { return GetMirvoDataFile("haardata.afp"); }

CMirvoDetectionLoop::CMirvoDetectionLoop(const CFileInfoArray& photos, const std::string& startPath, HWND window)
    : m_window(window) {
  for (int i = 0; i < photos.GetCount(); ++i) {
    CFileInfo* record = photos.GetAt(i);
    // Other media are dropped, so m_start and the posted indices count pictures, not entries of
    // `photos`.
    if (record && record->GetMediaClass() == MediaClassPicture) m_pictures.emplace_back(record->GetPath());
  }
  // A start path that is empty or not among the pictures leaves the search beginning at index 0.
  for (size_t i = 0; i < m_pictures.size() && !startPath.empty(); ++i)
    if (m_pictures[i] == startPath) {
      m_start = static_cast<int>(i);
      break;
    }
  m_stop = CreateEvent(nullptr, FALSE, FALSE, nullptr);
  m_ready = CreateEvent(nullptr, FALSE, FALSE, nullptr);
  m_result = CreateEvent(nullptr, FALSE, FALSE, nullptr);
  if (!m_stop || !m_ready || !m_result) return;
  // The thread is created suspended so that m_bAutoDelete is cleared before it can run and end;
  // m_thread owns the object.
  m_thread.reset(BeginTessoThread(&CMirvoDetectionLoop::ThreadProc, this, "Mirvo detection loop",
                                  THREAD_PRIORITY_LOWEST, 0, CREATE_SUSPENDED));
  if (!m_thread) return;
  m_thread->m_bAutoDelete = FALSE;
  m_thread->ResumeThread();
  // m_ready comes first because the lowest signalled index is reported: a run that gets ready and
  // ends at once still counts as started.
  const HANDLE started[] = {m_ready, m_thread->m_hThread};
  if (WaitForMultipleObjects(2, started, FALSE, 10000) != WAIT_OBJECT_0) {
    // No detector or no cascade: the thread has ended (or will, untouched);
    // the dialog goes on without it.
    SetEvent(m_stop);
    // This wait has no limit, even after the 10 s timeout, because the thread still uses this
    // object.
    WaitForSingleObject(m_thread->m_hThread, INFINITE);
    m_thread.reset();
  }
}

CMirvoDetectionLoop::~CMirvoDetectionLoop() {
  Stop();
  for (HANDLE event : {m_stop, m_ready, m_result})
    if (event) CloseHandle(event);
}

void CMirvoDetectionLoop::Stop() {
  // A second call does nothing, so the destructor may follow an explicit Stop.
  if (!m_thread) return;
  SetEvent(m_stop);
  WaitForSingleObject(m_thread->m_hThread, INFINITE);
  m_thread.reset();
}

UINT CMirvoDetectionLoop::ThreadProc(LPVOID self) {
  auto* loop = static_cast<CMirvoDetectionLoop*>(self);
  const UINT result = loop->Run();
  // The flag is set before the event; a waiter woken the other way round could read false and
  // sleep again.
  loop->m_ended = true;
  // Wakes a dialog waiting for a record that will not come.
  SetEvent(loop->m_result);
  return result;
}

UINT CMirvoDetectionLoop::Run() {
  IGXRDetector* made = nullptr;
  GetFaceDetectorAndManager(&made, nullptr);
  MirvoRef<IGXRDetector> detector(made);
  if (!detector) return 0;
  const std::string cascade = CascadePath();
  // Both early returns come before m_ready is set, so the constructor sees the thread's end
  // instead.
  if (detector->Init(cascade.c_str(), 0, GetMirvoPruningMode(false)) != GXR_Ok) return 0;
  const int n = static_cast<int>(m_pictures.size());
  std::vector<char> visited(static_cast<size_t>(n), 0);
  if (n > 0) visited[static_cast<size_t>(m_start)] = 1;
  SetEvent(m_ready);
  bool stopped = false;
  int current = m_start;
  bool forward = true;
  for (int counter = 1; n > 0 && current >= 0; ++counter) {
    CGXRDetectedItem record;
    record.path = m_pictures[static_cast<size_t>(current)];
    record.rotation = CJpxFile(record.path.c_str()).GetRotation();
    const FreedDib<BITMAPINFOHEADER> picture = LoadFacePicture(record.path.c_str(), true);
    // CLentixBmp describes bottom-up rows, so a DIB with a negative height is not searched.
    if (picture && picture->biHeight > 0) {
      CLentixBmp image(PackedDibBits(picture.get()), picture->biWidth, picture->biHeight);
      IGXRRectArray* found = nullptr;
      if (detector->Detect(&image, found, MinimumFaceSize(picture->biWidth, picture->biHeight), 1.0f) == GXR_Ok &&
          found) {
        for (int i = 0; i < found->Count(); ++i) {
          float x = 0, y = 0, w = 0, h = 0;
          if (found->GetRect(static_cast<unsigned>(i), &x, &y, &w, &h) != GXR_Ok) continue;
          // The detector reports origin and size, while TMirvoRect takes x0, x1, y0, y1.
          const TMirvoRect r{x, x + w, y, y + h};
          if (AddDetectedRect(record.rects, r)) record.rects.push_back(r);
        }
      }
      if (found) found->Release();
    }
    bool direction = forward;
    {
      std::lock_guard guard(m_lock);
      // A picture that failed to load is recorded too, with no rectangles, so that a dialog
      // waiting for it gets an answer.
      m_detected.push_back(record);
      if (m_alwaysForward) direction = true;
      SetEvent(m_result);
    }
    if (m_window && IsWindow(m_window)) PostMessage(m_window, kProgressMessage, static_cast<WPARAM>(current), counter);
    // The stop event is looked at only here, between pictures; a detection in progress runs to its
    // end.
    if (WaitForSingleObject(m_stop, 0) == WAIT_OBJECT_0) {
      stopped = true;
      break;
    }
    current = NextPhotoIndex(direction, current, visited);
    // The preferred side alternates after each picture, also while m_alwaysForward overrides it.
    forward = !forward;
  }
  // Progress counts start at 1, so a count of 0 marks the end unmistakably.
  if (!stopped && m_window && IsWindow(m_window)) PostMessage(m_window, kProgressMessage, 1, 0);
  std::lock_guard guard(m_lock);
  m_finished = true;
  return 0;
}

bool CMirvoDetectionLoop::WaitForDetection(const std::string& path, std::list<TMirvoRect>& out, double& rotation) {
  const auto take = [&] {
    std::lock_guard guard(m_lock);
    for (const CGXRDetectedItem& record : m_detected)
      if (record.path == path) {
        out.insert(out.end(), record.rects.begin(), record.rects.end());
        rotation = record.rotation;
        return true;
      }
    return false;
  };
  for (;;) {
    // The end is read before the list, so that a record that came with it
    // is still found.
    const bool ended = !m_thread || m_ended;
    if (take()) return true;
    if (ended) return false;
    // For a single waiter, a record added just before this wait is not missed: the auto-reset
    // event stays set until a wait consumes it.
    WaitForSingleObject(m_result, INFINITE);
  }
}

void CMirvoDetectionLoop::SetAlwaysForward(bool on) {
  std::lock_guard guard(m_lock);
  // The thread reads this once per picture, so a change affects its next choice, not the current
  // search.
  m_alwaysForward = on;
}

bool CMirvoDetectionLoop::IsFinished() {
  std::lock_guard guard(m_lock);
  return m_finished;
}

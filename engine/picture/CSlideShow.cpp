/*
 * Decides which picture a slideshow shows, which second picture blends with it, and through the
 * record's nextCallTime when the next render is wanted. CSlideShow::Render scans the folder on its
 * first slideshow call, then compares the clock with m_slideStart to advance or to fade;
 * CPlaylistSlideshow::Render compares the entry's path with m_current instead. Bitmaps come by
 * path from the CVideoBitmap queue, and a sequencer holds path strings only. GetFadeImage reads
 * the fade state that Render leaves behind, so Render has to run first in a frame.
 */
#include "engine/picture/CSlideShow.h"

#include <algorithm>
#include <cstring>

#include "engine/picture/CVideoBitmap.h"
#include "foundation/paths/SortedFileList.h"
#include "imaging/record/CBitmapInfo.h"
#include "platform/base/CRT.h"
#include "platform/files/FileApi.h"
#include "platform/kernel/Kernel.h"
#include "platform/kernel/Time.h"

namespace {

// Frames of a crossfade follow each other this quickly.
constexpr DWORD kFadeStepMs = 20;

void SlideShowLog(const char* text) {
  OutputDebugString("VideoEngine: ");
  OutputDebugString(text);
  OutputDebugString("\n");
}

// Letting a picture go is making another current: the queue releases it
// a second later.
void LetGo(CVideoBitmap& queue, const std::string& path) {
  if (path.empty()) return;
  if (std::strcmp(queue.GetCurrentPicture().c_str(), path.c_str()) == 0)
    queue.SetCurrentPicture("", 0);
  else
    queue.ReleaseLater(path.c_str());
}

}  // namespace

// OnStart zeroes the start time in both sequencers. `m_slideStart = Now()` still ends with the
// clock's value because the assignment follows the call.
DWORD CSlideShowBase::Now() {
  if (!m_started) {
    OnStart();
    m_started = true;
  }
  return timeGetTime();
}

// ---------------------------------------------------------------- folders

CSlideShow::~CSlideShow() {
  LetGo(m_queue, m_current);
  LetGo(m_queue, m_next);
}

// Leaves m_index one before the picture named by `path`, because Advance steps before it picks. If
// `path` is the third file, start is 2, m_index becomes 1 and Advance lands on 2. The comparison
// is exact, and without a match the show begins at the first file.
void CSlideShow::Scan(const std::string& path) {
  const size_t slash = path.find_last_of('\\');
  const std::string folder = slash == std::string::npos ? std::string() : path.substr(0, slash + 1);
  m_pictures = RvOSAL::ListFilesSorted(folder, "*.jpg");
  if (m_pictures.empty()) {
    SlideShowLog("Cannot find the specified folder for slideshow");
    return;
  }
  int start = 0;
  for (size_t i = 0; i < m_pictures.size(); ++i)
    if (std::strcmp(m_pictures[i].c_str(), path.c_str()) == 0) start = static_cast<int>(i);
  m_index = start - 1;
}

void CSlideShow::Advance() {
  if (m_pictures.empty()) return;
  // The picture that was fading in is usually the one taken next. Its release timer is stopped
  // again when RenderPicture finds the entry, so it is not loaded twice.
  LetGo(m_queue, m_current);
  LetGo(m_queue, m_next);
  m_next.clear();
  const int count = static_cast<int>(m_pictures.size());
  // Wraps at the end of the list: with 3 files, index 2 goes to 0. The -1 that Scan can leave also
  // becomes 0.
  m_index = m_index + 1 >= count || m_index + 1 < 0 ? 0 : m_index + 1;
  m_current = m_pictures[m_index];
  m_failed = false;
  m_slideStart = Now();
  m_fade = 0;
}

// Needs the m_slideStart that Advance has just set. With 5 seconds a picture and a 1000 ms
// crossfade the next call falls 4000 ms after the start, when the fade begins; without crossfade
// it falls at 5000 ms.
void CSlideShow::ScheduleNext(const SlideshowEntry& entry, CBitmapInfo* record) {
  const DWORD period = static_cast<DWORD>(entry.secondsPerPicture) * 1000;
  if (record)
    record->nextCallTime = m_slideStart + period - (entry.crossfade ? static_cast<DWORD>(entry.crossfadeMs) : 0);
}

BITMAPINFOHEADER* CSlideShow::Render(const SlideshowEntry& entry, CBitmapInfo* record) {
  if (!entry.slideshow) {
    // Another picture is taken even after one failed; only the failed one
    // is not tried again at every frame.
    if (std::strcmp(entry.path.c_str(), m_current.c_str()) != 0) {
      LetGo(m_queue, m_current);
      m_current = entry.path;
      m_failed = false;
    }
    if (m_failed) {
      if (record) record->nextCallTime = 0;
      return nullptr;
    }
    m_queue.SetCurrentPicture(m_current.c_str(), 0);
    BITMAPINFOHEADER* picture = m_queue.RenderPicture(m_current.c_str(), record);
    m_failed = picture == nullptr;
    if (record) record->nextCallTime = 0;
    return picture;
  }
  const DWORD period = static_cast<DWORD>(entry.secondsPerPicture) * 1000;
  if (!m_initialised) {
    Scan(entry.path);
    Advance();
    ScheduleNext(entry, record);
    m_initialised = true;
  } else {
    const DWORD now = Now();
    // The unsigned difference stays right when the millisecond counter wraps to 0. An elapsed time
    // equal to the period does not advance yet, so `remaining` below can reach 0 but not go under
    // it.
    if (period < now - m_slideStart) {
      Advance();
      ScheduleNext(entry, record);
    } else if (entry.crossfade && entry.crossfadeMs > 0) {
      const DWORD remaining = m_slideStart + period - now;
      if (remaining < static_cast<DWORD>(entry.crossfadeMs)) {
        if (record) record->nextCallTime = now + kFadeStepMs;
        // The value falls as the slide ends. For a 1000 ms fade, 999 ms left gives 254, 500 ms
        // gives 128 and 0 ms gives 1, so it does not reach the 0 that means no fade.
        m_fade = static_cast<int>(remaining * 254 / static_cast<DWORD>(entry.crossfadeMs) + 1);
        if (m_next.empty() && !m_pictures.empty())
          m_next = m_pictures[(m_index + 1) % static_cast<int>(m_pictures.size())];
      }
    }
  }
  if (m_failed || m_current.empty()) return nullptr;
  m_queue.SetCurrentPicture(m_current.c_str(), 0);
  BITMAPINFOHEADER* picture = m_queue.RenderPicture(m_current.c_str(), record);
  // A picture that does not load gives way to the following ones, once
  // round the folder.
  for (size_t tried = 1; !picture && tried < m_pictures.size(); ++tried) {
    // Advance restarts m_slideStart, so the picture that loads at last gets its whole period. With
    // 4 files at most 3 more are tried.
    Advance();
    ScheduleNext(entry, record);
    m_queue.SetCurrentPicture(m_current.c_str(), 0);
    picture = m_queue.RenderPicture(m_current.c_str(), record);
  }
  if (!picture && !m_pictures.empty()) SlideShowLog("Could not load any images in a suitable format");
  // When the whole round failed, later calls return null early until the period is over and
  // Advance clears the flag.
  m_failed = picture == nullptr;
  return picture;
}

BITMAPINFOHEADER* CSlideShow::GetFadeImage(int* alpha, CBitmapInfo* record) {
  if (m_next.empty() || m_fade <= 0) return nullptr;
  if (alpha) *alpha = m_fade;
  return m_queue.RenderPicture(m_next.c_str(), record);
}

// ---------------------------------------------------------------- the playlist

CPlaylistSlideshow::~CPlaylistSlideshow() {
  LetGo(m_queue, m_current);
  LetGo(m_queue, m_previous);
}

BITMAPINFOHEADER* CPlaylistSlideshow::Render(const SlideshowEntry& entry, CBitmapInfo* record) {
  const DWORD period = static_cast<DWORD>(entry.secondsPerPicture) * 1000;
  const DWORD now = Now();
  if (std::strcmp(entry.path.c_str(), m_current.c_str()) != 0) {
    if (record) record->nextCallTime = now + period;
    if (!m_current.empty()) {
      if (entry.crossfade) {
        // GetFadeImage stops the release timer of m_previous each time it renders it. The picture
        // of the fade before may therefore have no timer left and is let go here, before its path
        // is overwritten.
        if (!m_previous.empty()) m_queue.ReleaseLater(m_previous.c_str());
        m_previous = m_current;
        m_fade = 1;
        if (record) {
          // Both pictures must be whole while they blend.
          record->synchronousLoad = 1;
          record->nextCallTime = now + kFadeStepMs;
        }
      }
    }
    const std::string before = m_current;
    m_current = entry.path;
    m_queue.SetCurrentPicture(m_current.c_str(), 0);
    BITMAPINFOHEADER* picture = m_queue.RenderPicture(m_current.c_str(), record);
    // With crossfade on and a picture already shown, this puts the old path back into m_current.
    // It then differs from entry.path, and the next Render tries the new picture again.
    if (!picture) m_current = m_previous.empty() ? before : m_previous;
    // The clock is read a second time because RenderPicture may have spent time loading, which
    // would otherwise use up part of the fade.
    m_start = Now();
    return picture;
  }
  if (record) record->nextCallTime = m_start + period;
  if (entry.crossfade && entry.crossfadeMs > 0) {
    // Rises from 1: 500 ms into a 1000 ms fade gives 128, 1003 ms gives 255, and 1004 ms gives
    // 256, which is set to 0 and ends the fade. In 32 bits the product would overflow after about
    // 4.7 hours on one picture.
    const long long fade = static_cast<long long>(now - m_start) * 254 / entry.crossfadeMs + 1;
    m_fade = fade >= 1 && fade <= 255 ? static_cast<int>(fade) : 0;
    if (m_fade > 0 && record) record->nextCallTime = now + kFadeStepMs;
  }
  return m_queue.RenderPicture(m_current.c_str(), record);
}

BITMAPINFOHEADER* CPlaylistSlideshow::GetFadeImage(int* alpha, CBitmapInfo* record) {
  if (m_fade <= 0 || m_fade >= 256 || m_previous.empty()) return nullptr;
  if (alpha) *alpha = m_fade;
  return m_queue.RenderPicture(m_previous.c_str(), record);
}

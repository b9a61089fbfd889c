/*
 * Frames of named network streams are handed out, and the requests govern each stream's life:
 * asking for a frame can create and connect it and cancels a pending release, while
 * ScheduleRelease starts a one-shot timer whose callback removes it. m_lock covers the list and
 * the timer ids, whereas timers are killed and released streams destroyed after it is let go.
 * PauseStream stops a stream but keeps its entry and any timer already running.
 */
#include "video/sources/CStreamSourceList.h"

#include <algorithm>
#include <cstring>

#include "platform/gdi/GdiTypes.h"
#include "platform/imaging/ImageCodecs.h"
#include "platform/kernel/Time.h"
#include "video/sources/CWMServerStream.h"

namespace {

// A packed 24-bit DIB of the JPEG file, empty when it cannot be read.
std::vector<BYTE> LoadPicture(const std::string& path) {
  std::vector<BYTE> picture;
  lumira::imaging::DecodeJpegFile(path.c_str(), [&](int width, int height, int stride) -> uint8_t* {
    BITMAPINFOHEADER header{};
    header.biSize = sizeof header;
    header.biWidth = width;
    header.biHeight = height;
    header.biPlanes = 1;
    header.biBitCount = 24;
    header.biCompression = BI_RGB;
    header.biSizeImage = static_cast<DWORD>(stride) * static_cast<DWORD>(height);
    // The size is known only once the decoder calls back, so the buffer is made here: 640 by 480
    // with a stride of 1920 needs 921600 bytes plus the 40-byte header.
    picture.assign(sizeof header + header.biSizeImage, 0);
    std::memcpy(picture.data(), &header, sizeof header);
    return picture.data() + sizeof header;
  });
  return picture;
}

}  // namespace

struct CStreamSourceList::Entry {
  std::string name;
  std::unique_ptr<CWMServerStream> stream;
  // 0 means that no release is pending.
  UINT timer = 0;
  bool inUse = false;
};

CStreamSourceList::CStreamSourceList(const std::string& paletteFolder, UINT releaseDelay)
    : m_releaseDelay(releaseDelay) {
  m_loadPicture = LoadPicture(paletteFolder + "\\LoadVideo.jpg");
  m_errorPicture = LoadPicture(paletteFolder + "\\ErrorVideo.jpg");
}

CStreamSourceList::~CStreamSourceList() {
  std::vector<UINT> timers;
  std::vector<std::unique_ptr<Entry>> entries;
  {
    std::lock_guard<std::recursive_mutex> hold(m_lock);
    for (auto& entry : m_entries) CancelTimer(*entry, timers);
    // The entries leave the list under the lock, but the streams are destroyed at the end of the
    // function, after their timers have been killed.
    entries.swap(m_entries);
  }
  KillTimers(timers);
}

// Call it with m_lock held; the returned pointer is valid only as long as the entry exists.
CStreamSourceList::Entry* CStreamSourceList::Find(const char* name) {
  if (!name) return nullptr;
  for (auto& entry : m_entries)
    if (entry->name == name) return entry.get();
  return nullptr;
}

void CStreamSourceList::CancelTimer(Entry& entry, std::vector<UINT>& toKill) {
  if (entry.timer) toKill.push_back(entry.timer);
  entry.timer = 0;
}

void CStreamSourceList::KillTimers(const std::vector<UINT>& timers) {
  for (UINT timer : timers) timeKillEvent(timer);
}

const BYTE* CStreamSourceList::GetStreamFrame(const char* name, BOOL create) {
  if (!name) return nullptr;
  std::vector<UINT> timers;
  const BYTE* frame = nullptr;
  {
    std::lock_guard<std::recursive_mutex> hold(m_lock);
    Entry* entry = Find(name);
    if (!entry && create) {
      auto made = std::make_unique<Entry>();
      made->name = name;
      made->stream = std::make_unique<CWMServerStream>(name);
      m_entries.insert(m_entries.begin(), std::move(made));
      entry = m_entries.front().get();
    }
    if (entry) {
      CancelTimer(*entry, timers);
      entry->inUse = true;
      if (entry->stream->GetState() == CWMServerStream::kIdle) entry->stream->Connect();
      frame = entry->stream->GetFrame(GetLoadPicture(), GetErrorPicture());
    }
  }
  KillTimers(timers);
  return frame;
}

void CStreamSourceList::PauseStream(const char* name) {
  std::lock_guard<std::recursive_mutex> hold(m_lock);
  if (Entry* entry = Find(name)) entry->stream->Stop();
}

void CStreamSourceList::ScheduleRelease(const char* name) {
  std::vector<UINT> timers;
  {
    std::lock_guard<std::recursive_mutex> hold(m_lock);
    Entry* entry = Find(name);
    if (entry) {
      // An entry has at most one timer, so a second call starts the wait anew: let go at 0 s and
      // again at 4 s with the default delay, the stream goes at about 14 s.
      CancelTimer(*entry, timers);
      entry->inUse = true;
      // An idle stream gets no timer and stays listed. The id is stored while the lock is held, so
      // a callback that fires early waits and then finds it.
      if (entry->stream->GetState() != CWMServerStream::kIdle)
        entry->timer = timeSetEvent(m_releaseDelay, 100, &CStreamSourceList::OnReleaseTimer,
                                    reinterpret_cast<DWORD_PTR>(this), TIME_ONESHOT | TIME_CALLBACK_FUNCTION);
    }
  }
  KillTimers(timers);
}

void CALLBACK CStreamSourceList::OnReleaseTimer(UINT timerId, UINT, DWORD_PTR user, DWORD_PTR, DWORD_PTR) {
  auto* self = reinterpret_cast<CStreamSourceList*>(user);
  // Declared outside the locked block, so that the stream's destructor runs after the lock is
  // free.
  std::unique_ptr<Entry> released;
  {
    std::lock_guard<std::recursive_mutex> hold(self->m_lock);
    auto it = std::find_if(self->m_entries.begin(), self->m_entries.end(),
                           [timerId](const std::unique_ptr<Entry>& entry) { return entry->timer == timerId; });
    // A timer cancelled while this call waited for the lock finds nothing.
    if (it == self->m_entries.end()) return;
    released = std::move(*it);
    self->m_entries.erase(it);
  }
}

int CStreamSourceList::GetStreamState(const char* name) {
  std::lock_guard<std::recursive_mutex> hold(m_lock);
  const Entry* entry = Find(name);
  return entry ? entry->stream->GetState() : -1;
}

#pragma once
// The network streams of the engine's stream slots, by name, with the
// pictures shown while one connects and after one failed. The rendering
// thread reads frames, the GUI thread pauses and lets go of streams, and a
// timer thread deletes streams ten seconds after they were let go: one lock
// guards every operation on the list.

#include <memory>
#include <mutex>
#include <string>
#include <vector>

#include "engine/core/IVideoSources.h"

class CWMServerStream;

class CStreamSourceList : public IStreamSources {
 public:
  static constexpr UINT kReleaseDelay = 10000;

  // The pictures are read from `paletteFolder` ("LoadVideo.jpg" and
  // "ErrorVideo.jpg"); a missing one stays empty.
  explicit CStreamSourceList(const std::string& paletteFolder, UINT releaseDelay = kReleaseDelay);
  ~CStreamSourceList() override;
  CStreamSourceList(const CStreamSourceList&) = delete;
  CStreamSourceList& operator=(const CStreamSourceList&) = delete;

  const BYTE* GetStreamFrame(const char* name, BOOL create) override;
  void PauseStream(const char* name) override;
  void ScheduleRelease(const char* name) override;

  // The state of the named stream, -1 when the list holds none.
  int GetStreamState(const char* name);
  const BYTE* GetLoadPicture() const { return m_loadPicture.empty() ? nullptr : m_loadPicture.data(); }
  const BYTE* GetErrorPicture() const { return m_errorPicture.empty() ? nullptr : m_errorPicture.data(); }

 private:
  struct Entry;
  static void CALLBACK OnReleaseTimer(UINT timerId, UINT, DWORD_PTR user, DWORD_PTR, DWORD_PTR);
  Entry* Find(const char* name);
  // Stops the entry's release timer; the timer is killed once the lock is
  // let go, since its callback waits for the lock.
  void CancelTimer(Entry& entry, std::vector<UINT>& toKill);
  static void KillTimers(const std::vector<UINT>& timers);

  std::recursive_mutex m_lock;
  // Newest first.
  std::vector<std::unique_ptr<Entry>> m_entries;
  std::vector<BYTE> m_loadPicture;
  std::vector<BYTE> m_errorPicture;
  UINT m_releaseDelay;
};

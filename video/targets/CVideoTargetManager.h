#pragma once
// The one registry of the output windows. The rendering thread asks it to
// bring the engine's frame into the active targets; the GUI thread asks
// whether any output is visible and which window is the primary one.
// Every walk holds the lock, calls into the targets included, so a target
// never goes away in the middle of a frame. Render and query calls give up
// after the lock time-out and skip that tick; registration and removal wait
// as long as it takes, since a dying target left behind would be rendered
// into at the next tick.

#include <chrono>
#include <mutex>
#include <vector>

#include "engine/core/EngineServices.h"
#include "video/targets/IVideoTarget.h"

class CVideoTargetManager : public IVideoTargetRegistry {
 public:
  static constexpr DWORD kLockTimeoutMs = 10000;

  // Made on first use and never deleted.
  static CVideoTargetManager* GetInstance();

  // Appends; no duplicate check.
  void Register(IVideoTarget* target);
  // Removes the first occurrence; the others keep their order.
  void Unregister(IVideoTarget* target);
  bool AnyTargetActive() override;
  void RenderToTargets(CVideoEngine& engine) override;
  void RepaintAll() override;
  // The window of the last active target of the highest priority that has
  // one; null when none qualifies.
  HWND GetPrimaryWindow();
  size_t GetCount();

  // Tests shorten the wait.
  void SetLockTimeout(DWORD milliseconds) { m_timeout = std::chrono::milliseconds(milliseconds); }
  CVideoTargetManager() = default;

 private:
  std::unique_lock<std::recursive_timed_mutex> TryLock();

  std::recursive_timed_mutex m_lock;
  std::vector<IVideoTarget*> m_targets;
  std::chrono::milliseconds m_timeout{kLockTimeoutMs};
};

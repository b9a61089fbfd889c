#pragma once
// The thread "GUIDirectVideoThread" that owns the one video player inside
// a small window of its own (the player's dialog), and the objects through
// which other threads use it. A call becomes a task sent to the dialog as
// message 1025 (a synchronous cross-thread send), so the player is only
// ever touched on its thread.
//
// Every CThreadSyncDirectVideo drives the same player, so one file plays at
// a time. The player's file is closed when the last of them goes away
// (closing it with the first would cut off the others).

#include <cstdint>
#include <functional>
#include <memory>
#include <string>

#include "foundation/threads/CRVGuiThread.h"
#include "platform/base/WinTypes.h"
#include "video/directshow/IDirectVideo.h"

class CDirectVideo;

// A command for the player, run on its thread; the event is set once it ran.
class CTask {
 public:
  CTask(const char* name, std::function<void(CDirectVideo*)> execute);
  ~CTask();
  CTask(const CTask&) = delete;
  CTask& operator=(const CTask&) = delete;
  void Execute(CDirectVideo* player) { m_execute(player); }
  const char* GetName() const { return m_name; }
  HANDLE GetEvent() const { return m_done; }

 private:
  const char* m_name;
  std::function<void(CDirectVideo*)> m_execute;
  HANDLE m_done;
};

class CDirectVideoDlg : public IDirectVideo {
 public:
  static constexpr UINT kTaskMessage = 1025;
  // The frame timer, armed only while a film runs.
  static constexpr UINT kTimerId = 4241;

  CDirectVideoDlg() = default;
  ~CDirectVideoDlg() override;
  // Makes the window on the calling thread (the player's), a child of
  // `parent` or, without one, a hidden window of its own.
  bool Create(HWND parent);
  void Destroy();
  HWND GetWindow() const { return m_window; }
  // Runs a task on the dialog's thread and waits for it.
  void Run(CTask& task);

  HRESULT InitVideoStream(const char* path) override;
  HRESULT GetStreamInfo(RVVideoStreamInfo* info) override;
  std::string GetVideofilePath() override;
  int InvalidateDirect() override { return 0; }
  int SetHwnd(HWND host) override;
  HWND GetHwnd() override;
  BOOL Start() override;
  BOOL Pause() override;
  BOOL Stop() override;
  BOOL SetPosition(LONGLONG milliseconds) override;
  BOOL SetFastPlay(int mode) override;
  BOOL SetPlaybackRate(double rate) override;
  double GetCurrentPositionInPercent() override;
  void SetVolume(float factor) override;
  BOOL SetPositions(LONGLONG startMs, LONGLONG stopMs) override;
  LONGLONG GetFileLenInSamples() override;
  BOOL IsNotInUse() override { return FALSE; }
  BOOL GetUnusedBorders(RECT* first, RECT* second) override;
  // Closes the player's file and hides the dialog.
  HRESULT ReleaseVideoStream();
  // Whether the frame timer is armed now (asked on the dialog's thread).
  bool IsFrameTimerArmed();

 private:
  static LRESULT CALLBACK WindowProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam);
  LRESULT Handle(UINT message, WPARAM wParam, LPARAM lParam);
  void OnTask(CTask& task);
  // The host, or the parent the dialog was made for, gets the input.
  HWND InputTarget() const;
  // While the film runs and the dialog is shown, repaints when the frame at
  // the player's position changes, on a timer armed for the next frame;
  // otherwise no timer runs.
  void FollowPicture();
  void StopFrameTimer();

  // Covers only the film's picture in the host, so that the host fills
  // the bars beside it (kept in m_hostBars, in the host's client pixels).
  void PlaceOverPicture(HWND host);

  HWND m_window = nullptr;
  HWND m_parent = nullptr;
  HWND m_host = nullptr;
  RECT m_hostBars[2] = {};
  CDirectVideo* m_player = nullptr;  // reference counted
  bool m_keyDown = false;
  bool m_timerArmed = false;
  // The frame the last repaint was asked for, -1 none.
  int64_t m_timedFrame = -1;
};

class CDirectVideoThread : public CRVGuiThread, public IDirectVideo {
 public:
  // The thread, made and started on first use; null when it cannot start.
  static CDirectVideoThread* GetDirectVideoThread();
  // Ends the thread (at the program's end; tests between cases).
  static void Shutdown();
  // The window the dialog becomes a child of (the program's main window).
  static void SetMainWindowSource(std::function<HWND()> source);
  static bool Exists();

  using CRVThread::Start;
  HWND GetDialogWindow() const { return m_dialog.GetWindow(); }
  CDirectVideoDlg& GetDialog() { return m_dialog; }

  HRESULT InitVideoStream(const char* path) override { return m_dialog.InitVideoStream(path); }
  HRESULT GetStreamInfo(RVVideoStreamInfo* info) override { return m_dialog.GetStreamInfo(info); }
  std::string GetVideofilePath() override { return m_dialog.GetVideofilePath(); }
  int InvalidateDirect() override { return 0; }
  int SetHwnd(HWND host) override { return m_dialog.SetHwnd(host); }
  HWND GetHwnd() override { return m_dialog.GetHwnd(); }
  BOOL Start() override { return m_dialog.Start(); }
  BOOL Pause() override { return m_dialog.Pause(); }
  BOOL Stop() override { return m_dialog.Stop(); }
  BOOL SetPosition(LONGLONG milliseconds) override { return m_dialog.SetPosition(milliseconds); }
  BOOL SetFastPlay(int mode) override { return m_dialog.SetFastPlay(mode); }
  BOOL SetPlaybackRate(double rate) override { return m_dialog.SetPlaybackRate(rate); }
  double GetCurrentPositionInPercent() override { return m_dialog.GetCurrentPositionInPercent(); }
  void SetVolume(float factor) override { m_dialog.SetVolume(factor); }
  BOOL SetPositions(LONGLONG startMs, LONGLONG stopMs) override { return m_dialog.SetPositions(startMs, stopMs); }
  LONGLONG GetFileLenInSamples() override { return m_dialog.GetFileLenInSamples(); }
  BOOL IsNotInUse() override { return FALSE; }
  BOOL GetUnusedBorders(RECT* first, RECT* second) override { return m_dialog.GetUnusedBorders(first, second); }

 private:
  CDirectVideoThread();
  ~CDirectVideoThread() override;
  BOOL InitInstance() override;
  int ExitInstance(int quitCode) override;
  void DispatchThreadMessage(const MSG& message) override;

  CDirectVideoDlg m_dialog;
  HANDLE m_ready = nullptr;
};

// Shows or hides the player's dialog, when there is one.
void ShowDirectVideoWindow(BOOL show);

// A user of the one player. Every call goes to the thread's dialog.
class CThreadSyncDirectVideo : public IDirectVideo {
 public:
  CThreadSyncDirectVideo();
  ~CThreadSyncDirectVideo() override;
  CThreadSyncDirectVideo(const CThreadSyncDirectVideo&) = delete;
  CThreadSyncDirectVideo& operator=(const CThreadSyncDirectVideo&) = delete;

  HRESULT InitVideoStream(const char* path) override;
  HRESULT GetStreamInfo(RVVideoStreamInfo* info) override;
  std::string GetVideofilePath() override;
  int InvalidateDirect() override { return 0; }
  int SetHwnd(HWND host) override;
  HWND GetHwnd() override;
  BOOL Start() override;
  BOOL Pause() override;
  BOOL Stop() override;
  BOOL SetPosition(LONGLONG milliseconds) override;
  BOOL SetFastPlay(int mode) override;
  BOOL SetPlaybackRate(double rate) override;
  double GetCurrentPositionInPercent() override;
  void SetVolume(float factor) override;
  BOOL SetPositions(LONGLONG startMs, LONGLONG stopMs) override;
  LONGLONG GetFileLenInSamples() override;
  BOOL IsNotInUse() override { return FALSE; }
  BOOL GetUnusedBorders(RECT* first, RECT* second) override;
  // Users of the player alive now.
  static int GetUserCount();

 private:
  CDirectVideoThread* m_thread;
};

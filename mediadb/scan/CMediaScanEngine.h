#pragma once
// Brings folders and files into the media database in the background: a
// priority queue of scan jobs worked through by one idle-priority thread,
// which stops only at file boundaries when background work must pause and
// keeps the jobs it did not finish for the next run
// ("UnfinishedScanJobs.ini" in the user's data folder).
//
// Counted: the worker holds one reference while it runs, and its last
// Release deletes the engine. At most one engine is in use at a time; a
// stopped one may still be draining on its thread while the next starts.

#include <atomic>
#include <cstdint>
#include <mutex>
#include <string>
#include <vector>

#include "files/arrays/ILoadPlaylistProgress.h"
#include "foundation/threads/IBkgActivityControlListener.h"
#include "platform/base/CUserInterfaceCallback.h"
#include "platform/base/CString.h"
#include "platform/kernel/Synch.h"

class CFileInfo;
class CMediaScanMessage;
class IScanThumbnail;
class CMSM_Dir;
class CMSM_File;
class CMSM_NewFiles;
class CRVTessoThread;
class IMediaScanEngineListener;
namespace rvdba {
class IRVDBWrite;
}

// The similarity, tempo and volume passes report through the engine as a
// progress box; which of the three a position belongs to is the engine's
// progress mode.
class IMediaScanProgress : public CUserInterfaceCallback {
 public:
  virtual void OnSimilarityProgress(int value) = 0;
  virtual void OnTempoProgress(int value) = 0;
  virtual void OnVolumeProgress(int value) = 0;
};

class CMediaScanEngine : public IBkgActivityControlListener,
                         public ILoadPlaylistProgress,
                         public IMediaScanProgress {
 public:
  enum : int { kNoProgressMode = 0, kSimilarityMode = 1, kTempoMode = 2, kVolumeMode = 3 };

  static constexpr LPCSTR kUnfinishedJobsFile = "UnfinishedScanJobs.ini";

  // What the worker hands to the viewer: the latest record read.
  struct Slot {
    CFileInfo* record = nullptr;
    // Of a picture, when a thumbnail maker is registered.
    IScanThumbnail* thumbnail = nullptr;
    CString folderName;
  };

  CMediaScanEngine(IMediaScanEngineListener* listener, CMediaScanMessage* firstJob, int firstPriority);
  CMediaScanEngine(const CMediaScanEngine&) = delete;
  CMediaScanEngine& operator=(const CMediaScanEngine&) = delete;

  void Post(CMediaScanMessage* job, int priority);
  void Start();
  // Stops after the current file; with `keep` the jobs not done are written
  // for the next run, else they are dropped.
  void StopEngine(BOOL keep);
  BOOL Stop(BOOL wait, BOOL discard);
  void SetListener(IMediaScanEngineListener* listener);
  // The slot now held by the viewer; valid until the next call.
  Slot* TakeLatestRecord();
  int64_t GetRemainingMs() const;
  double GetElapsedFraction() const;
  BOOL Pause(DWORD waitMs);
  BOOL Resume();
  void PausePoint() override;
  bool OnActivityLevel(int level, DWORD waitMs) override;

  // ILoadPlaylistProgress: a play list read while the worker handles a job
  // stops with the engine and pauses with it.
  BOOL ContinueLoading() override { return m_running.load() != 0; }
  void SetTotal(int count) override;
  void OnTitlesImported(int count) override;

  // IMediaScanProgress.
  void SetPosition(int) override {}
  BOOL Continue() override { return TRUE; }
  HRESULT SetPos(int value) override;
  void OnSimilarityProgress(int value) override;
  void OnTempoProgress(int value) override;
  void OnVolumeProgress(int value) override;
  void SetProgressMode(int mode) { m_progressMode = mode; }
  LONG AddRef();
  LONG Release();

  // The files read since the last call whose catalogue row could not be
  // written (no row exists for them); taken by the window that tells the
  // user when the scan ends.
  // `count` gets how many there were; the names are of the first of them.
  std::vector<std::string> TakeUnwrittenFiles(size_t* count = nullptr);

  DWORD GetFilesToScan() const { return m_filesToScan; }
  DWORD GetFilesDone() const { return m_filesDone; }
  void SetThumbEdge(int edge) { m_thumbEdge = edge; }
  int GetThumbEdge() const { return m_thumbEdge; }

  static UINT HasUnfinishedScanJobs();
  static void WaitForEnginesToEnd();
  // Engines built and not yet destroyed.
  static int GetEngineCount();

 private:
  struct Entry {
    WORD priority;
    CMediaScanMessage* job;
  };

  ~CMediaScanEngine() override;

  static UINT ThreadProc(LPVOID parameter);
  void Process(CMediaScanMessage* job);
  void OnThreadEnd();
  void Dispatch(CMediaScanMessage* job);
  void SendEvent(int event, int value);
  void LoadUnfinishedJobs();
  void SaveUnfinishedJobs();
  void KeepUnfinished(CMediaScanMessage* job);

  void HandleDirectory(CMSM_Dir* job);
  void HandleFile(CMSM_File* job);
  void HandleNewFiles(CMSM_NewFiles* job);
  void CountFolder(const CString& folder, int& counter);
  void WalkFolder(const CString& folder, UINT options);
  int ScanFile(const CString& folder, const CString& name, UINT options);
  void CommitWrite();
  void ReleaseWrite();

  std::vector<Entry> m_queue;
  void NoteIfUnwritten(const CString& path, CFileInfo* record);

  std::mutex m_unwrittenLock;
  std::vector<std::string> m_unwritten;
  size_t m_unwrittenCount = 0;
  CRITICAL_SECTION m_queueLock{};
  HANDLE m_workEvent = nullptr;
  HANDLE m_endedEvent = nullptr;
  CRVTessoThread* m_thread = nullptr;
  int m_accepting = 1;
  CString m_name{"MediascanEngine"};
  int m_recurse = 0;
  // An engine made for a scan the user asked for works at normal priority
  // until it takes a job nobody waits for; from then on at the lowest (a
  // thread can always lower itself, not always raise itself again).
  bool m_userPace = false;
  std::atomic<int> m_keepUnfinished{1};
  std::atomic<int> m_running{1};
  std::atomic<DWORD> m_filesToScan{0};
  std::atomic<DWORD> m_filesDone{0};
  std::atomic<DWORD> m_msSpent{0};
  std::atomic<int> m_thumbEdge{32};
  std::atomic<int> m_progressMode{kNoProgressMode};
  IMediaScanEngineListener* m_listener = nullptr;
  CRITICAL_SECTION m_listenerLock{};
  rvdba::IRVDBWrite* m_write = nullptr;
  Slot m_slots[3];
  std::atomic<Slot*> m_latestSlot{&m_slots[0]};
  Slot* m_workerSlot = &m_slots[1];
  Slot* m_viewerSlot = &m_slots[2];
  HANDLE m_pausedEvent = nullptr;
  HANDLE m_resumeEvent = nullptr;
  LONG m_pauseCount = 0;
  int m_activityLevel = 2;
  // The worker keeps the jobs it was stopped before while the owner's last
  // release saves them.
  std::vector<CMediaScanMessage*> m_unfinished;
  std::mutex m_unfinishedLock;
  LONG m_refCount = 0;
};

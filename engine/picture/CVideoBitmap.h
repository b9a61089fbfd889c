#pragma once
// The engine's queue of the pictures it shows, by path. A picture stays
// loaded while it is shown and for one second after it was let go, so that
// going back and forth does not load it again; a one-shot multimedia timer
// removes it afterwards. The engine holds the list lock around a frame's
// picture work, so no entry goes while its picture is drawn.

#include <mutex>
#include <string>
#include <vector>

#include "platform/base/WinTypes.h"
#include "platform/gdi/GdiTypes.h"

class CBitmapInfo;
class CSlideShowBase;
class CZTThreadedBitmap;
struct SlideshowEntry;

class CVideoBitmap {
 public:
  static constexpr UINT kReleaseDelayMs = 1000;
  static constexpr UINT kReleaseResolutionMs = 200;
  static constexpr DWORD kLockWaitMs = 1000;

  CVideoBitmap();
  ~CVideoBitmap();
  CVideoBitmap(const CVideoBitmap&) = delete;
  CVideoBitmap& operator=(const CVideoBitmap&) = delete;

  // Renders the entry of `path` (loading it first when it has none) with
  // the record; null when it cannot be loaded.
  BITMAPINFOHEADER* RenderPicture(const char* path, CBitmapInfo* record);
  // A new current picture: the previous one is let go after the delay.
  void SetCurrentPicture(const char* path, int flag);
  const std::string& GetCurrentPicture() const { return m_current; }
  // The entry of `path` goes after the delay unless it is rendered again.
  void ReleaseLater(const char* path) { ScheduleRelease(path); }
  // The picture to load ahead (the next of the list); the one before is let
  // go. RenderPendingOnce loads it at the next frame.
  void SetPendingPicture(const char* path);
  void RenderPendingOnce(CBitmapInfo* record);
  // Renders the slideshow of `entry` through its sequencer, made on first
  // use (the playlist's when bit 0 of the entry's flags is set); an entry
  // without an id gets the next one. Null without a picture.
  BITMAPINFOHEADER* RenderSlideshow(SlideshowEntry& entry, CBitmapInfo* record);
  // The picture the entry's slideshow fades in or out, with its blend value.
  BITMAPINFOHEADER* GetSlideshowFadeImage(const SlideshowEntry& entry, int* alpha, CBitmapInfo* record);
  // The entry's sequencer goes after the delay unless it renders again.
  void ReleaseSlideshowLater(const SlideshowEntry& entry);
  void PauseSlideshows();
  bool HasSlideshow(int id);
  // The picture drops its edits: its side file goes and so does its entry.
  // False when the lock was not had within a second.
  bool DiscardEdits(const char* path);
  // The picture's edits go into its file (the entry's full picture, loaded
  // first when only its preview is in); 0 without an entry, when the lock
  // was not had within a second or the write failed, which drops the entry.
  int FinalisePicture(const char* path);
  // The photo's file gets back the bytes it had before its edits were first
  // written into it; its entry and side file go, as they describe the file
  // it replaces. False without a kept original, when the lock was not had
  // within a second or the copy back failed.
  bool RevertToOriginal(const char* path);
  // The queued picture of `path` takes a comment written elsewhere (no
  // undo step); nothing happens to a picture that is not queued.
  void SetPictureComment(const char* path, const char* text);
  // Whether the picture holds edits that are not in its file: its entry's,
  // else a side file's.
  bool HasEdits(const char* path);
  void SaveAllPictures();
  // Every timer and every entry go.
  void Clear();
  void Lock() { m_lock.lock(); }
  void Unlock() {
    RemoveDue();
    m_lock.unlock();
  }

  bool HasEntry(const char* path);
  bool IsReleaseDue(const char* path);
  int GetEntryCount();
  // How often an entry had to be made (a picture loaded), for the tests.
  int GetLoadCount() const { return m_loads; }

 private:
  struct Entry;
  struct SlideEntry;
  static void CALLBACK OnReleaseTimer(UINT id, UINT, DWORD_PTR user, DWORD_PTR, DWORD_PTR);
  Entry* Find(const char* path);
  void ScheduleRelease(const char* path);
  void Remove(Entry* entry);
  void ReleaseByTimer(UINT id);
  void RemoveDue();

  std::recursive_timed_mutex m_lock;
  Entry* m_first = nullptr;
  SlideEntry* m_firstSlideshow = nullptr;
  int m_slideshowCounter = 0;
  SlideEntry* FindSlideshow(int id);
  std::mutex m_dueLock;
  std::vector<UINT> m_due;
  std::string m_current;
  std::mutex m_pendingLock;
  std::string m_pending;
  bool m_pendingRendered = false;
  int m_loads = 0;
};

/*
 * Keeps two linked lists, loaded pictures by path and slideshow sequencers by id, both guarded by
 * m_lock. Rendering finds or makes an entry and stops its release timer; letting go starts a
 * one-shot timer, whose callback stores the timer id in m_due, and RemoveDue later deletes the
 * entry with that id. Sequencers call back into the queue while RenderSlideshow holds m_lock, so
 * that lock has to be recursive. m_dueLock covers just the due ids and m_pendingLock the picture
 * to load ahead.
 */
#include "engine/picture/CVideoBitmap.h"

#include <memory>

#include <chrono>
#include <cstring>
#include <vector>

#include "engine/picture/CSlideShow.h"
#include "files/manager/FileChangeNotification.h"
#include "files/model/EditSideFilePath.h"
#include "imaging/bitmap/CZTBitmap.h"
#include "imaging/bitmap/CZTThreadedBitmap.h"
#include "imaging/record/CBitmapInfo.h"
#include "imaging/save/CKeptOriginal.h"
#include "imaging/sidefile/JpxFileFunctions.h"
#include "platform/base/CRT.h"
#include "platform/files/FileApi.h"
#include "platform/kernel/Time.h"

// Owns one reference to the image and its own release timer. Deleting an entry does not unlink it,
// so the list has to be mended first.
struct CVideoBitmap::Entry {
  CZTThreadedBitmap* image = nullptr;
  Entry* next = nullptr;
  std::string path;
  UINT timer = 0;

  ~Entry() {
    if (timer) timeKillEvent(timer);
    if (image) {
      image->CancelLoads();
      image->Release();
    }
  }
};

// The destructor body stops the timer, then the sequencer member is destroyed and lets its
// pictures go through the queue. The queue must still be usable at that moment.
struct CVideoBitmap::SlideEntry {
  std::unique_ptr<CSlideShowBase> sequencer;
  int id = 0;
  SlideEntry* next = nullptr;
  UINT timer = 0;

  ~SlideEntry() {
    if (timer) timeKillEvent(timer);
  }
};

CVideoBitmap::CVideoBitmap() = default;

CVideoBitmap::~CVideoBitmap() { Clear(); }

// The caller holds m_lock. Paths match byte for byte, so two spellings of one file get two
// entries.
CVideoBitmap::Entry* CVideoBitmap::Find(const char* path) {
  if (!path) return nullptr;
  for (Entry* entry = m_first; entry; entry = entry->next)
    if (std::strcmp(entry->path.c_str(), path) == 0) return entry;
  return nullptr;
}

// Walks the links rather than the entries, so the first entry needs no case of its own. An entry
// that is not in the list is left alone.
void CVideoBitmap::Remove(Entry* entry) {
  for (Entry** link = &m_first; *link; link = &(*link)->next) {
    if (*link != entry) continue;
    *link = entry->next;
    delete entry;
    return;
  }
}

BITMAPINFOHEADER* CVideoBitmap::RenderPicture(const char* path, CBitmapInfo* record) {
  if (!path || !*path) return nullptr;
  std::lock_guard<std::recursive_timed_mutex> hold(m_lock);
  RemoveDue();
  if (Entry* entry = Find(path)) {
    // Setting the timer to 0 matters as well as killing it: if the callback has already stored the
    // id in m_due, RemoveDue finds no entry with that id and the picture stays.
    if (entry->timer) timeKillEvent(entry->timer), entry->timer = 0;
    return entry->image->Render(record);
  }
  auto* image = new CZTThreadedBitmap;
  // This reference belongs to the function and is given back at its end. The entry takes its own,
  // so after a failed load the Release below drops the only one taken here.
  image->AddRef();
  BITMAPINFOHEADER* result = nullptr;
  if (image->LoadWithInfo(path, record)) {
    ++m_loads;
    auto* entry = new Entry;
    entry->image = image;
    image->AddRef();
    entry->path = path;
    entry->next = m_first;
    m_first = entry;
    result = image->Render(record);
  }
  image->Release();
  return result;
}

void CALLBACK CVideoBitmap::OnReleaseTimer(UINT id, UINT, DWORD_PTR user, DWORD_PTR, DWORD_PTR) {
  reinterpret_cast<CVideoBitmap*>(user)->ReleaseByTimer(id);
}

// The callback never waits for the list lock: a timer is killed under
// that lock, and the kill waits for a running callback. When the lock is
// busy, the next holder removes the entry.
void CVideoBitmap::ReleaseByTimer(UINT id) {
  {
    // The id is stored before the list lock is tried. If the lock is busy the id waits in m_due
    // for the next RemoveDue, such as the one in Unlock.
    std::lock_guard<std::mutex> hold(m_dueLock);
    m_due.push_back(id);
  }
  std::unique_lock<std::recursive_timed_mutex> hold(m_lock, std::try_to_lock);
  if (hold.owns_lock()) RemoveDue();
}

// The caller holds m_lock. The ids are swapped out so that m_dueLock is free while entries are
// deleted: a deletion can kill another timer, and a kill that waits for a callback blocked on
// m_dueLock would not end. An id that fits no entry is dropped.
void CVideoBitmap::RemoveDue() {
  std::vector<UINT> due;
  {
    std::lock_guard<std::mutex> hold(m_dueLock);
    due.swap(m_due);
  }
  for (UINT id : due) {
    Entry* picture = m_first;
    while (picture && picture->timer != id) picture = picture->next;
    if (picture) {
      // The timer has fired: killing it again is not needed.
      picture->timer = 0;
      Remove(picture);
      continue;
    }
    for (SlideEntry** link = &m_firstSlideshow; *link; link = &(*link)->next) {
      if ((*link)->timer != id) continue;
      // Unlinked before it is deleted, because the sequencer's destructor comes back into this
      // object and starts release timers for its pictures.
      SlideEntry* gone = *link;
      gone->timer = 0;
      *link = gone->next;
      delete gone;
      break;
    }
  }
}

void CVideoBitmap::ScheduleRelease(const char* path) {
  std::lock_guard<std::recursive_timed_mutex> hold(m_lock);
  Entry* entry = Find(path);
  // A running timer keeps its first deadline: a picture let go at 0 ms and again at 600 ms still
  // goes at about 1000 ms.
  if (!entry || entry->timer) return;
  entry->timer = timeSetEvent(kReleaseDelayMs, kReleaseResolutionMs, OnReleaseTimer,
                              reinterpret_cast<DWORD_PTR>(this), TIME_ONESHOT);
}

void CVideoBitmap::SetCurrentPicture(const char* path, int) {
  // Copied first, as `path` may point into m_current, which is overwritten below. Null counts as
  // no picture.
  const std::string next = path ? path : "";
  if (std::strcmp(next.c_str(), m_current.c_str()) == 0) return;
  const std::string previous = m_current;
  m_current = next;
  if (!previous.empty()) ScheduleRelease(previous.c_str());
}

void CVideoBitmap::SetPendingPicture(const char* path) {
  std::string previous;
  {
    // m_pendingLock is given up before ScheduleRelease takes m_lock, so the two are not nested
    // here and cannot block each other. Setting the same path again starts its release, which the
    // next RenderPendingOnce stops.
    std::lock_guard<std::mutex> hold(m_pendingLock);
    previous.swap(m_pending);
    m_pending = path ? path : "";
    m_pendingRendered = false;
  }
  // A picture loaded ahead and never shown goes like a shown one.
  if (!previous.empty() && std::strcmp(previous.c_str(), m_current.c_str()) != 0) ScheduleRelease(previous.c_str());
}

void CVideoBitmap::RenderPendingOnce(CBitmapInfo* record) {
  std::string path;
  {
    std::lock_guard<std::mutex> hold(m_pendingLock);
    if (m_pending.empty() || m_pendingRendered) return;
    // Marked before the load, so a picture that cannot be loaded is not tried at each frame.
    m_pendingRendered = true;
    path = m_pending;
  }
  // Rendering works on a copy, so loading ahead leaves the caller's record, with its nextCallTime,
  // as it was.
  CBitmapInfo copy = record ? *record : CBitmapInfo();
  RenderPicture(path.c_str(), &copy);
}

bool CVideoBitmap::DiscardEdits(const char* path) {
  std::unique_lock<std::recursive_timed_mutex> hold(m_lock, std::defer_lock);
  if (!path || !hold.try_lock_for(std::chrono::milliseconds(kLockWaitMs))) return false;
  if (Entry* entry = Find(path)) {
    // Unmarked first, or the image would write its edits back as it goes.
    if (CZTBitmap* picture = entry->image->GetFullPicture()) picture->SetModified(0);
    Remove(entry);
  }
  // The lock is still held, so no RenderPicture on another thread can load the old side file
  // between the removal of the entry and this deletion.
  DeleteJpxFile(path);
  return true;
}

int CVideoBitmap::FinalisePicture(const char* path) {
  std::unique_lock<std::recursive_timed_mutex> hold(m_lock, std::defer_lock);
  if (!path || !hold.try_lock_for(std::chrono::milliseconds(kLockWaitMs))) return 0;
  Entry* entry = Find(path);
  if (!entry) return 0;
  entry->image->TakeOverLoaded(true);
  CZTBitmap* picture = entry->image->GetFullPicture();
  const int done = picture ? picture->Finalise() : 0;
  // Also reached when there is no full picture. With the entry gone, the next render loads the
  // picture anew.
  if (!done) Remove(entry);
  return done;
}

bool CVideoBitmap::RevertToOriginal(const char* path) {
  std::unique_lock<std::recursive_timed_mutex> hold(m_lock, std::defer_lock);
  if (!path || !hold.try_lock_for(std::chrono::milliseconds(kLockWaitMs))) return false;
  CKeptOriginal original(path);
  // Tested before the entry is touched, so a picture without a kept original keeps its entry and
  // its edits.
  if (!original.Exists()) return false;
  if (Entry* entry = Find(path)) {
    if (CZTBitmap* picture = entry->image->GetFullPicture()) picture->SetModified(0);
    Remove(entry);
  }
  // By now the entry is gone. When the copy back fails the side file stays, and the next render
  // loads the picture again.
  if (!original.Restore()) return false;
  DeleteJpxFile(path);
  // The database and the thumbnails follow the restored picture.
  PostFileChangeNotification(path, path, 0);
  return true;
}

void CVideoBitmap::SetPictureComment(const char* path, const char* text) {
  if (!path || !text) return;
  std::lock_guard<std::recursive_timed_mutex> hold(m_lock);
  Entry* entry = Find(path);
  if (!entry) return;
  // A full picture still loading may have read the old comment already:
  // the comment goes into the picture it hands over.
  entry->image->TakeOverLoaded(true);
  if (CZTBitmap* picture = entry->image->GetFullPicture()) picture->TakeComment(text);
}

bool CVideoBitmap::HasEdits(const char* path) {
  if (!path || !*path) return false;
  {
    std::unique_lock<std::recursive_timed_mutex> hold(m_lock, std::defer_lock);
    if (hold.try_lock_for(std::chrono::milliseconds(kLockWaitMs))) {
      if (Entry* entry = Find(path))
        if (CZTBitmap* picture = entry->image->GetFullPicture()) return picture->HasEdits();
    }
  }
  // Reached when the picture has no entry, has no full picture yet, or the lock was not had in
  // time. The answer then rests on whether a side file exists.
  return GetFileAttributes(EditSideFilePath(path).c_str()) != INVALID_FILE_ATTRIBUTES;
}

void CVideoBitmap::SaveAllPictures() {
  std::lock_guard<std::recursive_timed_mutex> hold(m_lock);
  for (Entry* entry = m_first; entry; entry = entry->next) entry->image->SaveParameters();
}

void CVideoBitmap::Clear() {
  std::lock_guard<std::recursive_timed_mutex> hold(m_lock);
  // The sequencers first: they let their pictures go into the list.
  while (m_firstSlideshow) {
    SlideEntry* entry = m_firstSlideshow;
    // The head moves on before the delete, so the list is whole while the sequencer's destructor
    // runs. Timers it starts for its pictures are killed by the entry destructors in the second
    // loop.
    m_firstSlideshow = entry->next;
    delete entry;
  }
  while (m_first) {
    Entry* entry = m_first;
    m_first = entry->next;
    delete entry;
  }
}

bool CVideoBitmap::HasEntry(const char* path) {
  std::lock_guard<std::recursive_timed_mutex> hold(m_lock);
  RemoveDue();
  return Find(path) != nullptr;
}

// Does not call RemoveDue, so an entry whose timer has fired but which is not yet removed still
// counts as due.
bool CVideoBitmap::IsReleaseDue(const char* path) {
  std::lock_guard<std::recursive_timed_mutex> hold(m_lock);
  const Entry* entry = Find(path);
  return entry && entry->timer != 0;
}

int CVideoBitmap::GetEntryCount() {
  std::lock_guard<std::recursive_timed_mutex> hold(m_lock);
  RemoveDue();
  int count = 0;
  for (Entry* entry = m_first; entry; entry = entry->next) ++count;
  return count;
}

CVideoBitmap::SlideEntry* CVideoBitmap::FindSlideshow(int id) {
  for (SlideEntry* entry = m_firstSlideshow; entry; entry = entry->next)
    if (entry->id == id) return entry;
  return nullptr;
}

BITMAPINFOHEADER* CVideoBitmap::RenderSlideshow(SlideshowEntry& entry, CBitmapInfo* record) {
  std::lock_guard<std::recursive_timed_mutex> hold(m_lock);
  RemoveDue();
  if (record) record->nextCallTime = 0;
  // The id is written back into the caller's entry, which must be kept for later calls to reach
  // the same sequencer. Counting starts at 1, leaving 0 for no id.
  if (entry.slideshowId == 0) entry.slideshowId = ++m_slideshowCounter;
  SlideEntry* slide = FindSlideshow(entry.slideshowId);
  if (slide) {
    if (slide->timer) timeKillEvent(slide->timer), slide->timer = 0;
  } else {
    slide = new SlideEntry;
    slide->id = entry.slideshowId;
    // The flag is read only when the sequencer is made; changing it later under the same id has no
    // effect.
    if (entry.flags & 0x1)
      slide->sequencer = std::make_unique<CPlaylistSlideshow>(*this);
    else
      slide->sequencer = std::make_unique<CSlideShow>(*this);
    slide->next = m_firstSlideshow;
    m_firstSlideshow = slide;
  }
  return slide->sequencer->Render(entry, record);
}

BITMAPINFOHEADER* CVideoBitmap::GetSlideshowFadeImage(const SlideshowEntry& entry, int* alpha, CBitmapInfo* record) {
  std::lock_guard<std::recursive_timed_mutex> hold(m_lock);
  SlideEntry* slide = FindSlideshow(entry.slideshowId);
  return slide ? slide->sequencer->GetFadeImage(alpha, record) : nullptr;
}

// Shares the callback with the pictures, and RemoveDue searches both lists for the id. The
// sequencer lets its pictures go only when it is deleted, so they can stay for about two seconds
// after this call.
void CVideoBitmap::ReleaseSlideshowLater(const SlideshowEntry& entry) {
  std::lock_guard<std::recursive_timed_mutex> hold(m_lock);
  SlideEntry* slide = FindSlideshow(entry.slideshowId);
  if (!slide) return;
  if (!slide->timer)
    slide->timer = timeSetEvent(kReleaseDelayMs, kReleaseResolutionMs, OnReleaseTimer,
                                reinterpret_cast<DWORD_PTR>(this), TIME_ONESHOT);
}

void CVideoBitmap::PauseSlideshows() {
  std::lock_guard<std::recursive_timed_mutex> hold(m_lock);
  for (SlideEntry* entry = m_firstSlideshow; entry; entry = entry->next) entry->sequencer->OnPause();
}

bool CVideoBitmap::HasSlideshow(int id) {
  std::lock_guard<std::recursive_timed_mutex> hold(m_lock);
  RemoveDue();
  return FindSlideshow(id) != nullptr;
}

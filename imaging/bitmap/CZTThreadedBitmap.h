#pragma once
// The working image of a picture the engine shows: at once the picture's
// cached preview, while the full picture loads on the image-load job
// thread; the rendering thread swaps the finished picture in at its next
// render. The full picture is loaded into an image of its own and handed
// over whole, so the rendering thread never sees a half-loaded picture.
// Without a cached preview the picture loads on the calling thread, and
// the preview is made for the next time on the job thread.

#include <atomic>
#include <functional>
#include <mutex>
#include <string>

#include "imaging/record/CBitmapInfo.h"
#include "platform/base/WinTypes.h"
#include "platform/gdi/GdiTypes.h"

class CZTBitmap;
class IPackedBitmapAbstraction;

class CZTThreadedBitmap {
 public:
  // The cached preview of a picture (one reference for the caller), or null.
  using PreviewSource = std::function<IPackedBitmapAbstraction*(const char* path)>;

  CZTThreadedBitmap();
  ~CZTThreadedBitmap();
  CZTThreadedBitmap(const CZTThreadedBitmap&) = delete;
  CZTThreadedBitmap& operator=(const CZTThreadedBitmap&) = delete;

  LONG AddRef() { return ++m_refs; }
  LONG Release();

  // 1 when the preview shows and the full load is queued, or the picture
  // was loaded here; 0 when it cannot be read.
  int LoadWithInfo(const char* path, CBitmapInfo* record);
  // Takes a finished load over, then renders the full picture with the
  // record's requests, or hands out the preview. Null without either.
  BITMAPINFOHEADER* Render(CBitmapInfo* record);
  // Waits for a pending full load, then loads the full picture's view anew.
  int Load(const char* path);
  // Writes the edits of the full picture; a preview writes nothing.
  void SaveParameters();
  int IsLoadAllowed() const { return m_cancelled ? 0 : 1; }
  void CancelLoads() { m_cancelled = 1; }
  bool IsFullPicturePresent() const { return m_fullPresent != 0; }
  // The full picture, when it has been taken over.
  CZTBitmap* GetFullPicture() { return m_shown; }
  const std::string& GetFileName() const { return m_path; }
  // Installs a finished full load on the calling (rendering) thread; with
  // `wait` it first waits for the load to finish.
  void TakeOverLoaded(bool wait);
  // The job's work, on the job thread.
  void RunFullLoad();
  // Every job of this image counts itself from its making to its end, run
  // or dropped: a dropped or skipped job never signals its load.
  void OnJobMade() { ++m_jobs; }
  void OnJobGone() { --m_jobs; }

  // Where previews come from; the default asks the thumbnail cache. Tests
  // and the program's start may replace it; null restores the default.
  static void SetPreviewSource(PreviewSource source);

 private:
  int LoadHere(const char* path, CBitmapInfo* record);
  IPackedBitmapAbstraction* FindPreview(const char* path);
  // Whether previews come from the thumbnail cache (no source replaced it).
  static bool UsesCachedPreviews();

  std::atomic<LONG> m_refs{0};
  std::string m_path;
  // The hand-over record from the asking thread to the job.
  CBitmapInfo m_handOver;
  // Touched by the rendering thread only.
  CZTBitmap* m_shown = nullptr;
  IPackedBitmapAbstraction* m_preview = nullptr;
  // A finished load waiting for the take-over.
  std::mutex m_loadedLock;
  CZTBitmap* m_loaded = nullptr;
  HANDLE m_loadedEvent = nullptr;
  std::atomic<int> m_fullPresent{0};
  std::atomic<int> m_cancelled{0};
  std::atomic<int> m_jobs{0};
};

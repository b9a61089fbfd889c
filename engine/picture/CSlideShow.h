#pragma once
// The engine's slideshow sequencers: which picture shows, when the engine
// must render again, and which second picture fades in by how much.
// CSlideShow plays a folder's JPEG files in name order (or the one picture
// while the slideshow is off); CPlaylistSlideshow follows the picture the
// playlist player hands it. The pictures come from the picture queue.

#include <string>
#include <vector>

#include "platform/base/WinTypes.h"
#include "platform/gdi/GdiTypes.h"

class CBitmapInfo;
class CVideoBitmap;

// What a playlist entry tells a sequencer.
struct SlideshowEntry {
  std::string path;
  bool slideshow = false;
  bool crossfade = false;
  int secondsPerPicture = 5;
  int crossfadeMs = 1000;
  // Given by the picture queue; 0 for none yet.
  int slideshowId = 0;
  // Bit 0: the playlist player sequences the pictures.
  DWORD flags = 0;
};

class CSlideShowBase {
 public:
  virtual ~CSlideShowBase() = default;
  // The picture to show (null for none); the record's next-call time says
  // when to render again.
  virtual BITMAPINFOHEADER* Render(const SlideshowEntry& entry, CBitmapInfo* record) = 0;
  // The picture fading in (or out) and its blend value 1-255, else null.
  virtual BITMAPINFOHEADER* GetFadeImage(int* alpha, CBitmapInfo* record) = 0;
  virtual void OnStart() = 0;
  virtual void OnPause() = 0;

 protected:
  // The system's milliseconds; the first call starts the sequence.
  DWORD Now();
  bool m_started = false;
};

class CSlideShow : public CSlideShowBase {
 public:
  static constexpr UINT kNoFolderText = 59473, kNothingLoadsText = 59474;

  explicit CSlideShow(CVideoBitmap& queue) : m_queue(queue) {}
  ~CSlideShow() override;

  BITMAPINFOHEADER* Render(const SlideshowEntry& entry, CBitmapInfo* record) override;
  BITMAPINFOHEADER* GetFadeImage(int* alpha, CBitmapInfo* record) override;
  void OnStart() override { m_slideStart = 0; }
  void OnPause() override {}

  const std::vector<std::string>& GetPictures() const { return m_pictures; }
  const std::string& GetCurrent() const { return m_current; }
  const std::string& GetNext() const { return m_next; }
  int GetFadeValue() const { return m_fade; }

 private:
  void Scan(const std::string& path);
  void Advance();
  void ScheduleNext(const SlideshowEntry& entry, CBitmapInfo* record);

  CVideoBitmap& m_queue;
  bool m_failed = false;
  bool m_initialised = false;
  std::string m_current;
  std::string m_next;
  std::vector<std::string> m_pictures;
  int m_fade = 0;
  int m_index = 0;
  DWORD m_slideStart = 0;
};

class CPlaylistSlideshow : public CSlideShowBase {
 public:
  explicit CPlaylistSlideshow(CVideoBitmap& queue) : m_queue(queue) {}
  ~CPlaylistSlideshow() override;

  BITMAPINFOHEADER* Render(const SlideshowEntry& entry, CBitmapInfo* record) override;
  BITMAPINFOHEADER* GetFadeImage(int* alpha, CBitmapInfo* record) override;
  void OnStart() override { m_start = 0; }
  void OnPause() override {}
  int GetFadeValue() const { return m_fade; }

 private:
  CVideoBitmap& m_queue;
  std::string m_current;
  std::string m_previous;
  DWORD m_start = 0;
  int m_fade = 0;
};

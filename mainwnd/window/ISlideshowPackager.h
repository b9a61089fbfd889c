#pragma once
// Making the photos of a list into a slideshow that runs without the
// program: a self-running program or a screensaver, made by the slideshow
// packager. The export subsystem registers it at start; while none is
// registered the commands stay disabled.

class CFileInfoArray;
class CWnd;

class ISlideshowPackager {
 public:
  enum Kind : int { kProgram = 2, kScreensaver = 3 };
  virtual ~ISlideshowPackager() = default;
  // Hands the pictures among `records` (which stay the caller's) to the
  // packager; false when there is none to hand or it cannot be started.
  virtual bool MakeSlideshow(const CFileInfoArray& records, Kind kind, CWnd* parent) = 0;
};

// Null until registered; not owned.
ISlideshowPackager* GetSlideshowPackager();
void SetSlideshowPackager(ISlideshowPackager* packager);

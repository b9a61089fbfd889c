#pragma once
// "Slideshow options...": the dialog that sets how the pictures of a list
// show in a slideshow (CSlideshowOptionsCommand), registered at start; the
// main window's command asks it.

class CWnd;

class ISlideshowOptions {
 public:
  virtual ~ISlideshowOptions() = default;
  // Edits the settings of the pictures of list `listId` (the album's own
  // per entry, the program's defaults for other lists), opening beside
  // `list`, which stays disabled while a run lasts. Returns when the
  // dialog closes.
  virtual void Run(int listId, CWnd* list) = 0;
};

// Null until registered; not owned.
ISlideshowOptions* GetSlideshowOptions();
void SetSlideshowOptions(ISlideshowOptions* options);

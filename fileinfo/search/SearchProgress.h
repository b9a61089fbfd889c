#pragma once
// A search that runs on the GUI thread does so under a progress box: the
// box shows where the search is and keeps the window alive, and the search
// stops once Escape is held or the box's Cancel was pressed.

#include <memory>

#include "platform/base/WinTypes.h"

class CProgressMessageDlg;
class CWnd;
class IMainWindowProgress;
class IProgressDlg;

// The box of the hard-disk, EXIF and database searches.
inline constexpr UINT kSearchProgressTemplate = 3094;

// The main window's progress box while a search runs; without the main
// window the dialog shows its own, so that the search can be followed and
// cancelled.
class SearchProgress {
 public:
  SearchProgress(const char* text, UINT templateId, CWnd* dialog);
  ~SearchProgress();
  SearchProgress(const SearchProgress&) = delete;
  SearchProgress& operator=(const SearchProgress&) = delete;

  // Null when no box could be shown.
  IProgressDlg* Box() const { return m_box; }

 private:
  IMainWindowProgress* m_window;
  IProgressDlg* m_box = nullptr;
  std::unique_ptr<CProgressMessageDlg> m_own;
};

// One step of the search: false when it must stop; without a box it
// always goes on.
bool SearchProgressStep(IProgressDlg* progress, const char* text, int percent);

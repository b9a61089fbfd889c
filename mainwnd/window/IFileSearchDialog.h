#pragma once
// The search dialog that Database > Search opens, which shows what it finds
// in the explorer list. The search subsystem registers it at start; while
// none is registered the command is not offered.

class CExplorerListBox;
class CFileInfo;
class CListboxFilter;
class CWnd;

class IFileSearchDialog {
 public:
  virtual ~IFileSearchDialog() = default;
  // Modal. The explorer (may be null) gives the current folder and shows
  // the results. `page` is the kind of search to show first (0: chosen by
  // the last search and `selected`), `selected` the file chosen when the
  // search was opened (may be null; the caller keeps it). Gives the search
  // that ran, with a reference for the caller, or null when none ran.
  virtual CListboxFilter* Run(CWnd* parent, CExplorerListBox* explorer, int page, CFileInfo* selected) = 0;
  // What the user chose to do with the hits of the search Run gave last.
  enum Aim : int { kListHits = 0, kAddHitsToAlbum = 1, kBrowseToFirstHit = 2 };
  virtual int GetLastAim() const { return kListHits; }
};

// Null until registered; not owned.
IFileSearchDialog* GetFileSearchDialog();
void SetFileSearchDialog(IFileSearchDialog* dialog);

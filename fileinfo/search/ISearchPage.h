#pragma once
// A page of the search dialog that a subsystem above this one provides:
// the similar-photo page of the face recognition. That subsystem registers
// a maker at start; while none is registered the dialog offers no such
// page.

#include <memory>

class CFileSearchDescription;
class CFileSearchDescriptionBase;
class CSubPageBase;
class CWnd;
class IProgressDlg;

class ISearchPage {
 public:
  virtual ~ISearchPage() = default;
  // The page's window, made by the dialog inside its tab control.
  virtual CSubPageBase& Window() = 0;
  // Once the page's window exists: fills it from what the dialog was
  // opened with (may be null); descriptions of other kinds are ignored
  // but for the file record they carry.
  virtual void LoadDescription(CFileSearchDescriptionBase* input) = 0;
  // The page's own limit of results, 0 when the dialog's applies.
  virtual int GetResultLimit() const = 0;
  // Runs the search under `progress` (may be null); the description with
  // its results, borrowed from the page, or null when the search failed.
  virtual CFileSearchDescription* StartSearch(int maxResults, IProgressDlg* progress) = 0;
};

using SearchPageMaker = std::unique_ptr<ISearchPage> (*)(CWnd* host);

// Null until registered.
SearchPageMaker GetSimilarPhotoSearchPageMaker();
void SetSimilarPhotoSearchPageMaker(SearchPageMaker maker);

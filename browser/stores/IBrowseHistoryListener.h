#pragma once
// How lists reach the main window's history: the main window shows the
// entry's list and moves it there, and hands out its back/forward history.

class CBrowseFileInfo;
class CBrowseHistoryList;

class IBrowseHistoryListener {
 public:
  virtual void OnBrowseTo(CBrowseFileInfo* entry) = 0;
  virtual CBrowseHistoryList* GetBrowseHistory() = 0;

 protected:
  ~IBrowseHistoryListener() = default;
};

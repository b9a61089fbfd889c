#pragma once
// What a selection in one of the navigator's lists does: the list's browse
// state is opened in the explorer list 2950. A folder (the desktop tree, a
// folder of the folder list that exists on disk) browses the explorer
// there; a database filter (categories, calendar days, a folder known only
// to the database) shows the filter's files. A list without a state leaves
// the explorer as it is.

class CKestruneDlg;

class CNavigatorSelection {
 public:
  static constexpr int kExplorer = 2950, kCategories = 2956, kDesktopTree = 2957, kCalendar = 2958, kFolders = 2959;

  explicit CNavigatorSelection(CKestruneDlg& window) : m_window(window) {}

  // A selection notification (WM_COMMAND, code 1) of list `listId`; false
  // when the id is not a navigator list's, so that the caller goes on.
  bool OnSelection(int listId);
  // A check change of list `listId` (message 1376); only the category
  // list's open its state. True when the id was the category list's.
  bool OnCheckChanged(int listId);
  // Opens `state`, the result of `listId`'s GetFilter, in the explorer and
  // gives the caller's reference back. The category list and the calendar
  // give database filters; the folder list gives browse entries. False when
  // nothing was opened.
  bool ApplyBrowseInfo(int listId, void* state);

 private:
  bool ApplyFilterOf(int listId);
  bool OnDesktopTreeSelection();

  CKestruneDlg& m_window;
};

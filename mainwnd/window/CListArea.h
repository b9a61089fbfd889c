#pragma once
// The part of the main window that shows the active browser list: a child
// window that keeps the list boxes made for it by their ids and sizes the
// one it shows to itself. The lists come from the registered list factory;
// without one the area stays empty.

#include <map>
#include <memory>

#include "platform/mfc/CWnd.h"

class CRV_RVTLCBaseListbox;

class CListArea : public CWnd {
 public:
  CListArea();
  ~CListArea() override;

  using CWnd::Create;
  BOOL Create(CWnd* parent, UINT id);
  // The list box of `listId` when it was made and has a window; else null.
  CRV_RVTLCBaseListbox* GetList(int listId) const;
  // Makes (or, with `force`, remakes) the list and shows it in place of the
  // current one; null when no list of that id can be made.
  CRV_RVTLCBaseListbox* ShowList(int listId, int mode, bool force);
  // The id of the list shown now, 0 for none.
  int GetCurrentListId() const { return m_current; }
  // The colour shown while no list covers the area.
  void SetBackgroundColor(COLORREF colour) { m_background = colour; }
  // Destroys every list box.
  void Clear();
  // The picture view's document panel stands above the explorer list while
  // that list shows its strip (the main window's area only).
  void EnablePicturePanel();
  bool HasPicturePanel() const { return m_panel; }
  // Lays the shown list out again (its view may have changed).
  void Relayout() { PlaceCurrent(); }
  // The window the area was made on, which gets the commands its lists
  // pass on wherever the area is shown (in another window's splitter).
  CWnd* GetCommandTarget();

 protected:
  LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override;
  // The part of the client area the shown list covers; all of it here.
  virtual RECT ListRect();
  void PlaceCurrent();

 private:
  static void Dispose(std::unique_ptr<CRV_RVTLCBaseListbox>& list);

  std::map<int, std::unique_ptr<CRV_RVTLCBaseListbox>> m_lists;
  int m_current = 0;
  bool m_panel = false;
  CWnd* m_commandTarget = nullptr;
  COLORREF m_background = RGB(47, 51, 59);
};

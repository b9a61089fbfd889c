#pragma once
// A static two-pane splitter with a skinned bar: two columns (orientation 0)
// or two rows (orientation 1), each a CRvSplitterView. When the splitter
// grows or shrinks, one pane (the fixed pane) keeps its size; dragging the
// bar never makes a pane smaller than its minimum. The bar can be locked and
// the second pane collapsed (collapsing locks, expanding unlocks).
//
// The class library's splitter window is not part of the platform layer; this
// one keeps the parts of it the program relies on: per pane a current, an
// ideal and a minimum size, the bar's gap, and a layout in which the first
// pane takes its ideal size and the second the rest.

#include "gfx/dib/CRV_DIB.h"
#include "platform/mfc/CWnd.h"

class CRvSplitterView;
class IUnhandledMsgDst;

class CRvSplitter : public CWnd {
 public:
  // The first pane's window id; the second pane's is this + 1 (columns) or
  // + 16 (rows).
  static constexpr UINT kFirstPaneId = 0xE900;
  enum DrawKind { kSplitBox, kSplitBar, kSplitIntersection, kSplitBorder };

  CRvSplitter();
  ~CRvSplitter() override;

  using CWnd::Create;
  // Orientation 0: two columns; 1: two rows; any other value fails.
  bool Create(CWnd* parent, int orientation, int barWidth, int fixedPane);
  // Called by a pane view when it is created.
  void RegisterPane(CRvSplitterView* view);
  // Called by a pane view whose window is going.
  void UnregisterPane(CRvSplitterView* view);
  // True when both pane views exist (each existing one hosts its window).
  bool SetPaneWindows(CWnd* first, CWnd* second);
  bool LoadBarPicture(const char* path);
  bool LoadGripPicture(const char* path);
  void SetFillColor(COLORREF colour) { m_fillColor = colour; }
  COLORREF GetFillColor() const { return m_fillColor; }
  void SetLocked(bool locked) { m_locked = locked; }
  bool IsLocked() const { return m_locked; }
  void SetCollapsed(bool collapsed);
  bool IsCollapsed() const { return m_collapsed; }
  void SetMessageHook(IUnhandledMsgDst* hook);

  int GetOrientation() const { return m_orientation; }
  int GetBarGap() const { return m_barGap; }
  // Pane `index` (0 or 1): current and minimum size along the orientation.
  void GetPaneInfo(int index, int& current, int& minimum) const;
  // Sets the pane's ideal (and current) size and its minimum.
  void SetPaneInfo(int index, int ideal, int minimum);
  CRvSplitterView* GetPane(int index) const { return index == 0 ? m_first : index == 1 ? m_second : nullptr; }

  // Adjusts the panes to the size change being handled (see the fixed pane),
  // then places the panes and the bar.
  virtual void RecalcLayout();
  // Draws the bar (only kSplitBar with a device context draws anything).
  virtual void OnDrawSplitter(HDC dc, DrawKind kind, const RECT& rect);
  // The bar's rectangle in client coordinates.
  RECT GetBarRect() const;

  // Bar dragging in client coordinates: the position of the bar's leading
  // edge becomes the first pane's size, bounded by both minimums.
  void TrackColumnSize(int x, int column);
  void TrackRowSize(int y, int row);

 protected:
  LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override;
  LRESULT DefWindowProc(UINT message, WPARAM wParam, LPARAM lParam) override;

 private:
  struct PaneInfo {
    int current = 0;
    int ideal = 0;
    int minimum = 0;
  };
  bool CreatePane(bool second);
  // The room for the two panes along the orientation.
  int Available() const;
  int InsideExtent() const;
  void PlacePanes();
  void Paint();
  bool OnBarMouse(UINT message, LPARAM lParam);

  bool m_creatingSecond = false;
  CRvSplitterView* m_first = nullptr;
  CRvSplitterView* m_second = nullptr;
  int m_orientation = 0;
  bool m_inSizeChange = false;
  int m_width = 0;
  int m_height = 0;
  int m_fixedPane = 1;
  CString m_barPicturePath;
  CRV_DIB m_barPicture;
  COLORREF m_fillColor = RGB(255, 0, 0);
  CRV_DIB m_gripPicture;
  bool m_locked = false;
  bool m_collapsed = false;
  int m_savedFirst = 0;
  int m_savedSecond = 0;
  IUnhandledMsgDst* m_hook = nullptr;
  int m_barGap = 4;
  PaneInfo m_panes[2];
  bool m_tracking = false;
  int m_trackOffset = 0;
};

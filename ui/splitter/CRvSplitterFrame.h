#pragma once
// The child window a dialog places on itself to hold a two-pane splitter.
// It is owned by its creator (never deletes itself with its window); derived
// frames read their look and pane sizes in LoadState and keep them in
// SaveState.

#include "platform/mfc/CWnd.h"
#include "ui/splitter/CRvSplitter.h"

class IUnhandledMsgDst;

class CRvSplitterFrame : public CWnd {
 public:
  CRvSplitterFrame() = default;
  ~CRvSplitterFrame() override;

  using CWnd::Create;
  // A visible child of `parent` at `rect` with its splitter inside.
  BOOL Create(CWnd* parent, const RECT& rect, int orientation, int barWidth, int fixedPane);
  virtual BOOL LoadState() { return 1; }
  virtual BOOL SaveState() { return 1; }

  bool SetPaneWindows(CWnd* first, CWnd* second) { return m_splitter.SetPaneWindows(first, second); }
  void SetLocked(bool locked) { m_splitter.SetLocked(locked); }
  void SetCollapsed(bool collapsed) { m_splitter.SetCollapsed(collapsed); }
  void SetMessageHook(IUnhandledMsgDst* hook);
  // The pane's current size becomes `size`, its minimum unchanged.
  void SetPaneSize(int pane, int size);
  CRvSplitter& GetSplitter() { return m_splitter; }
  int GetOrientation() const { return m_orientation; }

 protected:
  LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override;
  LRESULT DefWindowProc(UINT message, WPARAM wParam, LPARAM lParam) override;
  void PostNcDestroy() override {}

 private:
  int m_orientation = 0;
  CRvSplitter m_splitter;
  int m_barWidth = 4;
  int m_fixedPane = 0;
  IUnhandledMsgDst* m_hook = nullptr;
};

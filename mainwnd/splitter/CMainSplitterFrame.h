#pragma once
// The splitter frame that divides the main window (and the explorer tab)
// into two panes. Its look and the panes' minimum sizes come from the skin's
// "Surface.ini" section named after the frame; the pane sizes are kept per
// user under the same section.

#include "mainwnd/splitter/CForwardMessagesToParent.h"
#include "platform/base/CString.h"
#include "ui/splitter/CRvSplitterFrame.h"

class CRVIniFile;

class CMainSplitterFrame : public CRvSplitterFrame {
 public:
  static constexpr int kDefaultMinLeft = 640;
  static constexpr int kDefaultMinRight = 80;

  explicit CMainSplitterFrame(const char* name);
  ~CMainSplitterFrame() override;

  BOOL LoadState() override { return LoadLayout(); }
  BOOL SaveState() override { return SaveLayout(); }
  // Reads the look and the sizes and lays the panes out; 1.
  BOOL LoadLayout();
  // Writes the panes' current sizes to the user settings; 1.
  BOOL SaveLayout();
  // The same with the files given (the skin's folder, the user settings).
  BOOL LoadLayout(const CString& skinFolder, CRVIniFile& userSettings);
  BOOL SaveLayout(CRVIniFile& userSettings);

  const CString& GetName() const { return m_name; }
  // Where the panes' unhandled keys, commands and drops go; null: the
  // frame's parent.
  void SetForwardTarget(CWnd* target) { m_forwarder.SetTarget(target); }
  COLORREF GetCenterColor() const { return m_centerColor; }

 private:
  CString m_name;
  COLORREF m_centerColor = RGB(255, 0, 0);
  CForwardMessagesToParent m_forwarder;
};

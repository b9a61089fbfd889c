#pragma once
// The toolkit's own tooltip: a borderless top-most popup showing a rich text
// of up to three rows (header, body, footer) with text and image links,
// static images, a rounded or balloon outline and a border, all styled from
// an ini settings file. Owners either register tools and relay their mouse
// moves, or set a text and show it with tracking; one timer drives the
// delay, the tracking and the hiding. A click released over a link posts
// the link message (0x9025) to the owner.

#include <list>
#include <string>
#include <vector>

#include "platform/mfc/CWnd.h"
#include "skin/controls/tooltip/tagsTTTool.h"

// Show flags and state bits of the flags word.
constexpr UINT TT_VISIBLE = 0x02;
constexpr UINT TT_TRACKING = 0x04;
constexpr UINT TT_KEEPSIZE = 0x08;
constexpr UINT TT_ABOVE = 0x10;
constexpr UINT TT_SINGLELINE = 0x20;
constexpr UINT TT_MULTILINE = 0x40;

constexpr UINT_PTR TT_DELAY_TIMER = 739314;
constexpr UINT TT_LINK_MESSAGE = 0x9025;

// Row masks of SetRowLineCount.
constexpr int TT_ROW_HEADER = 1;
constexpr int TT_ROW_BODY = 2;
constexpr int TT_ROW_FOOTER = 4;
constexpr int TT_ROW_ALL = 8;

// Default colour table shared by all tooltips (indices of SetDefaultColor).
extern COLORREF g_ttDefaultColors[10];
extern int g_ttLineHeight;

class CRV_ToolTip : public CWnd {
 public:
  CRV_ToolTip();
  ~CRV_ToolTip() override;

  // Window side.
  using CWnd::Create;
  virtual BOOL Create(CWnd* owner, UINT classStyle, const char* styleSection);
  virtual bool Show(int tool, const POINT* at, UINT showFlags);
  virtual bool ShowText(const char* text, const POINT* at, UINT showFlags);
  virtual bool ReadColor(const char* file, const char* section, const char* key, COLORREF* out);
  virtual bool ReadRect(const char* section, const char* key, RECT* out, int reserved, bool withSectionOffset);
  virtual void AdjustLinkBitmapPath(char* path, int size, const char* drive, const char* folder, const char* name,
                                    const char* extension, int sheet);
  virtual void HitTestOwner(int* result, int x, int y, bool wantText, int cookie, int reserved = 0);
  virtual bool TrackOwner(int* result, HWND underCursor);
  virtual bool CanShow(bool forShow);
  virtual void GetSeparatorColors(COLORREF* upper, COLORREF* lower);
  virtual UINT MapMessage(UINT message);

  void RelayMouseMove(int x, int y, int cookie);
  void Hide();
  void Pop();
  static void PopAll();
  void StartDelayTimer();
  void StopTimers(bool killTimer);
  bool HitTest(int x, int y, bool wantText);
  bool CheckTrackOwner();
  int ToolFromPoint(POINT point) const;

  // Tools.
  int AddTool(const char* text, const RECT* rect);
  bool UpdateTipText(const char* text, int id, const RECT* rect);
  void ResetTool(tagsTTTool& tool, const char* text);
  void ClearTool(int id);
  bool IsTool(int id) const;
  tagsTTTool* FindTool(int id);
  bool SetCurrentTool(int id);
  bool SetRowLineCount(int rowMask, int lines, int id);
  bool LoadStyle(const char* section, int id, const char* file);
  void SetDefaultStyle(const char* section, const char* file);
  static void LoadDefaultColors(const char* file, const char* section);
  static void SetDefaultColor(int index, COLORREF colour);
  static void SetSettingsFile(const char* path);
  static const std::string& GetSettingsFile();
  // Each non-null sheet replaces the shared one (the tooltip takes it).
  static void SetLinkSheets(CRV_DIB* normal, CRV_DIB* pressed, CRV_DIB* hover);
  static bool ReadIniInts(const char* file, const char* section, const char* key, int out[4]);
  bool AddTextLink(const char* section, const char* label, int id, const char* file);
  bool AddGraphicLink(const char* section, const char* label, int id, const char* file);
  bool AddStaticFromSection(const char* section, int id);
  bool SetLinkFont(const char* fontSection, int id);

  // State for owners and tests.
  UINT GetFlags() const { return m_flags; }
  int GetCurrentTool() const { return m_currentTool; }
  const tagsTTTool& GetTemplate() const { return m_template; }
  POINT GetContentOffset() const { return m_contentOffset; }
  CWnd* GetOwnerWindow() const { return m_owner; }
  int GetFontCount() const { return static_cast<int>(m_fonts.size()); }
  // The action text of the last link message (lParam points at it).
  const std::string& GetPostedText() const;

 protected:
  afx_msg void OnPaint();
  afx_msg LRESULT OnSetText(WPARAM wParam, LPARAM lParam);
  afx_msg void OnTimer(UINT_PTR id);
  afx_msg BOOL OnEraseBkgnd(CDC* dc);
  afx_msg void OnLButtonDown(UINT flags, CPoint point);
  afx_msg void OnLButtonUp(UINT flags, CPoint point);
  afx_msg void OnMouseMove(UINT flags, CPoint point);
  DECLARE_MESSAGE_MAP()

 private:
  friend class TooltipToolParser;

  tagsTTTool* CurrentTool();
  int GrowTools();
  void LoadToolStyle(tagsTTTool& tool, const char* section, const char* file);
  void Layout(const char* text);
  void MeasureLines(tagsTTTool& tool, const std::string& text, HDC dc);
  void WrapText(tagsTTTool& tool, HDC dc);
  int LinkWidth(const tagsTTLink& link, HDC dc, int* height) const;
  void PaintBackground(HDC dc, const RECT& client);
  void PaintStatics(HDC dc, const RECT& client, tagsTTTool& tool);
  void PaintText(HDC dc, const RECT& client);
  void PlaceWindow(tagsTTTool& tool, POINT point);
  bool LoadLinkSheets();
  HFONT LinkFont(const tagsTTLink& link) const;
  POINT CursorInOwner() const;

  CWnd* m_owner = nullptr;
  HWND m_showWindow = nullptr;
  POINT m_showPoint{0, 0};
  int m_ticks = 0;
  std::vector<tagsTTTool> m_tools;
  int m_usedTools = 0;
  POINT m_lastPoint{-1, -1};
  int m_currentTool = 0;
  int m_ownerTextPending = 0;
  int m_popped = 0;
  int m_cookie = 0;
  int m_delay = 600;
  tagsTTTool m_template;
  std::vector<tagsTTFont> m_fonts;
  UINT m_flags = 0;
  POINT m_contentOffset{0, 0};
  bool m_buttonDown = false;
  std::string m_layoutText;  // the text as laid out (wrapped)
  std::list<std::string> m_postedTexts;  // kept until the next link message
};

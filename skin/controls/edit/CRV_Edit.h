#pragma once
// The skinned edit: a standard edit with custom colours, an owner-drawn or
// skin-drawn frame, a frame shown only on hover or focus ("like static"), a
// level bar under the text and a number mode. A number edit holds a value
// with a step and optional bounds, formats it with a printf format and lets
// the user change it with the navigation keys, the wheel, the toolkit's step
// message and vertical mouse drags; it validates and reformats on Enter and
// on focus changes and reports every change to its parent (EN_CHANGE) and
// its listeners, at once or 50 ms after the last one.

#include <memory>
#include <string>

#include "gfx/dib/CRV_DIB.h"
#include "gfx/draw/tagsRVGUIGenericOptions.h"
#include "platform/mfc/CEdit.h"
#include "platform/mfc/MessageMap.h"
#include "skin/controls/edit/CRV_EditListenerAccu.h"
#include "skin/core/controlbase/CRV_ControlBase.h"

class CFont;
class CRVEditValueTable;
class CRV_HostScrollBar;
struct ScrollBarSetup;

// Flags ("RVE_").
constexpr DWORD RVE_DONT_SHOW_UNIT_BITMAP = 0x1;
constexpr DWORD RVE_RADIX_MS = 0x2;
constexpr DWORD RVE_RADIX_HZ = 0x4;
constexpr DWORD RVE_FLG_TEMPEDIT = 0x8;
constexpr DWORD RVE_NOTIFY_ENTER = 0x20;
constexpr DWORD RVE_USE_TIMER_FOR_UPDATES = 0x40;
constexpr DWORD RVE_SEND_KILLFOCUS_ON_CHANGE = 0x80;
constexpr DWORD RVE_LIKE_STATIC = 0x100;
constexpr DWORD RVE_DONT_HANDLE_SHIFT = 0x200;
constexpr DWORD RVE_FLOAT_EDIT = 0x400;
constexpr DWORD RVE_BORDER_OWNERDRAWN = 0x800;
constexpr DWORD RVE_LEVELDISPLAY = 0x2000;
constexpr DWORD RVE_STANDARD_EDIT = 0x4000;
constexpr DWORD RVE_DISABLE_MESSAGES = 0x8000;
constexpr DWORD RVE_ENTER_PRESSED = 0x10000;
constexpr DWORD RVE_ESCAPE_PRESSED = 0x20000;
constexpr DWORD RVE_ERASE_BKGND = 0x100000;
constexpr DWORD RVE_LOSE_FOCUS_ON_ENTER = 0x200000;
constexpr DWORD RVE_DONT_HANDLE_UP_DOWN = 0x400000;
constexpr DWORD RVE_NO_NOTIFY_UP_DOWN = 0x800000;
constexpr DWORD RVE_HIGH_PRECISION = 0x1000000;
constexpr DWORD RVE_NOTIFY_LBUTTONUP = 0x2000000;
// SetBackground: size the window to the image.
constexpr DWORD RVE_BITMAPSIZE = 0x80000;

// Extended flags ("RVE_XFLG_").
constexpr DWORD RVE_XFLG_COMBINEFLAGS = 0x1;
constexpr DWORD RVE_XFLG_NOBORDERRESIZE = 0x4;
constexpr DWORD RVE_XFLG_FORMATSETTEXT = 0x8;
constexpr DWORD RVE_XFLG_USERVSCROLLBARH = 0x10;
constexpr DWORD RVE_XFLG_USERVSCROLLBARV = 0x20;
constexpr DWORD RVE_XFLG_FIXSMEAREDCHARS = 0x40;
constexpr DWORD RVE_XFLG_SELECTALLONFOCUS = 0x80;

// Run-time flags ("RVE_RUNTIME_").
constexpr DWORD RVE_RUNTIME_MOUSE_ON_EDIT = 0x1;
constexpr DWORD RVE_RUNTIME_MOUSE_SELECT = 0x2;
constexpr DWORD RVE_RUNTIME_HAS_EDITFRAME = 0x10;
constexpr DWORD RVE_RUNTIME_HAS_ACTIVEFRAME = 0x20;

// Init options ("RVE_OPT_"), applied in the order Init lists them.
constexpr DWORD RVE_OPT_SUBCLASS = 0x1;
constexpr DWORD RVE_OPT_CREATE = 0x2;
constexpr DWORD RVE_OPT_MOVEWINDOW = 0x4;
constexpr DWORD RVE_OPT_INIT = 0x8;
constexpr DWORD RVE_OPT_INITFLAGS = 0x10;
constexpr DWORD RVE_OPT_CUSTOMCOLORS = 0x20;
constexpr DWORD RVE_OPT_BORDERINDENT = 0x80;
constexpr DWORD RVE_OPT_ACTIVEBORDER = 0x100;
constexpr DWORD RVE_OPT_LEVELDISPLAY = 0x200;
constexpr DWORD RVE_OPT_FORMATSTRING = 0x400;
constexpr DWORD RVE_OPT_FONTINDIRECT = 0x800;
constexpr DWORD RVE_OPT_SET_DEFAULT_GUI_FONT = 0x4000;
constexpr DWORD RVE_OPT_HIDESCROLLBARS = 0x8000;
constexpr DWORD RVE_OPT_CREATERVSCROLLBARS = 0x20000;
constexpr DWORD RVE_OPT_RVSCROLLBARH = 0x40000;
constexpr DWORD RVE_OPT_RVSCROLLBARV = 0x80000;
constexpr DWORD RVE_OPT_NONCLIENTEDGE = 0x100000;
constexpr DWORD RVE_OPT_BACKGROUND = 0x200000;

// Last-change causes.
constexpr DWORD RVE_CAUSE_ENTER = 0x10000;
constexpr DWORD RVE_CAUSE_ESCAPE = 0x20000;
constexpr DWORD RVE_CAUSE_TYPED = 0x40000;
constexpr DWORD RVE_CAUSE_DRAG = 0x80000;
constexpr DWORD RVE_CAUSE_PAGE = 0x100000;
constexpr DWORD RVE_CAUSE_WHEEL = 0x200000;
constexpr DWORD RVE_CAUSE_UP = 0x500000;
constexpr DWORD RVE_CAUSE_DOWN = 0x900000;
constexpr DWORD RVE_CAUSE_BUTTONUP = 0x1000000;

// The toolkit's step message: a skinned dialog forwards the wheel with it.
constexpr UINT RVE_WM_STEP = 0x4E0;

// One skinned bar of the init record.
struct tagsRVEditScrollBar {
  const ScrollBarSetup* setup = nullptr;  // the bar's template
  RECT offset{0, 0, 0, 0};
  DWORD style = 0;
  DWORD exStyle = 0;
};

// The creation record, options word first.
struct tagsRVEditInit {
  DWORD options = 0;
  DWORD style = 0;
  RECT rect{0, 0, 0, 0};
  DWORD flags = 0;
  DWORD extendedFlags = 0;
  float step = 1.0f, maximum = 0.0f, minimum = 0.0f;
  CFont* font = nullptr;
  COLORREF backgroundColor = static_cast<COLORREF>(-1);
  COLORREF textColor = static_cast<COLORREF>(-1);
  COLORREF inactiveBackgroundColor = static_cast<COLORREF>(-1);
  RECT borderIndent{3, 3, 3, 3};
  int cornerLengths[2] = {5, 5};
  SHORT cornerThickness = 1;
  COLORREF cornerColor = 0x0000FF;
  COLORREF levelDisplayColor = 0;
  COLORREF levelBackgroundColor = 0xFFFFFF;
  SHORT levelOffset = 5;
  SHORT levelBarHeight = 2;
  char format[512] = "%.2f";
  LOGFONTA font2{};
  SIZE scrollBarSize{0, 0};
  tagsRVEditScrollBar scrollBarH;
  tagsRVEditScrollBar scrollBarV;
  RECT nonClientEdge{0, 0, 0, 0};
  CRV_DIB* background = nullptr;
  const tagsRVGUIGenericOptions* backgroundOptions = nullptr;
  RECT framePlacement{0, 0, 0, 0};
  RECT frameMargins{0, 0, 0, 0};
};

class CRV_Edit : public CEdit, public CRV_EditListenerAccu, public CRV_ControlBase {
 public:
  static constexpr UINT_PTR kChangeTimer = 61291;
  static constexpr UINT kChangeDelay = 50;
  // A bound of this value is not set.
  static constexpr float kNoBound = 100000.0f;

  // Dialogs construct with flags 0: the temporary-edit flag would make every
  // dialog edit destroy itself on Enter or focus loss. Templates still set it.
  explicit CRV_Edit(CWnd* owner = nullptr, DWORD flags = 0, DWORD extendedFlags = 0);
  ~CRV_Edit() override;

  BOOL PreTranslateMessage(MSG* message) override;

  bool Init(CWnd* parent, int id, const tagsRVEditInit* init);
  void InitNumber(float step, float maximum, float minimum, DWORD flags, CFont* font, DWORD extendedFlags);
  void SetFlags(DWORD flags, DWORD extendedFlags);
  void SetColors(COLORREF background, COLORREF text, COLORREF inactiveBackground, COLORREF inactiveText);
  RECT SetBorderIndent(const RECT& indent);
  void SetActiveBorder(const RECT& indent, int cornerX, int cornerY, SHORT thickness, COLORREF colour);
  void SetLevelDisplay(COLORREF display, COLORREF background, SHORT offset, SHORT barHeight);
  // Level and range for the level bar; range 0 takes the level from the text.
  void SetLevel(float level, float range);
  // A format that is not a safe format for one double keeps "%.2f".
  void SetFormat(const char* format);
  void SetFontIndirect(const LOGFONT* font);
  bool SetDefaultGuiFont();
  RECT SetNonClientEdge(const RECT& edge);
  bool SetBackground(int mode, const CRV_DIB* source, const RECT& placement, const tagsRVGUIGenericOptions* options);
  void SetEditText(const char* text);
  void GetEditText(CString& text) const;
  void GetClientScreenRect(RECT* rect) const;
  // Not owned; turns stored numbers into shown names and typed names back.
  void SetValueTable(const CRVEditValueTable* table) { m_valueTable = table; }
  void SetPlaceholderText(const char* text) { m_placeholder = text ? text : ""; }
  void SetCoarseFactor(int factor) { m_coarse = factor; }
  void SetFineDivisor(int divisor) { m_fine = divisor > 0 ? divisor : 1; }
  // Drag cursors from the program's resources (-1: none).
  void SetDragCursors(int plain, int control, int shift);

  // Skinned bars beside the client area (0 horizontal, 1 vertical).
  // With a set-up record the bar is set up from it; else it is made in the
  // strip beside the client area.
  bool AttachScrollBar(int which, UINT id, DWORD style, DWORD barFlags, const ScrollBarSetup* setup = nullptr);
  void UpdateScrollBars(int which);
  void DeleteScrollBars(int which);
  CRV_HostScrollBar* GetScrollBarObject(int which) const;

  // ---- state --------------------------------------------------------------------
  DWORD GetFlags() const { return m_flags; }
  DWORD GetEditExtendedFlags() const { return m_extendedFlags; }
  DWORD GetRuntimeFlags() const { return m_runtime; }
  DWORD GetLastChangeCause() const { return m_cause; }
  double GetValue() const { return m_value; }
  void SetValue(double value);
  float GetStep() const { return m_step; }
  float GetMaximum() const { return m_maximum; }
  float GetMinimum() const { return m_minimum; }
  const std::string& GetFormat() const { return m_format; }
  DWORD GetKeySet() const { return m_keySet; }
  int GetUnitPictureIndex() const { return m_unitIndex; }
  int GetRadix() const { return m_radix; }
  CWnd* GetOwnerWindow() const { return m_owner; }
  RECT GetNonClientSizes() const { return m_ncSizes; }
  // The width in pixels of the level bar for the current text or level.
  int GetLevelBarWidth() const;
  bool IsNumberEdit() const { return (m_flags & RVE_FLOAT_EDIT) != 0; }

 protected:
  DECLARE_MESSAGE_MAP()
  afx_msg void OnDestroy();
  afx_msg void OnChar(UINT key, UINT repeat, UINT flags);
  afx_msg void OnSetFocus(CWnd* old);
  afx_msg void OnKillFocus(CWnd* next);
  afx_msg void OnEnable(BOOL enable);
  afx_msg void OnLButtonUp(UINT flags, CPoint point);
  afx_msg void OnLButtonDown(UINT flags, CPoint point);
  afx_msg void OnMouseMove(UINT flags, CPoint point);
  afx_msg BOOL OnSetCursor(CWnd* window, UINT hitTest, UINT message);
  afx_msg void OnTimer(UINT_PTR id);
  afx_msg BOOL OnMouseWheel(UINT flags, short delta, CPoint point);
  afx_msg LRESULT OnStep(WPARAM wParam, LPARAM lParam);
  afx_msg HBRUSH CtlColor(CDC* dc, UINT kind);
  afx_msg void OnNcPaint();
  afx_msg void OnNcCalcSize(BOOL calcValidRects, NCCALCSIZE_PARAMS* params);
  afx_msg void OnCaptureChanged(CWnd* window);
  afx_msg BOOL OnEraseBkgnd(CDC* dc);
  afx_msg void OnPaint();
  afx_msg LRESULT OnSetText(WPARAM wParam, LPARAM lParam);
  afx_msg void OnSize(UINT type, int cx, int cy);
  BOOL OnReflectChange();
  void OnReflectUpdate();
  void OnReflectHScroll();
  void OnReflectVScroll();

 private:
  bool HasMinimum() const { return m_minimum != kNoBound; }
  bool HasMaximum() const { return m_maximum != kNoBound; }
  double Clamp(double v) const;
  double StepWithModifiers() const;
  // The text after one step up or down from `text`; mode 8 the step with
  // modifiers, 0x10 the coarse step.
  std::string Step(const CString& text, int mode, bool up);
  std::string Formatted(double v) const;
  bool Validate();
  void SetTextAndCaret(const std::string& text);
  void ReportChange();
  void NotifyChange();
  bool HandleKeyDown(MSG* message);
  void StepByWheel(bool up);
  void UpdateLikeStaticFrame();
  void FrameChanged();
  void DeleteGdiObjects();
  void DrawLevelBar(CDC* dc);
  void DrawNonClient();
  CRV_Sender Sender() const;
  void SetBarsFromNative(int which, bool redraw);
  RECT BarStrip(int which) const;

  CWnd* m_owner;
  DWORD m_flags = 0;
  DWORD m_extendedFlags = 0;
  bool m_likeStatic = false;
  bool m_dragging = false;
  bool m_customTextColor = false;
  int m_active = 0;
  DWORD m_runtime = RVE_RUNTIME_HAS_EDITFRAME;
  int m_unitIndex = 19;
  int m_radix = 0;
  UINT_PTR m_changeTimer = 0;
  DWORD m_keySet = 0xFD;
  double m_value = 0.0;
  float m_step = 1.0f, m_maximum = 0.0f, m_minimum = 0.0f;
  int m_coarse = 10, m_fine = 10;
  std::string m_format = "%.2f";
  std::string m_textCopy;
  std::string m_placeholder;
  DWORD m_cause = 0;
  POINT m_dragStart{0, 0}, m_dragPoint{0, 0};
  COLORREF m_textColor = static_cast<COLORREF>(-1);
  COLORREF m_inactiveTextColor;
  COLORREF m_inactiveBackgroundColor;
  COLORREF m_backgroundColor = static_cast<COLORREF>(-1);
  HBRUSH m_backgroundBrush = nullptr;
  HBRUSH m_inactiveBrush = nullptr;
  HBRUSH m_patternBrush = nullptr;
  HBITMAP m_patternBitmap = nullptr;
  CRV_DIB m_backgroundImage;
  RECT m_framePlacement{0, 0, 0, 0};
  RECT m_frameMargins{0, 0, 0, 0};
  tagsRVGUIGenericOptions m_backgroundOptions;
  int m_cursors[3] = {-1, -1, -1};
  RECT m_ncEdge{0, 0, 0, 0};
  RECT m_ncSizes{0, 0, 0, 0};
  RECT m_borderIndent{3, 3, 3, 3};
  int m_corner[2] = {5, 5};
  SHORT m_cornerThickness = 1;
  COLORREF m_cornerColor = 0x0000FF;
  COLORREF m_levelColor;
  COLORREF m_levelBackground = 0xFFFFFF;
  SHORT m_levelOffset = 5, m_levelBarHeight = 2;
  float m_levelRange = 0.0f, m_levelValue = -1.0f;
  std::unique_ptr<CFont> m_font;
  const CRVEditValueTable* m_valueTable = nullptr;
  std::unique_ptr<CRV_HostScrollBar> m_bars[2];
};

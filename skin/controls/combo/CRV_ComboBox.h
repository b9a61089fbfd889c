#pragma once
// The toolkit's combo box: a standard combo box that draws its entries
// itself (grey when disabled, or with a bitmap), can count separator
// entries out of its indexes, and in its button look hides the combo and
// lets a skinned button open a skinned menu of the entries.

#include <memory>
#include <string>
#include <vector>

#include "platform/mfc/CComboBox.h"
#include "platform/mfc/MessageMap.h"
#include "skin/controls/combo/CRV_ComboBoxListenerAccu.h"
#include "skin/core/controlbase/CRV_ControlBase.h"
#include "skin/core/listeners/CRV_UniButtonListener.h"

class CRV_DIB;
class CRV_Menu;
class CRV_UniButton;
struct tagsRVBBorderStyle;
struct tagsRVBTemplate;
struct tagsRVGUIGenericOptions;
struct tagsRVMenuSettings;

// Combo style word.
constexpr DWORD RVCB_STYLE_NONE = 0x0;
constexpr DWORD RVCB_STYLE_ENABLE_DISABLE = 0x1;
constexpr DWORD RVCB_STYLE_BITMAP = 0x2;
constexpr DWORD RVCB_STYLE_OTHER = 0x4;
constexpr DWORD RVCB_DISABLE_MESSAGES = 0x8;
constexpr DWORD RVCB_LEAVE_SELECTION = 0x10;
constexpr DWORD RVCB_CHANGE_BUTTONNOTIFYID = 0x20;
constexpr DWORD RVCB_FIXED_TEXT = 0x40;
constexpr DWORD RVCB_STYLE_EDITLOOK = 0x80;
constexpr DWORD RVCB_INTERPRET_MENUBREAK = 0x100;
constexpr DWORD RVCB_INTERPRET_SEPARATOR = 0x200;
constexpr DWORD RVCB_STYLE_IMAGECOMBO = 0x400;
constexpr DWORD RVCB_NO_UNIBUTTON_KEYNAVI = 0x800;
constexpr DWORD RVCB_IGNORE_SEPARATORS_ON_SEL = 0x1000;

// Entry item data: the entry is enabled.
constexpr DWORD_PTR RVCB_DATA_ENABLE = 0x10000000;

// Menu positions.
constexpr DWORD RVCB_MENUALIGN_BUTTONTOPLEFT = 0;
constexpr DWORD RVCB_MENUALIGN_BUTTONBOTTOMRIGHT = 1;
constexpr DWORD RVCB_MENUALIGN_BOTTOMLEFT = 2;

// Skin files give the button's flags with these names.
constexpr DWORD RVCB_DEFAULT_BUTTONFLAGS = 0xE8100008;
constexpr DWORD RVCB_DEFAULT_BUTTONXFLAGS = 0x1;

// Sent to the parent when a native choice is accepted (wParam: control id).
constexpr UINT RVCB_WM_SELECTED = 0x55E;

// Init options ("RVCB_OPT_"), applied in the order Init lists them.
constexpr DWORD RVCB_OPT_SUBCLASS = 0x1;
constexpr DWORD RVCB_OPT_CREATE = 0x2;
constexpr DWORD RVCB_OPT_MOVEWINDOW = 0x4;
constexpr DWORD RVCB_OPT_GETBUTTONID = 0x8;
constexpr DWORD RVCB_OPT_INIT = 0x10;
constexpr DWORD RVCB_OPT_MENUCOLOR = 0x20;
constexpr DWORD RVCB_OPT_TEXTCOLOR = 0x40;
constexpr DWORD RVCB_OPT_DISTEXTCOLOR = 0x80;
constexpr DWORD RVCB_OPT_CHANGEFONT = 0x100;
constexpr DWORD RVCB_OPT_SETDISABLED = 0x200;
constexpr DWORD RVCB_OPT_MOUSEOVERSTATE = 0x400;
constexpr DWORD RVCB_OPT_BORDERSTYLE = 0x800;
constexpr DWORD RVCB_OPT_MENUALIGN = 0x1000;
constexpr DWORD RVCB_OPT_CUSTOMCOMBO = 0x2000;
constexpr DWORD RVCB_OPT_BUTTONTEXTCOLOR = 0x4000;
constexpr DWORD RVCB_OPT_LEFTPIXELS = 0x8000;
constexpr DWORD RVCB_OPT_BUTTONTEXTOFFSET = 0x10000;
constexpr DWORD RVCB_OPT_MENUBREAK = 0x20000;
constexpr DWORD RVCB_OPT_MENUPROPS = 0x40000;
constexpr DWORD RVCB_OPT_MENUPOPUPFLAGS = 0x80000;

// The creation record the dialog designer fills.
struct tagsRVComboInit {
  DWORD options = 0;
  DWORD style = 0;
  RECT rect{0, 0, 0, 0};
  DWORD comboStyle = 0;
  CRV_DIB* normalLook = nullptr;
  CRV_DIB* pressedLook = nullptr;
  RECT lookRect{0, 0, 0, 0};
  RECT arrowRect{0, 0, 0, 0};
  UINT buttonId = 0;
  // The button's flags and extended flags.
  UINT buttonFlags = 0, buttonExtendedFlags = 0;
  int leftPixels = 6;
  COLORREF menuColors[2] = {0, 0xFFFFFF};
  COLORREF textColors[3] = {0, 0, 0};
  // Normal, pressed, mouse-over, highlighted and disabled button texts.
  COLORREF buttonTextColors[5] = {0, 0, 0, 0, 0};
  LOGFONTA font{};
  CRV_DIB* disabledLook = nullptr;
  RECT disabledRect{0, 0, 0, 0};
  CRV_DIB* mouseOverLook = nullptr;
  RECT mouseOverRect{0, 0, 0, 0};
  const tagsRVBBorderStyle* borderStyle = nullptr;
  DWORD menuPosition = 0;
  UINT popupFlagsAdd = 0, popupFlagsRemove = 0;
  CRV_DIB* editFrame = nullptr;
  const tagsRVGUIGenericOptions* editFrameOptions = nullptr;
  const tagsRVBTemplate* editButton = nullptr;
  DWORD editOptions = 0;
  RECT buttonTextRect{0, 0, 0, 0};
  UINT buttonTextFormat = 0;
  char menuBreak[64] = "";
  int imageOffsetX = 0, imageOffsetY = 0;
  const tagsRVMenuSettings* menuProperties = nullptr;
  UINT menuPropertyGroups = 0;
};

// A bitmap entry: the picture drawn before the entry's text.
struct tagsRVComboBitmap {
  const CRV_DIB* dib = nullptr;
};

class CRV_ComboBox : public CComboBox,
                     public CRV_UniButtonListener,
                     public CRV_ComboBoxListenerAccu,
                     public CRV_ControlBase {
 public:
  static constexpr char kDefaultSeparator[] = "$----------$";

  CRV_ComboBox();
  ~CRV_ComboBox() override;

  void PreSubclassWindow() override;
  void DrawItem(LPDRAWITEMSTRUCT draw) override;
  void MeasureItem(LPMEASUREITEMSTRUCT measure) override;
  BOOL DestroyWindow() override;
  // An index past the end counts as enabled.
  virtual bool IsItemEnabled(int index) const;
  BOOL Redraw() override;

  bool Init(CWnd* parent, int id, const tagsRVComboInit* init);
  // Stores the combo style; with RVCB_STYLE_OTHER builds the button look.
  // Nothing without both looks.
  void InitButtonMode(CWnd* notify, CRV_DIB* normal, CRV_DIB* pressed, const RECT& lookRect, const RECT& arrowRect,
                      UINT buttonId, DWORD comboStyle, UINT buttonFlags = 0, UINT buttonExtendedFlags = 0);
  bool SetEditLook(const tagsRVBTemplate* buttonTemplate, DWORD options);
  bool SetEditBackground(const CRV_DIB* frame, const tagsRVGUIGenericOptions* options);
  CRV_UniButton* GetButton() const { return m_button.get(); }
  CRV_UniButton* GetDropButton() const { return m_dropButton.get(); }

  // Logical indexes: separators are not counted with
  // RVCB_INTERPRET_SEPARATOR and RVCB_IGNORE_SEPARATORS_ON_SEL.
  int SetCurSel(int logical);
  int GetCurSel() const;
  void ResetContent();
  int AddBitmapItem(const tagsRVComboBitmap* bitmap, const char* text);
  int InsertBitmapItem(int index, const tagsRVComboBitmap* bitmap, const char* text);
  void SetFont(const LOGFONT& font);
  void SetTextColors(COLORREF a, COLORREF b, COLORREF c);
  void SetMenuColors(COLORREF a, COLORREF b);
  int SetEdgeWidth(int width);
  DWORD SetMenuPosition(DWORD position);
  void ModifyMenuFlags(UINT add, UINT remove);
  void SelectNext(int n = 1);
  void SelectPrevious(int n = 1);
  void ShowControl(BOOL show);

  void SetComboStyleWord(DWORD style) { m_comboStyle = style; }
  DWORD GetComboStyleWord() const { return m_comboStyle; }
  void SetSeparatorText(const char* text) { m_separator = text ? text : ""; }
  void SetMenuBreakText(const char* text) { m_menuBreak = text ? text : ""; }
  void SetNotifyWindow(CWnd* window) { m_notify = window; }
  UINT GetMenuFlags() const { return m_menuFlags; }
  CRV_Menu* GetMenu() const { return m_menu.get(); }
  // The physical entry of a logical index, and back.
  int PhysicalIndex(int logical) const;
  int LogicalIndex(int physical) const;

  // Opens the menu of the entries at the given screen rectangle (the button
  // in the button look) and applies the choice.
  void OpenMenu(const RECT& anchor);

  // ---- heard from its buttons -----------------------------------------------------
  bool OnButtonPreTranslate(const CRV_Sender& sender, MSG* message) override;
  void OnButtonDown(const CRV_Sender& sender, UINT flags, const CPoint& point) override;
  void OnButtonUp(const CRV_Sender& sender, UINT flags, const CPoint& point) override;
  bool OnButtonMoved(const CRV_Sender& sender, int x, int y) override;
  // Image combo: paints the current entry's menu image over the button.
  void OnButtonDraw(const CRV_Sender& sender, CDC* dc, const CRect& client) override;

 protected:
  DECLARE_MESSAGE_MAP()

 protected:
  afx_msg int OnCharToItem(UINT key, CListBox* list, UINT index);
  afx_msg LRESULT OnSetTextMessage(WPARAM wParam, LPARAM lParam);
  afx_msg LRESULT OnSelectMessage(WPARAM wParam, LPARAM lParam);
  afx_msg LRESULT OnSelectStringMessage(WPARAM wParam, LPARAM lParam);
  afx_msg void OnMove(int x, int y);
  afx_msg void OnSize(UINT type, int cx, int cy);
  afx_msg void OnEnable(BOOL enable);
  afx_msg void OnPaint();
  BOOL OnReflectSelEndOk();

  // The window the notifications go to.
  CWnd* NotifyWindow() const;
  void NotifySelChange();
  // Applies a menu command: 0 nothing, an entry, or past the entries.
  void ApplyMenuChoice(UINT command, int previous);
  bool IsSeparator(int physical) const;
  CString EntryText(int physical) const;

 private:
  CRV_Sender Sender(bool withId = true) const;
  void Step(int n);
  void AddPendingBitmaps();
  void UpdateItemHeights(int width, int height);
  bool ButtonLook() const { return m_button && (m_comboStyle & RVCB_STYLE_OTHER) && !EditLook(); }
  bool EditLook() const { return (m_comboStyle & RVCB_STYLE_EDITLOOK) != 0; }
  // Shows `text` (offered to the listeners first) on the button.
  void ShowOnButton(const CString& text);
  RECT RectInNotify() const;
  RECT InnerArea() const;
  RECT ArrowArea() const;

  DWORD m_comboStyle = RVCB_STYLE_NONE;
  CString m_savedText;
  int m_savedId = 0;
  CWnd* m_notify = nullptr;
  int m_bitmapWidth = 0, m_bitmapHeight = 0;
  std::vector<const tagsRVComboBitmap*> m_pendingBitmaps;
  std::vector<std::string> m_pendingTexts;
  COLORREF m_textColors[3] = {0, 0, 0};
  COLORREF m_menuColors[2] = {0, 0xFFFFFF};
  HFONT m_font = nullptr;
  int m_leftPixels = 6;
  std::unique_ptr<CRV_Menu> m_menu;
  DWORD m_menuPosition = RVCB_MENUALIGN_BUTTONTOPLEFT;
  UINT m_menuFlags = 0x188;
  std::string m_menuBreak;
  std::string m_separator = kDefaultSeparator;
  DWORD m_subclassStyle = 0;
  int m_arrowWidth = 0;
  bool m_notifying = false;  // our own CBN_SELENDOK comes back reflected
  std::unique_ptr<CRV_UniButton> m_button;
  std::unique_ptr<CRV_DIB> m_normalLook, m_pressedLook;
  UINT m_buttonId = 0;
  std::unique_ptr<CRV_UniButton> m_dropButton;
  std::unique_ptr<CRV_DIB> m_editFrame;
  std::unique_ptr<tagsRVGUIGenericOptions> m_editFrameOptions;
  int m_imageOffset[2] = {0, 0};
  // The size the image combo last took, so that painting resizes it once.
  SIZE m_imageSize{0, 0};
};

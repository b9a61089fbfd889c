#pragma once
// The older skinned window: its client area and border are painted from a
// background image, further images serve the controls placed on it, and the
// skin's "surface.ini" (with a default skin's as fallback) gives their
// rectangles. It can be dragged by a grab area, passes keys to its owner,
// shows tooltips for its controls and relays the mouse messages its buttons
// forward to the windows under the pointer. Derived windows implement
// OnFirstShow.

#include <memory>
#include <string>

#include "platform/mfc/CWnd.h"
#include "skin/render/CIniFile.h"

class CRV_DIB;
class CRV_KnobFader;
class CRV_PeakMeterCtrl;
class CRV_Static;
class CRV_ToolTip;
class CRV_UniButton;

// Create flags.
constexpr DWORD RVBW_CHILD = 0x1;
constexpr DWORD RVBW_TOOLWINDOW = 0x2;
// LoadSkin flags.
constexpr DWORD RVBW_MOVABLE = 0x1;
constexpr DWORD RVBW_SIZE_TO_BACKGROUND = 0x2;

struct tagsRVBitmapWndCreate {
  DWORD flags = 0;
  std::string title;
  RECT rect{0, 0, 0, 0};
  CWnd* parent = nullptr;
  DWORD helpId = 0;
  UINT icon = 0;
  int showCommand = SW_SHOWNORMAL;
};

class CRV_BitmapWnd : public CWnd {
 public:
  static constexpr int kImageCount = 7;
  static constexpr char kMissingBackground[] = "Missing background DIB !!!";
  // The framework's help request (lParam: the help context, 0 for the
  // window's own) and the help command that leads to it.
  static constexpr UINT kCommandHelp = 0x0365;
  static constexpr UINT kHelpCommandId = 0xE146;
  static constexpr DWORD kDialogHelpBase = 0x20000;

  CRV_BitmapWnd();
  ~CRV_BitmapWnd() override;

  using CWnd::Create;
  bool Create(const tagsRVBitmapWndCreate& record);
  bool LoadSkin(HWND owner, const char* skinPath, const char* defaultPath, const char* background,
                const char* second, const char* hover, DWORD flags, const char* name4, const char* name3,
                const char* name6, const char* name7, const char* extension);
  void ReleaseSkin();
  // Controls made from the window's surface files and images: the button
  // gets images 1, 2, 6 (mouse over), 5 (shape) and 7 (disabled), the label
  // image 1, the knob fader and the meter images 1 and 2.
  void CreateButtonFromSkin(const char* section, const char* name, CRV_UniButton& button, UINT id, UINT flags,
                            const char* text, const char* defaultPrefix);
  void CreateLabelFromSkin(const char* section, const char* name, CRV_Static& label, int id, unsigned int flags,
                           int height, const char* fallbackPrefix);
  bool CreateKnobFaderFromSkin(const char* section, const char* name, CRV_KnobFader& fader, int id,
                               unsigned int flags, int maximum, int defaultValue, int value);
  void CreateMeterFromSkin(const char* section, const char* name, CRV_PeakMeterCtrl& meter, int id,
                           unsigned int flags, float fullScale);
  bool GetIniRect(const char* section, const char* key, RECT& rect) const;
  bool GetButtonIniRect(const char* section, const char* prefix, const char* name, const char* defaultPrefix,
                        RECT& rect) const;
  CWnd* GetParentWindow() const { return m_parentWindow; }
  // Image 1..7, null when not loaded.
  const CRV_DIB* GetImage(int number) const;
  CRV_DIB* Image(int number);
  CRV_ToolTip* GetToolTip() const { return m_toolTip.get(); }
  void SetGrabArea(const RECT& area) { m_grabArea = area; }
  bool IsMovable() const { return m_movable; }
  const RECT& GetGrabArea() const { return m_grabArea; }
  // True while the user moves the window by its grab area.
  bool IsGrabbing() const { return m_grabbing; }
  // The window that LoadSkin named as owner: it receives the keys and the
  // notifications of derived windows.
  HWND GetOwnerWindow() const { return m_owner; }

  virtual void OnFirstShow() = 0;
  virtual bool CreateToolTip();
  virtual LRESULT OnToolTipNeedText(int id, NMHDR* notification, LRESULT* result);

 protected:
  afx_msg void OnNcPaint();
  afx_msg BOOL OnEraseBkgnd(CDC* dc);
  afx_msg void OnLButtonDown(UINT flags, CPoint point);
  afx_msg void OnLButtonUp(UINT flags, CPoint point);
  afx_msg void OnMouseMove(UINT flags, CPoint point);
  afx_msg void OnShowWindow(BOOL show, UINT status);
  afx_msg void OnKeyDown(UINT key, UINT repeat, UINT flags);
  afx_msg void OnKeyUp(UINT key, UINT repeat, UINT flags);
  afx_msg void OnSysKeyDown(UINT key, UINT repeat, UINT flags);
  afx_msg void OnSysKeyUp(UINT key, UINT repeat, UINT flags);
  afx_msg void OnDestroy();
  afx_msg UINT OnGetDlgCode();
  afx_msg void OnPaint();
  afx_msg LRESULT OnForwardedMouse(WPARAM wParam, LPARAM lParam);
  afx_msg LRESULT OnNeedText(WPARAM wParam, LPARAM lParam);
  // 1 when help was opened, else 0.
  LRESULT OnCommandHelp(LPARAM context);
  DECLARE_MESSAGE_MAP()

 protected:
  LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override;

  CIniFile m_ini;
  bool m_helpEnabled = false;
  HRGN m_region = nullptr;

 private:
  void SendKeyToOwner(UINT message, UINT key, UINT repeat, UINT flags);

  HWND m_owner = nullptr;
  DWORD m_createFlags = 0;
  DWORD m_helpId = 0;
  bool m_shownOnce = false;
  std::unique_ptr<CRV_DIB> m_images[kImageCount];
  CWnd* m_parentWindow = nullptr;
  RECT m_windowRect{0, 0, 0, 0};
  RECT m_grabArea{0, 0, 0, 0};
  bool m_movable = false;
  bool m_grabbing = false;
  POINT m_grabPoint{0, 0};
  std::unique_ptr<CRV_ToolTip> m_toolTip;
};

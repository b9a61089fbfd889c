#pragma once
// The toolkit's one button class: push, toggle, radio, colour, auto-repeat
// and shaped buttons are all this class with different flags. The button
// keeps no pixels of its own: its renderer holds the state images, fonts
// and colours and paints into the button's render context; the button
// decides which face is drawn, keeps the state bits, runs an optional hover
// effect over one state image, reports input to its listeners and its
// parent, and is made from a template record, an old-style skin ini entry
// or images. Inside a dialog that composes its controls off-screen, the
// dialog's drawing manager paints it and routes the mouse to it.
//
// Several bases carry listener lists: name the base when registering
// (CRV_UniButtonListenerAccu for button events, CRV_ControlBase for
// property changes, CRVMemoryRCDrawer for the drawing manager).

#include <memory>
#include <vector>

#include "platform/base/Geometry.h"
#include "platform/gdi/GdiTypes.h"
#include "skin/controls/animicon/CRVAnimatedIconControl.h"
#include "skin/controls/button/UniButtonFlags.h"
#include "skin/controls/drawer/CRVMemoryRCDrawer.h"
#include "skin/controls/simple/CRV_SimpleControl.h"
#include "skin/core/listeners/CRV_UniButtonListenerAccu.h"
#include "skin/render/CRV_UniButtonGUIBaseListener.h"
#include "skin/render/tagsRVBBorderStyle.h"

class CFont;
class CGUIAnimation;
class CIniFile;
class CRV_DIB;
class CRV_UniButtonGUIBase;
struct tagsRVBTemplate;
struct tagsRVGUIGenericOptions;

// The registered messages a list sends to a button it drags over.
extern UINT g_nDoDropMessage;
extern UINT g_nQueryDropMessage;
// Registers "MyListBox.DoDrop" and "MyListBox.QueryDrop" once.
void RegisterButtonDropMessages();

// One button of an old-style skin ini.
struct RVBIniEntry {
  BOOL typeFlag = 0;  // the first "_BTNTYPE" value was not 0
  RECT position{0, 0, 0, 0};
  int typeValues[2] = {0, 0};
  BYTE mouseOver = 0;
  int animationType = 0;
  int animationDuration = 0;  // 0 for ini values of 10 or less
  int animationParams[2] = {0, 0};
};

// The packed arguments of the old-style creation.
struct RVBIniCreateParams {
  const char* section = nullptr;
  const char* key = nullptr;
  const char* defaultPrefix = nullptr;
  UINT flags = 0;
  UINT extendedFlags = 0;
  const char* text = nullptr;
  CIniFile* ini = nullptr;
  CRV_DIB* standard = nullptr;
  CRV_DIB* pressed = nullptr;
  CRV_DIB* mouseOver = nullptr;
  CRV_DIB* region = nullptr;
  CRV_DIB* disabled = nullptr;
};

// The names the dialog engine and the skinned dialog know the two creation
// records by.
using CRV_UniButtonSetupRecord = tagsRVBTemplate;
using CRV_UniButtonIniDescription = RVBIniCreateParams;

class CRV_UniButton : public CRV_SimpleControl,
                      public CRV_UniButtonListenerAccu,
                      public CRVAnimatedIconControl,
                      public CRV_UniButtonGUIBaseListener,
                      public CRVMemoryRCDrawer {
 public:
  // The longest auto-repeat period, and the shortest: a period of 0 would
  // fire on every pass of the message loop and flood the parent.
  static constexpr int kRepeatStart = 160;
  static constexpr int kRepeatFloor = 10;

  CRV_UniButton();
  ~CRV_UniButton() override;

  using CRV_SimpleControl::SetText;
  using CRVAnimatedIconControl::SetAnimation;
  using CWnd::GetFont;
  using CWnd::SetFont;

  // ---- creation ----------------------------------------------------------------
  BOOL CreateFromTemplate(CWnd* parent, UINT id, const tagsRVBTemplate* t);
  void CreateFromIniRecord(CWnd* parent, UINT id, const RVBIniCreateParams* p);
  void CreateFromIni(const char* section, const char* key, UINT id, UINT flags, const char* text,
                     const char* defaultPrefix, CIniFile* ini, CRV_DIB* standard, CRV_DIB* pressed,
                     CRV_DIB* mouseOver, CRV_DIB* region, CWnd* parent, UINT extendedFlags, CRV_DIB* disabled);
  // The same two paths as the dialog engine calls them: the record applied
  // to a window made beforehand, or an old-style skin description.
  BOOL ApplySetupRecord(CWnd* parent, UINT id, const CRV_UniButtonSetupRecord* record) {
    return CreateFromTemplate(parent, id, record);
  }
  void CreateFromIniDescription(CWnd* parent, UINT id, const CRV_UniButtonIniDescription* description) {
    CreateFromIniRecord(parent, id, description);
  }
  static BOOL ReadIniButtonEntry(const char* section, const char* key, RVBIniEntry* out, CIniFile* ini);
  void InitFromDIBs(UINT id, CRV_DIB* standard, CRV_DIB* pressed, const char* text, UINT flags, CRV_DIB* second,
                    CRV_DIB* third, CRV_DIB* disabled, RECT placement, CRV_DIB* region, const POINT* regionOrigin,
                    UINT extendedFlags, BOOL initialize);
  void InitCommon(UINT id, const char* text, UINT flags, UINT extendedFlags);
  BOOL AttachCloseListener();

  // ---- flags, identifiers, keys ---------------------------------------------------
  BOOL ModifyFlags(UINT add, UINT remove, BOOL extended);
  UINT GetButtonFlags(BOOL extended) const;
  UINT GetCommandId() const { return m_nCommandId; }
  UINT SetUserValue(UINT value);
  void SetHandledKeys(UINT mask) { m_nHandledKeys = mask; }
  BOOL HandleKey(UINT virtualKey);
  void SimulateClick();

  // ---- check state and caption ------------------------------------------------------
  void SetCheck(BOOL check, BOOL redraw);
  int GetCheck() const;
  void SetText(const char* text);

  // ---- colours, fonts, text placement ------------------------------------------------
  BOOL SetStateColor(COLORREF colour, UINT kind, BOOL redraw);
  COLORREF GetStateColor(UINT kind) const;
  COLORREF SetAllStateColors(COLORREF colour);
  void SetStateColors(COLORREF text, COLORREF pressed, COLORREF mouseOver);
  void SetStateColorsEx(COLORREF text, COLORREF pressed, COLORREF mouseOver, COLORREF hilite, COLORREF disabled);
  BOOL SetFont(const LOGFONTA* font, UINT kind, BOOL redraw);
  void GetFont(LOGFONTA* out, UINT kind) const;
  void SetTextPlacement(const RECT* offsets, int format);
  void SetTextOffset(int left, int top, int right, int bottom);
  UINT SetTextFormat(UINT format);
  UINT GetTextFormat() const;
  SIZE SetMinTextExtent(SIZE extent);
  SIZE SetMaxTextExtent(SIZE extent);
  SIZE GetContentSize();
  void SizeToContent();

  // ---- images and looks -----------------------------------------------------------
  BOOL SetStateDIB(int index, CRV_DIB* dib, const RECT* placement);
  CRV_DIB* GetStateDIB(short index) const;
  void SetMouseOverDIB(CRV_DIB* dib, RECT placement);
  void SetFaceDIB(int index);
  BOOL SetDisabledDIBs(short disabled, short disabledChecked);
  BOOL SetAnimationDIBs(short animation, short animationHilite);
  void SetMarker(COLORREF colour, RECT rc, UINT style);
  void SetBorderStyle(const tagsRVBBorderStyle* style);
  void SetBorderStyle(int style, RECT borderRect, short count, int a, int b, COLORREF colour, int c);
  void SetGenericOptions(const tagsRVGUIGenericOptions* options);
  void SetGenericOffset(RECT offset, int type);
  COLORREF ChooseColor(CWnd* owner);

  // ---- hover effect -------------------------------------------------------------
  void SetAnimation(int type, int duration, int param1, int param2, BOOL onDIBs);
  void SetAnimationFromIni(const RVBIniEntry& entry);
  void CreateEffect();
  void StartEffect(BOOL run, CRV_DIB* from, CRV_DIB* to);
  void StopEffect(BOOL reset, BOOL stopLoopTimer);
  void FreezeEffect(BOOL freeze);
  bool IsEffectRunning() const { return m_bEffectRunning != 0; }
  CGUIAnimation* GetEffect() const { return m_pEffect.get(); }
  UINT GetEffectTimer() const { return m_nEffectTimer; }
  int GetEffectDuration() const { return m_nEffectDuration; }
  size_t GetEffectBufferSize() const { return m_effectBytes; }

  // ---- drawing ------------------------------------------------------------------
  void Draw(CDC* target, const RECT* rc);
  void Update(BOOL erase);
  void UpdateRect(const RECT* rc, BOOL erase);

  // ---- auto-repeat --------------------------------------------------------------
  void StartAutoRepeat(int interval);
  void StopAutoRepeat();
  int GetRepeatInterval() const { return m_nRepeatInterval; }

  // ---- input, as the window or the drawing manager delivers it -----------------------
  LRESULT HandleMouseMove(UINT flags, CPoint point, bool forwarding);
  LRESULT HandleLButtonDown(UINT flags, CPoint point, bool forwarding);
  LRESULT HandleLButtonUp(UINT flags, CPoint point, bool forwarding);
  LRESULT HandleDoubleClick(UINT flags, CPoint point, bool forwarding);
  LRESULT HandleRButtonDown(UINT flags, CPoint point, bool forwarding);
  LRESULT HandleRButtonUp(UINT flags, CPoint point, bool forwarding);

  // ---- control base ---------------------------------------------------------------
  void FirePropertyChanged(const CRV_Sender& sender, int property) override;
  void Initialize() override;
  bool GetDrawable() const override;
  unsigned char GetAlpha() const override;
  void SetAlpha(unsigned char alpha) override;
  unsigned int GetContentFormat() const override;
  void SetContentFormat(unsigned int format) override;

  bool InvalidateIcon() override;

  // ---- drawer -----------------------------------------------------------------
  void Repaint(CDC* target) override;
  void OnMouse(tagsRVDrawerMouse& mouse, bool routed) override;

  CRV_UniButtonGUIBase* GetRenderer() const { return m_pRenderer; }
  BOOL IsMaskUsable() const { return m_bMaskUsable; }

  BOOL PreTranslateMessage(MSG* message) override;

 protected:
  void PreSubclassWindow() override;
  LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override;

  // The renderer's events.
  void OnPaintBackground(const CRV_Sender& sender, CDC* dc) override;
  void OnPaintText(const CRV_Sender& sender, CDC* dc, RECT* client) override;
  void OnPaintIcon(const CRV_Sender& sender, CDC* dc, HICON icon, RECT* rect) override;

 private:
  void InitRenderer();
  void ReleaseRenderer();
  CRV_Sender Sender() const;
  HWND ParentWindow() const;
  bool IsMaskedMiss(CPoint point) const;
  bool InClient(CPoint point) const;
  void AddState(unsigned int bits);
  void RemoveState(unsigned int bits);
  // Posted with RVB_POSTMESSAGE_CTRL, else sent.
  LRESULT PostOrSend(UINT message, WPARAM wParam, LPARAM lParam);
  LRESULT PostToParent(UINT message, UINT flags, int x, int y);
  LRESULT SendMouseDownReport();
  LRESULT RouteMouse(int type, int button, UINT flags, CPoint point, bool isMove);
  void UncheckRadioGroup();
  void OnCaptureLost();
  void OnMouseLeft();
  bool IsCursorOver();
  void OnTimerTick(UINT_PTR id);
  void OnRepeatTick();
  void OnPaint();
  void OnSizeChanged(int cx, int cy);
  void ResizeEffectBuffers();
  LRESULT OnForwardedMouse(UINT message, WPARAM wParam, LPARAM lParam);
  void StopRunningEffect();
  CRect ClientRect() const;
  size_t StandardImageBytes() const;
  void KillButtonTimer(UINT& id);
  bool HasSizeOverImage() const;

  BOOL m_bMaskUsable = 0;
  UINT m_nHoverTimer = 0;
  UINT m_nRepeatTimer = 0;
  int m_nRepeatInterval = kRepeatStart;
  BOOL m_bEffectCreated = 0;
  BOOL m_bEffectRunning = 0;
  BYTE m_bEffectOnDIBs = 0;
  BYTE m_bEffectFrozen = 0;
  UINT m_nEffectDelayTimer = 0;
  UINT m_nEffectLoopTimer = 0;
  BOOL m_bHoverEffect = 0;
  BOOL m_bEffectRepaint = 1;
  BOOL m_bFadeRequested = 0;
  UINT m_nEffectTimer = 0;
  std::vector<BYTE> m_effectWork;
  std::vector<BYTE> m_effectBackup;
  size_t m_effectBytes = 0;
  std::unique_ptr<CGUIAnimation> m_pEffect;
  CRV_DIB* m_pEffectDIB = nullptr;
  int m_nEffectType = 0;
  int m_nEffectDuration = 500;
  int m_nEffectParam1 = 0;
  int m_nEffectParam2 = 0;
  POINT m_ptLastMouse{0, 0};
  RECT m_rcPaintSource{0, 0, 0, 0};
  CRV_UniButtonGUIBase* m_pRenderer = nullptr;
  UINT m_nCommandId = 0;
  UINT m_nUserValue = 0;
  UINT m_nHandledKeys = RVB_HANDLE_DEFAULT;
  BYTE m_bTextFormatSet = 0;
  short m_nAnimDIB = -1;
  short m_nAnimHiliteDIB = -1;
  BOOL m_bColorChoice = 1;
  std::unique_ptr<CFont> m_pFont;
  RECT m_client{0, 0, 0, 0};
};

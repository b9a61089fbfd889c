#pragma once
// The skinned label: text, background image, icon and animated icon drawn
// off-screen by its renderer, with its own colours and fonts for the
// normal, active and disabled looks, and horizontal scrolling of a text
// wider than the label (after a 2 s pause, one pixel every 30 ms).
// Its three list bases share the listener list type: name the base when
// registering (CRV_StaticListenerAccu for label events, CRV_ControlBase for
// property changes).

#include <memory>

#include "gfx/draw/tagsRVGUIGenericOptions.h"
#include "platform/gdi/GdiTypes.h"
#include "skin/controls/animicon/CRVAnimatedIconControl.h"
#include "skin/controls/label/CRV_StaticListenerAccu.h"
#include "skin/controls/label/IRVCaptionHost.h"
#include "skin/controls/simple/CRV_SimpleControl.h"
#include "skin/render/CRVControlRC.h"
#include "skin/render/CRV_StaticGUIBaseListener.h"
#include "skin/render/RendererFlags.h"

class CFont;
class CIniFile;
class CRV_DIB;
class CRV_StaticGUIBase;

// Label flags beyond the renderer's (RendererFlags.h).
constexpr unsigned int RVS_BITMAP_SIZE = 0x1000;
constexpr unsigned int RVS_UPDATE_WINDOW = 0x8000;
constexpr unsigned int RVS_BITMAP_SIZE_CENTERED = 0x10000;
constexpr unsigned int RVS_CAPTIONSTATIC = 0x40000;

// Init options, applied in this order.
constexpr DWORD RVS_OPT_SUBCLASS = 0x1;
constexpr DWORD RVS_OPT_CREATE = 0x2;
constexpr DWORD RVS_OPT_EXSTYLE = 0x4;
constexpr DWORD RVS_OPT_MOVEWINDOW = 0x8;
constexpr DWORD RVS_OPT_PREGENERIC = 0x10;
constexpr DWORD RVS_OPT_PREGENERICSTRUCT = 0x20;
constexpr DWORD RVS_OPT_INIT = 0x40;
constexpr DWORD RVS_OPT_BKGCOLOR = 0x80;
constexpr DWORD RVS_OPT_SETFONT = 0x100;
constexpr DWORD RVS_OPT_SETTEXTOFFSET = 0x200;
constexpr DWORD RVS_OPT_DISABLEDCOLOR = 0x400;
constexpr DWORD RVS_OPT_ACTIVECOLOR = 0x800;
constexpr DWORD RVS_OPT_SETACTIVE = 0x1000;
constexpr DWORD RVS_OPT_MINTEXTEXT = 0x2000;
constexpr DWORD RVS_OPT_MAXTEXTEXT = 0x4000;
constexpr DWORD RVS_OPT_CENTERTOMINEXT = 0x8000;
constexpr DWORD RVS_OPT_SETICONDIB = 0x10000;
constexpr DWORD RVS_OPT_SETICONOFFSET = 0x20000;
constexpr DWORD RVS_OPT_SETDRAWTEXTFLAGS = 0x40000;
constexpr DWORD RVS_OPT_SETICONINDEX = 0x80000;
constexpr DWORD RVS_OPT_SETICONANIMATION = 0x100000;
constexpr DWORD RVS_OPT_STARTICONANIMATION = 0x200000;

// The label's state bits.
constexpr unsigned int RVS_STATE_ENABLED = 0x1;
constexpr unsigned int RVS_STATE_SUSPENDED = 0x400;

// Which colours or fonts an operation addresses.
constexpr unsigned int RVS_NORMAL = 0x1;
constexpr unsigned int RVS_ACTIVE = 0x2;
constexpr unsigned int RVS_DISABLED = 0x4;

// The label's init record.
struct tagsRVStaticInit {
  DWORD options = 0;
  DWORD style = 0;
  RECT rect{0, 0, 0, 0};
  DWORD exStyle = 0;
  unsigned int flags = 0;
  char text[2048] = {};
  int fontHeight = 0;
  COLORREF textColor = 0;
  const CRV_DIB* background = nullptr;
  RECT backgroundPart{0, 0, 0, 0};
  int generic[4] = {0, 0, 0, 0};
  unsigned int genericType = 0;
  tagsRVGUIGenericOptions genericOptions;
  COLORREF backgroundColor = 0;
  LOGFONTA font{};
  RECT textMargins{0, 0, 0, 0};
  SIZE minTextExtent{0, 0};
  SIZE maxTextExtent{0, 0};
  COLORREF disabledColor = 0;
  COLORREF activeColor = 0;
  const CRV_DIB* iconStrip = nullptr;
  RECT iconPart{0, 0, 0, 0};
  int iconFrameCount = 0;
  int iconFrame = 0;
  RECT iconMargins{0, 0, 0, 0};
  RVIconAnimation iconAnimation;
  unsigned int drawTextFlags = 0;
};

class CRV_Static : public CRV_SimpleControl,
                   public CRV_StaticListenerAccu,
                   public CRVAnimatedIconControl,
                   public CRV_StaticGUIBaseListener,
                   public IRVCaptionLabel {
 public:
  CRV_Static();
  ~CRV_Static() override;

  // False for a null parent or record and when subclassing or creating
  // fails; the options before the failing one stay applied.
  using CRV_ControlBase::Redraw;
  using CRV_SimpleControl::SetText;

  bool Init(CWnd* parent, int id, const tagsRVStaticInit* init);
  void InitText(int id, const char* text, int fontHeight, COLORREF colour, unsigned int flags,
                const CRV_DIB* background, RECT part, bool initDone);
  // The old-style set-up: colour ("Color"), height ("Height", else `height`)
  // and rectangle (the key `prefix` itself) from the skin's surface file,
  // then a created window whose background is the piece of the dialog's
  // background under it. Stops without a window on a height <= 0 or a
  // missing or {0, 0, 1, 1} rectangle.
  void InitFromIniFile(const char* section, const char* prefix, int id, unsigned int flags, int height,
                       const char* fallbackPrefix, const CIniFile* ini, const CRV_DIB* dialogBackground, CWnd* parent);
  void SetText(const char* text, bool restartScrolling);
  // `which`: RVS_ACTIVE, RVS_NORMAL, RVS_DISABLED in any combination; answers
  // the previous colour of the last one handled, -1 without renderer.
  COLORREF SetTextColors(COLORREF colour, unsigned int which);
  void SetBackgroundColorRef(COLORREF colour);
  COLORREF GetBackgroundColorRef() const;
  // `which` 1, 2, 4 or 7 (all three); any other value changes nothing.
  void SetFonts(const LOGFONTA* font, unsigned int which);
  void GetFontLog(LOGFONTA* out, unsigned int which) const;
  RECT SetTextMarginsRect(RECT margins);
  unsigned int SetDrawTextFlagsEx(unsigned int flags, bool redraw);
  SIZE SetMinTextExtent(int cx, int cy);
  SIZE SetMaxTextExtent(int cx, int cy);
  // The renderer's text extent for the window DC; the client size without renderer.
  SIZE MeasureText();
  // Takes the text's size; with `centre` the label's centre stays where it was.
  void SizeToText(bool centre);
  // The generic drawing values of the background (the type only when non-zero), or the whole record.
  void SetGenericRect(int left, int top, int right, int bottom, unsigned int type);
  void SetGenericOptions(const tagsRVGUIGenericOptions& options);
  void SetActive(bool active);
  void SetDisabled(bool disabled);
  bool SetBackgroundImage(const CRV_DIB* source, RECT part);
  void Redraw(bool erase);
  void UpdateScrolling();
  virtual void Paint(CDC* dc);

  void Initialize() override;
  unsigned char GetAlpha() const override;
  void SetAlpha(unsigned char alpha) override;
  RGBAColor<short> GetForegroundColor() const override;
  void SetForegroundColor(RGBAColor<short> colour) override;
  RGBAColor<short> GetBackgroundColor() const override;
  void SetBackgroundColor(RGBAColor<short> colour) override;
  unsigned int GetControlStyle() const override;
  void SetControlStyle(unsigned int style) override;

  bool InvalidateIcon() override;

  // Caption mode: the dialog's title and activation.
  void OnDialogTextChanged(CWnd* dialog) override;
  void OnDialogActivate(UINT state) override;

  CRV_StaticGUIBase* GetRenderer() const { return m_renderer.get(); }
  CRVControlRC& GetRenderContext() { return m_rc; }
  // The scroll offset of the text (0 while not scrolling).
  long GetScrollOffset() const;

 protected:
  LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override;

  // The renderer's events.
  void OnPainted(const CRV_Sender& sender, CDC* dc) override;
  bool OnDrawIcon(const CRV_Sender& sender, CDC* dc, HICON icon, RECT* rect) override;
  bool OnDrawText(const CRV_Sender& sender, CDC* dc, const char* text, RECT* rect, unsigned int format,
                  int reserved) override;

 private:
  CRV_Sender Sender() const;
  void AttachCaption();
  void DetachCaption();
  void OnScrollTick();
  void StopScrolling();
  HFONT FontHandle();

  unsigned int m_scrollTimer = 0;
  int m_scrollSum = 0;
  int m_textWidth = 0;
  DWORD m_lastTick = 0;
  int m_fontHeight = 0;
  std::unique_ptr<CRV_StaticGUIBase> m_renderer;
  CRVControlRC m_rc;
  // The font WM_GETFONT hands out while the renderer has none, and the
  // LOGFONT it was made from.
  std::unique_ptr<CFont> m_ownFont;
  LOGFONTA m_ownFontLog{};
  // The parent window a caption label registered with, while it is.
  HWND m_captionParent = nullptr;
};

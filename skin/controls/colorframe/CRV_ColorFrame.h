#pragma once
// The colour frame: a skinned panel behind a group of controls, with a
// frame, an optional caption strip and background. It paints only its
// border band (unless told to fill its inside too) and never over the
// controls inside it. Its caption is its window text, and its window
// styles choose the caption's alignment and the place of the etched line.

#include <memory>
#include <vector>

#include "gfx/draw/tagsRVGUIGenericOptions.h"
#include "platform/gdi/GdiTypes.h"
#include "skin/controls/colorframe/CRV_ColorFrameListenerAccu.h"
#include "skin/controls/simple/CRV_SimpleControl.h"
#include "skin/render/CRVControlRC.h"
#include "skin/render/CRV_ColorFrameGUIBase.h"
#include "skin/render/IRVColorFrameWindow.h"

class CRV_DIB;

// Frame flags beyond the renderers'.
constexpr unsigned int RVCOLF_FLG_EXCLUDESIBLINGS = 0x100;
constexpr unsigned int RVCOLF_FLG_CAPTIONCLICK = 0x200;

// Init options, applied in this order: 0x1, 0x2, 0x4, 0x8, 0x40, 0x80,
// 0x10, 0x20, 0x100 ... 0x4000.
constexpr DWORD RVCOLF_OPT_SUBCLASS = 0x1;
constexpr DWORD RVCOLF_OPT_CREATE = 0x2;
constexpr DWORD RVCOLF_OPT_MOVEWINDOW = 0x4;
constexpr DWORD RVCOLF_OPT_SETUP = 0x8;
constexpr DWORD RVCOLF_OPT_BACKGROUNDSTRETCH = 0x10;
constexpr DWORD RVCOLF_OPT_DRAWINGOPTIONS = 0x20;
constexpr DWORD RVCOLF_OPT_PARTVALUE0 = 0x40;
constexpr DWORD RVCOLF_OPT_PARTVALUE11 = 0x80;
constexpr DWORD RVCOLF_OPT_CAPTIONRECT = 0x100;
constexpr DWORD RVCOLF_OPT_FONT = 0x200;
constexpr DWORD RVCOLF_OPT_CAPTIONHEIGHT = 0x400;
constexpr DWORD RVCOLF_OPT_RENDERERVALUE = 0x800;
constexpr DWORD RVCOLF_OPT_MARGINS = 0x1000;
constexpr DWORD RVCOLF_OPT_CAPTIONTEXT = 0x2000;
constexpr DWORD RVCOLF_OPT_FRAMECOLOR = 0x4000;

struct tagsRVCOLFInit {
  DWORD options = 0;
  DWORD style = 0;
  RECT rect{0, 0, 0, 0};
  unsigned int flags = 0;
  CRV_DIB* dib = nullptr;
  RECT bitmapRect{0, 0, 0, 0};
  const tagsRVGUIGenericOptions* drawingOptions = nullptr;
  RECT innerBorders{0, 0, 0, 0};
  COLORREF partValue0 = 0;
  COLORREF partValue11 = 0;
  COLORREF frameColor = 0;
  int captionHeight = 0;
  const LOGFONTA* font = nullptr;
  COLORREF textColor = static_cast<COLORREF>(-1);
  char caption[256] = {};
  RECT margins{0, 0, 0, 0};
  RECT captionRect{0, 0, 0, 0};
  int rendererValue = 0;
};

class CRV_ColorFrame : public CRV_SimpleControl, public CRV_ColorFrameListenerAccu, public IRVColorFrameWindow {
 public:
  CRV_ColorFrame();
  ~CRV_ColorFrame() override;

  using CRV_SimpleControl::SetText;

  // False without dialog or record and when subclassing or creating fails.
  bool Init(CWnd* dialog, int id, const tagsRVCOLFInit* init);
  void Setup(int id, unsigned int flags, CRV_DIB* dib, const RECT* rect);
  void CreateRenderer(unsigned int flags);
  void ReleaseRenderer();
  void Initialize() override;

  // ---- renderer settings (skipped without renderer) ------------------------------
  // Indexes 0-13 of the renderer's palette; others are ignored.
  void SetPartValue(int index, COLORREF value, bool redraw);
  void SetBackgroundStretch(const RECT& innerBorders, const RECT& rect);
  void SetDrawingOptions(const tagsRVGUIGenericOptions& options);
  // Each answers the value now stored.
  RECT SetMargins(const RECT& margins);
  RECT SetCaptionRect(const RECT& rect);
  // The text colour stays unless it is given (not -1).
  void SetFont(const LOGFONTA& font, COLORREF textColor);
  void SetCaptionHeight(int height);
  // Answers the previous value.
  int SetRendererValue(int value);
  void SetFrameColor(COLORREF colour);

  // Areas kept out of the paint: a window (when it exists and is visible)
  // or, without one, a rectangle in client coordinates; `offsets` are added
  // to its left, top, right and bottom.
  void AddExclusion(CWnd* window, const RECT& rect, const RECT& offsets);
  void ClearExclusions() { m_exclusions.clear(); }

  CRV_ColorFrameGUIBase* GetRenderer() const { return m_renderer.get(); }

  // ---- what the renderers read ------------------------------------------------------
  // The window text; empty while there is no window.
  std::string GetCaptionText() const override;
  unsigned long GetWindowStyle() const override;
  unsigned long GetExtendedWindowStyle() const override;

 protected:
  LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override;

 private:
  struct Exclusion {
    CWnd* window;
    RECT rect;
    RECT offsets;
  };
  void Paint(CDC* dc);
  void ClipExclusions(CDC* dc);
  void Repaint(bool erase);

  std::unique_ptr<CRV_ColorFrameGUIBase> m_renderer;
  CRVControlRC m_rc;
  std::vector<Exclusion> m_exclusions;
};

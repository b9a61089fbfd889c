#pragma once
// The program's free-floating skinned bitmap window: a tool window that the
// user resizes by dragging its zoom handle or its border, whose region
// follows its shape while it grows, which comes back where it was relative
// to the screen centre, shows the program's tooltips and passes a few
// messages on to the main window.

#include <memory>
#include <vector>

#include "skin/controls/bitmapwnd/CRV_BitmapWnd.h"
#include "ui/bitmapwnd/BitmapWndGeometry.h"
#include "ui/bitmapwnd/CGUIZoom.h"

class CRV_KnobFader;
class CRV_Static;
class CRV_UniButton;
class CTessoToolTip;

// What the main window keeps for the bitmap windows: one rectangle per
// window id, relative to the screen centre. The main window implements it;
// without it nothing is remembered.
class IBitmapWndPlacements {
 public:
  virtual ~IBitmapWndPlacements() = default;
  virtual bool GetBitmapWndPlacement(int id, RECT& rect) = 0;
  virtual void SetBitmapWndPlacement(int id, const RECT& rect) = 0;
};

// Messages passed on to the main window, and those for the owner.
constexpr UINT kBitmapWndMainMessages[] = {1246, 1247, 1376};
constexpr UINT kBitmapWndMouseNotify = 36890;
constexpr UINT kBitmapWndPreTranslate = 36901;

class CTessoBitmapWnd : public CRV_BitmapWnd {
 public:
  // Shape kinds of the window region.
  static constexpr int kShapeRoundRect = 1;
  static constexpr int kShapeEllipse = 2;
  static constexpr int kShapePolygon = 3;

  CTessoBitmapWnd();
  ~CTessoBitmapWnd() override;

  // Reads "ZoomHandle", "ZoomArea", "Interior" and the four "ZoomStretch"
  // bands of the skin section and sets the zoom object up.
  void ReadZoomSettings(const char* section);
  // Controls from the skin section; a string id of 0 leaves the text empty.
  void CreateLabel(const char* section, const char* name, CRV_Static& label, int id, unsigned int style,
                   int defaultHeight, UINT stringId);
  void CreateSkinButton(const char* section, const char* name, CRV_UniButton& button, UINT id, UINT flags,
                        UINT stringId, const char* defaultPrefix);
  bool CreateKnob(const char* section, const char* name, CRV_KnobFader& knob, int id, unsigned int flags, int maximum,
                  int defaultValue, int value);

  // Grows the window over its bitmap by (dx, dy) as its zoom mode allows;
  // true when it ends larger than the bitmap in either direction.
  virtual bool ZoomBy(int dx, int dy, int fromLeft, int fromTop);
  // Follows the mouse (client coordinates) during a zoom drag.
  virtual void OnZoomDrag(POINT point);

  // The outline of the window region at zero growth: a rounded rectangle
  // ((x1, y1), (x2, y2), (corner width, corner height)), an ellipse (two
  // corners) or a polygon.
  void SetShape(int kind, std::vector<POINT> points);
  const std::vector<POINT>& GetShapePoints() const { return m_shape; }
  // The id under which the main window keeps the window's place; 0 keeps none.
  void SetPlacementId(int id) { m_placementId = id; }

  CGUIZoom& GetZoom() { return m_zoom; }
  bitmap_wnd::ZoomMode GetZoomMode() const { return m_mode; }
  bitmap_wnd::ZoomMode GetCursorMode() const { return m_cursor; }
  WORD GetDragDirections() const { return m_directions; }
  const RECT& GetZoomHandle() const { return m_zoomHandle; }
  bool IsZoomByMouse() const { return m_zoomByMouse; }
  CTessoToolTip* GetTessoToolTip() const { return m_tip.get(); }

  BOOL PreTranslateMessage(MSG* message) override;

 protected:
  bool CreateToolTip() override;
  LRESULT OnToolTipNeedText(int id, NMHDR* notification, LRESULT* result) override;
  LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override;

  afx_msg void OnShowWindow(BOOL show, UINT status);
  afx_msg void OnMouseMove(UINT flags, CPoint point);
  afx_msg void OnDestroy();
  afx_msg void OnLButtonDown(UINT flags, CPoint point);
  afx_msg void OnLButtonUp(UINT flags, CPoint point);
  DECLARE_MESSAGE_MAP()

 protected:
  // Sets the region from the shape after a zoom.
  void RebuildRegion();
  void SetZoomMode(bitmap_wnd::ZoomMode mode) { m_mode = mode; }
  void SetZoomByMouse(bool on) { m_zoomByMouse = on; }

 private:
  bool IsDragging() const { return (m_directions & 0x0F) != 0; }
  void DropZoomCursor();
  void SetCursorMode(bitmap_wnd::ZoomMode mode);
  // After the zoom object moved to new growth, an ellipse's corners follow.
  void FollowZoom();
  void StorePlacement();
  void RestorePlacement();

  CGUIZoom m_zoom;
  WORD m_directions = 0;
  RECT m_zoomHandle{0, 0, 0, 0};
  POINT m_dragStart{0, 0};
  SIZE m_dragGrowth{0, 0};
  int m_shapeKind = 0;
  std::vector<POINT> m_shape;
  bitmap_wnd::ZoomMode m_mode = bitmap_wnd::ZoomMode::None;
  bitmap_wnd::ZoomMode m_cursor = bitmap_wnd::ZoomMode::None;
  bool m_zoomByMouse = true;
  int m_placementId = 0;
  std::unique_ptr<CTessoToolTip> m_tip;
};

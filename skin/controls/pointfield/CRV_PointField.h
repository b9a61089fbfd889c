#pragma once
// The point field: point markers on a rectangle that stands for a
// two-dimensional value range (x to the right, y upward). Markers are
// pressed, dragged (optionally along one axis and subject to a veto),
// reset by a double-click, turned with the wheel or right-clicked; a
// joystick can do the same. The owner hears through listeners, a callback
// interface, a draw callback and window messages. Painting runs in phases
// that owners extend, optionally as five alpha-blended layers.

#include <memory>
#include <vector>

#include "gfx/dib/CRVDCLayer.h"
#include "gfx/dib/CRV_DIB.h"
#include "platform/gdi/GdiTypes.h"
#include "platform/mfc/CDC.h"
#include "skin/controls/pointfield/CRV_PointFieldListenerAccu.h"
#include "skin/controls/simple/CRV_SimpleControl.h"

class CRV_PointFieldCallback;
class CRV_Sender;
namespace lumira::devices {
class Joystick;
}

// Point flags.
constexpr int PF_POINT_NOHITTEST = 0x2;
constexpr int PF_POINT_MOUSEDRAG = 0x4;
constexpr int PF_POINT_JOYSTICKDRAG = 0x8;

// Options (the placement's flags word).
constexpr UINT PF_OPT_NOINFOBOX = 0x2;
constexpr UINT PF_OPT_TALLINFOBOX = 0x10;
constexpr UINT PF_OPT_RIGHTCLICK = 0x20;
constexpr UINT PF_OPT_DBLCLKRESET = 0x40;
constexpr UINT PF_OPT_KEEPX = 0x80;
constexpr UINT PF_OPT_KEEPY = 0x100;
constexpr UINT PF_OPT_JOYSTICK = 0x400;
constexpr UINT PF_OPT_NOPARENTMESSAGES = 0x800;
constexpr UINT PF_OPT_LAYERED = 0x1000;

// Setup steps.
constexpr int PF_SETUP_SUBCLASS = 0x1;
constexpr int PF_SETUP_CREATE = 0x2;
constexpr int PF_SETUP_POSITION = 0x4;
constexpr int PF_SETUP_PLACEMENT = 0x8;
constexpr int PF_SETUP_BACKGROUND = 0x10;
constexpr int PF_SETUP_CLIP = 0x20;
constexpr int PF_SETUP_MARKERS = 0x40;
constexpr int PF_SETUP_DRAGAREA = 0x80;

struct tagsPFPoint {
  static constexpr int kTextSize = 64;
  double x = 0;
  double y = 0;
  double defaultX = 0;
  double defaultY = 0;
  int marker = 0;  // 1-based into the marker images
  int reserved = 0;
  int hidden = 0;
  int wheel = 0;
  char text[5][kTextSize] = {};
  int index = 0;
  BYTE pressed = 0;
  int flags = 0;
  float zKey = 0;
  int id = 0;
};

struct tagsPFSetup {
  int flags = 0;
  DWORD style = 0;
  RECT rect{0, 0, 0, 0};
  UINT options = 0;
  CWnd* reference = nullptr;
  int userValue = 0;
  int alpha = -1;
  const CRV_DIB* background = nullptr;
  RECT backgroundPart{0, 0, 0, 0};
  int clip[4] = {0, 0, 0, 0};
  CRV_DIB* const* markers = nullptr;
  int markerCount = 0;
  RECT dragArea{0, 0, 0, 0};
};

class CRV_PointField : public CRV_SimpleControl, public CRV_PointFieldListenerAccu {
 public:
  using DrawCallback = void (*)(CWnd* notify, CDC* dc);
  static constexpr UINT kPointMessage = 1142;
  static constexpr UINT kRightClickMessage = 0x5400;
  static constexpr UINT kWheelMessage = 1248;
  static constexpr UINT PF_JOYSTICK_TIMER = 666;
  static constexpr UINT kJoystickPeriod = 33;
  static constexpr int kLayers = 5;

  CRV_PointField(CWnd* notify = nullptr, DrawCallback draw = nullptr, CRV_PointFieldCallback* callback = nullptr);
  ~CRV_PointField() override;

  // ---- hooks for derived fields ---------------------------------------------------
  virtual bool DrawOverlayHook(CDC*) { return false; }
  virtual bool DrawBackgroundHook(CDC*) { return false; }
  virtual bool DrawMiddleHook(CDC*) { return false; }
  // May also adjust the proposed position before it is taken.
  virtual bool CanMovePointHook(int, double[2]) { return true; }
  // -1 after a press, -2 after a release, else the changed point.
  virtual bool OnPointsChanged(int) { return true; }
  virtual bool DrawInfoBox(CDC* dc);

  // ---- set-up -------------------------------------------------------------------------
  bool Setup(CWnd* dialog, int id, const tagsPFSetup* setup);
  // The rectangle in screen coordinates becomes the active area.
  void SetPlacement(int left, int top, int right, int bottom, int userValue, UINT options, int alpha);
  void SetPlacementFromWindow(CWnd* reference, int userValue, UINT options, int alpha);
  void SetXRange(double minimum, double maximum, int mode, BYTE flag);
  void SetYRange(double minimum, double maximum, int mode, BYTE flag);
  bool SetBackground(const CRV_DIB* image, const RECT& part);
  void SetClipRect(int left, int top, int right, int bottom);
  void SetDragArea(const RECT& area);
  // Layer 1, 2, 4, 8 or 16.
  void SetLayerAlpha(int layer, BYTE alpha);
  void SetMarkerImages(CRV_DIB* const* images, int count);
  void SetMarkerImagesFromObjects(const CRV_DIB* images, int count);
  void SetReverseDrawing(bool reverse) { m_reverse = reverse; }

  // ---- points -------------------------------------------------------------------------
  // Answers the new index; a z-key of 666 stands for -index.
  int AddPoint(int marker, const double values[2], int flags, float zKey);
  void SetPointValue(int index, const double values[2]);
  // Clamped into the ranges (and stored so); (0, 0) for an unknown index.
  void GetPointValue(int index, double values[2]);
  // Texts longer than 63 bytes are cut at a whole UTF-8 character.
  void SetPointTexts(int index, const char* text1, const char* text2, const char* text3, COLORREF fill,
                     COLORREF text);
  void SetPointNotes(int index, const char* text4, const char* text5);
  void SetPointDraggable(int index, bool draggable);
  void SetPointHidden(int index, bool hidden);
  const tagsPFPoint* GetPoint(int index) const;
  int GetPointCount() const { return static_cast<int>(m_points.size()); }
  int GetActivePoint() const { return m_active; }
  UINT GetFieldOptions() const { return m_options; }

  // ---- geometry -----------------------------------------------------------------------
  POINT ValueToPixel(const double values[2]) const;
  void PixelToValue(POINT pixel, double values[2]) const;
  // Makes the nearest point within reach the active one (ties to the
  // earlier); unless in joystick mode the cursor moves onto it and `pt`
  // receives that screen point. -1 when none is in reach.
  int HitTestPoint(POINT& pt);
  RECT GetActiveArea() const { return m_area; }
  POINT GetJoystickPosition() const;

  // Paints every phase into the memory bitmap and copies it to `target`.
  virtual void Paint(CDC* target);

 protected:
  LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override;

  // Layered painting lays the overlay of a layer (1, 2, 4, 8 or 16) right
  // over that layer when its bit is in the mask; derived fields draw them.
  void SetOverlayMask(int mask) { m_overlayMask = mask; }
  int GetOverlayMask() const { return m_overlayMask; }
  // Null for any other layer value.
  CRVDCLayer* GetOverlayLayer(int layer);

 private:
  struct Layers;
  CRV_Sender Sender();
  void Post1142(int index, bool send);
  void OnPress(UINT flags, POINT at, bool joystick);
  void OnRelease(UINT flags, POINT at);
  void OnDrag(POINT at, int requiredFlag);
  void OnCaptureLost();
  void OnDoubleClick(UINT flags, POINT at);
  void OnRightClick(UINT flags, POINT at);
  void OnWheel(short delta);
  void ClampToRanges(tagsPFPoint& point) const;
  void StartJoystick();
  void StopJoystick();
  void OnJoystickTick();
  void DrawPoints(CDC* dc);
  void DrawJoystickCross(HDC dc) const;
  // Takes the memory picture into a layer (or over what the layer holds)
  // and clears the picture to magenta.
  void Capture(int layer, bool addToIt = false);
  void ComposeLayers(CDC* target);
  bool ValidIndex(int index) const { return index >= 0 && index < static_cast<int>(m_points.size()); }

  CWnd* m_notify;
  DrawCallback m_draw;
  CRV_PointFieldCallback* m_callback;
  COLORREF m_background = 0;
  std::vector<tagsPFPoint> m_points;
  std::vector<std::unique_ptr<CRV_DIB>> m_markers;
  std::vector<POINT> m_hotspots;
  CRV_DIB m_backgroundImage;
  RECT m_area{0, 0, 0, 0};
  RECT m_dragArea{0, 0, 0, 0};
  HRGN m_clip = nullptr;
  int m_radius = 100;
  int m_userValue = 0;
  int m_active = -1;
  struct Range {
    double minimum = 0;
    double maximum = 100;
    int mode = 1;
    BYTE flag = 0;
  };
  Range m_x;
  Range m_y;
  UINT m_options = 0;
  bool m_infoBox = true;
  bool m_rightClick = false;
  COLORREF m_infoFill = RGB(255, 255, 255);
  COLORREF m_infoText = RGB(255, 255, 255);
  int m_alpha = 255;
  bool m_reverse = false;
  bool m_joystickMode = false;
  std::unique_ptr<lumira::devices::Joystick> m_joystick;
  LONG m_joyX = 0;
  LONG m_joyY = 0;
  bool m_joyButton = false;
  int m_layerOrder[kLayers] = {1, 2, 4, 8, 16};
  BYTE m_layerAlpha[kLayers] = {255, 255, 255, 255, 255};
  std::unique_ptr<Layers> m_layers;
  int m_overlayMask = 0;
  // The memory picture, made at the first paint at the window's size.
  CDC m_memory;
  HBITMAP m_bitmap = nullptr;
  HGDIOBJ m_previousBitmap = nullptr;
  SIZE m_bitmapSize{0, 0};
};

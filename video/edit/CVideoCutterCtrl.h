#pragma once
// The skinned bar on which the start and the end of a clip are dragged: a
// point field with two markers whose horizontal axis counts the clip's
// frames. The start marker never passes the end marker, neither leaves
// 0 .. the last frame, and every accepted move is told to the listeners.
// While a marker is dragged a label box beside it shows its name and time.
// Its pictures and places come from the skin's "VIDEO_CUT_CONTROL" section.

#include <string>

#include "foundation/listeners/CListenerAccu.h"
#include "gfx/dib/CRV_DIB.h"
#include "platform/gdi/GdiTypes.h"
#include "skin/controls/pointfield/CRV_PointField.h"
#include "video/edit/IVideoCutterCtrl.h"

class CVideoCutterCtrl : public CRV_PointField, public CListenerAccu<IVideoCutterCtrl> {
 public:
  static constexpr const char* kSection = "VIDEO_CUT_CONTROL";
  static constexpr int kStartMarker = 0, kEndMarker = 1;
  static constexpr double kMarkerY = 5.0;

  using CutterListeners = CListenerAccu<IVideoCutterCtrl>;

  CVideoCutterCtrl();
  ~CVideoCutterCtrl() override;

  void AddCutterListener(IVideoCutterCtrl* listener) { CutterListeners::AddListener(listener); }
  void RemoveCutterListener(IVideoCutterCtrl* listener) { CutterListeners::RemoveListener(listener); }

  // Reads the skin (the current one for null) and makes the window at
  // (left, top) of `owner`. False when a placement is missing, the image
  // does not load, a marker picture cannot be cut or the window is not made.
  using CWnd::Create;
  bool Create(CWnd* owner, int id, int left, int top, INT64 frameCount, const char* skinFolder = nullptr);
  // Moves a marker without asking the listeners.
  void SetMarker(int marker, INT64 frame);
  void SetMarkerTime(int marker, const char* text);
  INT64 GetMaxFrame() const { return m_maxFrame; }
  const RECT& GetTrack() const { return m_track; }

  // The proposed position: kept on its line, behind or before the other
  // marker and within 0 .. MaxFrame; the listeners hear the frame.
  bool CanMovePointHook(int index, double values[2]) override;
  bool DrawOverlayHook(CDC* dc) override;

 private:
  void Notify(int marker, INT64 frame);

  INT64 m_maxFrame = 1000;
  HFONT m_labelFont = nullptr;
  COLORREF m_markerColour = RGB(0, 0, 0);
  COLORREF m_markerTextColour = RGB(255, 255, 255);
  std::string m_startLabel;
  std::string m_endLabel;
  std::string m_startTime;
  std::string m_endTime;
  RECT m_track{0, 0, 0, 0};
  CRV_DIB m_image;
};

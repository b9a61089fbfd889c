#pragma once
// The skinned slider: a horizontal or vertical track with a thumb, drawn by
// its renderer, with an integer range, a default value that a double-click
// restores, a page step for clicks beside the thumb, dragging, an optional
// smooth approach to the dragged value ("inert"), and an optional
// fine-adjust ("zoom") mode whose speed grows with the cursor's distance.
// It reports scroll messages to its notify window and events to its
// listeners, and answers the trackbar messages when asked to stand in for
// a trackbar. Vertical tracks have the maximum at the top.
//
// Several bases carry listener lists: name the base when registering
// (CRV_FaderListenerAccu for slider events, CRV_ControlBase for property
// changes).

#include <memory>

#include "gfx/dib/SmartPointer.h"
#include "gfx/draw/tagsRVGUIGenericOptions.h"
#include "gfx/layered/IRV_PerPixelAlphaWindowListener.h"
#include "skin/controls/fader/CRV_FaderListenerAccu.h"
#include "skin/controls/fader/FaderFlags.h"
#include "skin/controls/simple/CRV_SimpleControl.h"
#include "skin/render/CRVControlRC.h"
#include "skin/render/IRVFaderValues.h"

class CRV_DIB;
class CRV_FaderGUIBase;
class CRV_PerPixelAlphaWindow;
class CRVHighPerformanceTimer;

// The fine-adjust state, made on first use.
struct FaderZoomState {
  FaderZoomState();
  ~FaderZoomState();
  FaderZoomState(const FaderZoomState&) = delete;
  FaderZoomState& operator=(const FaderZoomState&) = delete;

  BYTE active = 0;
  int thumbLeft = 0;
  int thumbTop = 0;
  int grabX = 0;
  int grabY = 0;
  RECT margins{5, 0, 5, 0};
  int clientWidth = 0;
  int distance = 0;
  double position = 0;
  double referenceWidth = 0;
  double speed = 0;
  double valuePerPixel = 0;
  std::unique_ptr<CRVHighPerformanceTimer> stopwatch;
  double lastReading = 0;
  std::unique_ptr<CRV_PerPixelAlphaWindow> window;
  std::unique_ptr<CRV_DIB> left;
  std::unique_ptr<CRV_DIB> right;
  std::unique_ptr<CRV_DIB> middle;
  bool cursorLeft = false;
};

// The slider's init record.
struct tagsRVFInit {
  DWORD options = 0;
  DWORD style = 0;
  RECT rect{0, 0, 0, 0};
  DWORD exStyle = 0;
  unsigned int flags = 0;
  unsigned int extendedFlags = 0;
  long maximum = 100;
  long defaultValue = 50;
  long value = 50;
  RECT sourceRect{0, 0, 0, 0};
  unsigned int genericType = 0;
  tagsRVGUIGenericOptions genericBackground;
  long rangeMinimum = 0;
  long rangeMaximum = 100;
  struct Image {
    CRV_DIB* dib = nullptr;
    RECT part{0, 0, 0, 0};
  };
  Image background;
  Image backgroundDefault;
  Image thumb;
  Image thumbDefault;
  Image thumbDisabled;
  RECT thumbMargins{0, 0, 0, 0};
  tagsRVGUIGenericOptions genericThumb;
  Image indicator;
  tagsRVGUIGenericOptions genericIndicator;
};

// The record of SetupWithLayout: thumb images side by side (horizontal)
// or stacked (vertical) in one image.
struct tagsRVFLayout {
  UINT id = 0;
  long maximum = 100;
  long defaultValue = 50;
  long value = 50;
  CWnd* notify = nullptr;
  CRV_DIB* background = nullptr;
  CRV_DIB* thumb = nullptr;
  unsigned int flags = 0;
  RECT rect{0, 0, 0, 0};
  int thumbWidth = 0;
  int thumbHeight = 0;
  unsigned int extendedFlags = 0;
  bool initialize = true;
};

class CRV_Fader : public CRV_SimpleControl,
                  public CRV_FaderListenerAccu,
                  public IRV_PerPixelAlphaWindowListener,
                  public IRVFaderValues {
 public:
  enum FaderProperty {
    PROPERTY_VALUE = 18,
    PROPERTY_DEFAULTVALUE = 19,
    PROPERTY_MINIMUM = 20,
    PROPERTY_MAXIMUM = 21,
  };

  CRV_Fader();
  ~CRV_Fader() override;

  // ---- set-up --------------------------------------------------------------------
  void Setup(UINT id, long maximum, long defaultValue, long value, CWnd* notify, unsigned int flags,
             unsigned int extendedFlags, bool initialize);
  bool SetupWithLayout(const tagsRVFLayout& layout);
  bool Init(const tagsRVFInit* init, CWnd* dialog, UINT id);
  bool InitFromRecord(const tagsRVFInit* init, CWnd* dialog, UINT id) { return Init(init, dialog, id); }
  void SetFlagWords(unsigned int flags, unsigned int extendedFlags);

  // ---- range and value -------------------------------------------------------------
  void SetRange(long minimum, long maximum, long defaultValue);
  bool SetMinMax(long minimum, long maximum);
  bool SetDefaultValue(long value);
  void SetValue(long value, bool notify, bool force);
  void SetPos(long value, bool respectDrag, bool notify) { SetValue(value, notify, !respectDrag); }
  long GetPos() const { return m_value; }
  void StepBy(long delta) { SetValue(m_value + delta, true, false); }
  long SetStep(long step);
  long GetStep() const { return m_step; }
  bool IsDragging() const { return m_dragging; }

  // The typed property accessors.
  virtual void SetValueProperty(long value);
  virtual long GetValue() const { return m_value; }
  virtual void StoreValue(long value);
  virtual long GetDefaultValue() const { return m_default; }
  virtual void StoreDefaultValue(long value);
  virtual long GetMinimum() const { return m_minimum; }
  virtual void StoreMinimum(long value);
  virtual long GetMaximum() const { return m_maximum; }
  virtual void StoreMaximum(long value);
  virtual SmartPointer<FaderZoomState> GetZoomState() const { return m_zoom; }

  // ---- looks ----------------------------------------------------------------------
  bool SetBitmap(int image, CRV_DIB* dib, const RECT* source);
  void SetGenericOptions(const tagsRVGUIGenericOptions& options, int part);
  void SetGenericSource(RECT rect, unsigned int type);
  void SetThumbMargins(RECT margins);
  void SetThumbSize(int cx, int cy);
  void SetThumbPercent(float percent);
  float GetThumbPercent() const;
  void SetThumbStyle(int draw, int penStyle, int penWidth, COLORREF penColor);
  int GetThumbStyle(int* penStyle, int* penWidth, COLORREF* penColor) const;
  bool SetActive(bool active);
  void EnableControl(bool enable, bool redraw);
  bool HitTestThumb(POINT point) const;
  void Refresh(bool erase);
  // Prepares the fine-adjust state; null margins or width keep the current ones.
  void UpdateZoomWindow(const RECT* margins, const double* referenceWidth);

  // ---- control base and renderer ----------------------------------------------------
  void Initialize() override;
  int GetFaderValue() const override { return static_cast<int>(m_value); }
  int GetFaderDefaultValue() const override { return static_cast<int>(m_default); }
  int GetFaderMinimum() const override { return static_cast<int>(m_minimum); }
  int GetFaderMaximum() const override { return static_cast<int>(m_maximum); }
  const tagsRVFVorbelState* GetVorbelState() const override;

  void OnPaintLayer(CDC* dc, const CRect& client, bool& keyToAlpha) override;

  CRV_FaderGUIBase* GetRenderer() const { return m_renderer.get(); }
  CRVControlRC& GetRenderContext() { return m_rc; }

  template <typename T, int Access>
  using FaderProp = conceptual::Property<CRV_Fader, T, Access>;
  FaderProp<long, 3> Value;
  FaderProp<long, 3> DefaultValue;
  FaderProp<long, 3> Minimum;
  FaderProp<long, 3> Maximum;
  FaderProp<SmartPointer<FaderZoomState>, 1> ZoomState;

 protected:
  LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override;

 private:
  CRV_Sender Sender() const;
  HWND NotifyWindow() const;
  void Notify(int code);
  void PostButtonMessage(int what);
  void OnPress(CPoint point);
  void OnRelease();
  void OnDoubleClick(CPoint point);
  void PageStep(CPoint point);
  void TrackDrag(CPoint point);
  // The track for the current size and the thumb's pixel for the value.
  void SyncThumb();
  void TrackZoom(CPoint point);
  void ZoomTick();
  // The fine-adjust speed factor; false when the range or the width leave
  // no sensible speed (zoom then stays off).
  bool ZoomFactor(double& k) const;
  void PlaceZoomWindow(CPoint cursor);
  void SmoothStep();
  void SetSmoothTarget(long target);
  bool ShiftDown() const;
  void Paint();
  LRESULT OnKey(UINT message, WPARAM wParam, LPARAM lParam);
  LRESULT OnTrackbarMessage(UINT message, WPARAM wParam, LPARAM lParam, bool& handled);

  CRV_Fader* m_fader = nullptr;
  std::unique_ptr<CRV_FaderGUIBase> m_renderer;
  CRVControlRC m_rc;
  HWND m_notify = nullptr;
  bool m_dragging = false;
  POINT m_last{0, 0};
  double m_accumulated = 0;
  long m_value = 0;
  long m_minimum = 0;
  long m_maximum = 100;
  long m_default = 0;
  long m_lastValue = 0;
  long m_step = 10;
  long m_target = 0;
  bool m_inertTimer = false;
  SmartPointer<FaderZoomState> m_zoom;
  mutable tagsRVFVorbelState m_vorbel;
};

#pragma once
// The LED bar level meter: up to 14 channels, each with its level and a
// held peak, an optional timed fall-back of the lit LEDs, horizontal or
// vertical bars. It keeps the levels and the full scale; its renderer
// turns levels into lit lengths and paints. A level change repaints only
// the band of the bar that changed.

#include <memory>

#include "gfx/draw/tagsRVGUIGenericOptions.h"
#include "platform/gdi/GdiTypes.h"
#include "skin/controls/simple/CRV_SimpleControl.h"
#include "skin/render/CRVControlRC.h"
#include "skin/render/CRV_PeakMeterCtrlGUIBase.h"
#include "skin/render/IRVPeakMeterValues.h"

class CIniFile;
class CRV_DIB;

// Meter flags beyond the renderer's.
constexpr unsigned int RVP_TIMED_RECOIL = 0x2;
constexpr unsigned int RVP_VOLTMETER = 0x10;
constexpr unsigned int RVP_NEGATIVE = 0x40;
constexpr unsigned int RVP_BITMAP_SIZE = 0x100;
constexpr unsigned int RVP_NO_PROGRESS_FRAME = 0x4000;

// Init options, applied in this order.
constexpr DWORD RVPM_OPT_SUBCLASS = 0x1;
constexpr DWORD RVPM_OPT_CREATE = 0x2;
constexpr DWORD RVPM_OPT_MOVEWINDOW = 0x4;
constexpr DWORD RVPM_OPT_PREGENERIC = 0x8;
constexpr DWORD RVPM_OPT_PREGENERICSTRUCT = 0x10;
constexpr DWORD RVPM_OPT_INIT = 0x20;
constexpr DWORD RVPM_OPT_MAXCOLOR = 0x40;
constexpr DWORD RVPM_OPT_MAXCOLORS = 0x80;
constexpr DWORD RVPM_OPT_MAXDEFLATE = 0x100;
constexpr DWORD RVPM_OPT_SETBARS = 0x200;
constexpr DWORD RVPM_OPT_HIGHLOWPOS = 0x400;

// The meter's init record.
struct tagsRVPMInit {
  DWORD options = 0;
  DWORD style = 0;
  RECT rect{0, 0, 0, 0};
  unsigned int flags = 0;
  float fullScale = 1.0f;
  CRV_DIB* background = nullptr;
  CRV_DIB* led = nullptr;
  RECT placement{0, 0, 0, 0};
  RECT genericOffset{0, 0, 0, 0};
  unsigned int genericType = 0;
  tagsRVGUIGenericOptions genericOptions;
  COLORREF maxColor = 0;
  short maxThickness = 0;
  short maxGap = 0;
  const COLORREF* colorTable = nullptr;
  int colorCount = 0;
  RECT maxDeflate{0, 0, 0, 0};
  int barCount = 1;
  int barThickness = 0;
  int barDistance = 0;
  int barOffset = 0;
  COLORREF barSeparationColor = 0;
  int headBuffer = 0;
  int highPos = 0;
  int lowPos = 0;
  int highLevel = -10;
  int lowLevel = -70;
};

class CRV_PeakMeterCtrl : public CRV_SimpleControl, public IRVPeakMeterValues {
 public:
  enum MeterProperty {
    PROPERTY_SCALELOW = 18,
    PROPERTY_SCALEHIGH,
    PROPERTY_LOWLEVEL,
    PROPERTY_HIGHLEVEL,
    PROPERTY_FULLSCALE,
    PROPERTY_BARS,
    PROPERTY_CHANNELCOUNT,
  };
  static constexpr UINT kRecoilTimer = 71478;
  static constexpr UINT kRecoilPeriod = 80;
  // Channel numbers with this bit ask for nothing.
  static constexpr int kNoChannel = 0x8000;

  CRV_PeakMeterCtrl();
  ~CRV_PeakMeterCtrl() override;

  // ---- properties -------------------------------------------------------------
  float GetScaleLow() const override { return m_scaleLow; }
  virtual void SetScaleLow(float value);
  float GetScaleHigh() const override { return m_scaleHigh; }
  virtual void SetScaleHigh(float value);
  int GetLowLevel() const override { return m_lowLevel; }
  int GetHighLevel() const override { return m_highLevel; }
  float GetFullScale() const override { return m_fullScale; }
  // A plain store; SetMaximum is the one that repaints.
  virtual void SetFullScale(float value);
  const tagsRVPMBAR* GetBars() const override { return m_bars; }
  int GetChannelCount() const override { return m_channels; }
  // A plain store, limited to 1-14.
  virtual void SetChannelCount(int count);

  template <typename T, int Access>
  using MeterProp = conceptual::Property<CRV_PeakMeterCtrl, T, Access>;
  MeterProp<float, 3> ScaleLow;
  MeterProp<float, 3> ScaleHigh;
  MeterProp<int, 1> LowLevel;
  MeterProp<int, 1> HighLevel;
  MeterProp<float, 3> FullScale;
  MeterProp<const tagsRVPMBAR*, 1> Bars;
  MeterProp<int, 3> ChannelCount;

  // ---- set-up -----------------------------------------------------------------
  // False for a null parent or record, when subclassing or creating fails,
  // and when an image is given but there is no renderer.
  bool Init(CWnd* parent, int id, const tagsRVPMInit* init);
  bool InitMeter(float fullScale, CRV_DIB* background, CRV_DIB* led, unsigned int flags, const RECT* placement,
                 bool initDone);
  // For a meter the skin did not make: a dark track and light LEDs the size
  // of the control, horizontal, full scale 100.
  void GivePlainLook();
  // A plain horizontal meter over the placeholder `id` of `parent`, full
  // scale `fullScale`; null when the placeholder takes none.
  static std::unique_ptr<CRV_PeakMeterCtrl> MakePlain(CWnd* parent, UINT id, float fullScale);
  // The old-style set-up from a surface file: "<prefix>_PMTYPE" 1 or 3 makes
  // the bars horizontal; the key `prefix` itself gives the rectangle.
  void InitFromIniFile(const char* section, const char* prefix, int id, unsigned int flags, float fullScale,
                       const CIniFile* ini, CRV_DIB* background, CRV_DIB* led, CWnd* parent);
  void Initialize() override;

  // ---- levels -----------------------------------------------------------------
  // Full scale := |value|; repaints when it changed.
  void SetMaximum(float value);
  void SetScale(float low, float high);
  // Answers the channel's held peak; 0 for a channel outside the count.
  float SetLevel(float level, bool resetPeak, int channel, bool invalidate);
  float GetPeak(int channel) const;
  void SetPeak(int channel, float value);

  // ---- looks ------------------------------------------------------------------
  // Nothing unless 1 <= count <= 14; zeroes every channel's level and peak.
  void SetBars(int count, int thickness, int distance, int offset, COLORREF separation);
  // -1 only reads; -1 without renderer.
  COLORREF SetSeparationColor(COLORREF colour);
  void SetPeakMark(COLORREF colour, short thickness, short gap);
  // `count` pairs (colour, level), one after the other, beyond the peak-mark colour.
  void SetColorTable(const COLORREF* table, int count);
  RECT SetPeakMarkDeflate(int left, int top, int right, int bottom);
  void SetHighLowPositions(int headBuffer, int highPosition, int lowPosition, int highLevel, int lowLevel);
  void SetGenericRect(unsigned int type, const RECT& rect);
  void SetGenericOptions(const tagsRVGUIGenericOptions& options);

  CRV_PeakMeterCtrlGUIBase* GetRenderer() const { return m_renderer.get(); }

 protected:
  LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override;
  // Paints through the renderer; nothing before Initialize.
  void PaintMeter(CDC* dc);

 private:
  template <typename T>
  void Store(T& field, T value, int property);
  // Sets the channel's lit length and invalidates the band that changed.
  void MoveLitLength(int channel, int length, bool invalidate);
  void OnRecoilTick();

  CRV_PeakMeterCtrl* m_meter = nullptr;
  float m_scaleLow = -50.0f;
  float m_scaleHigh = 0.0f;
  int m_lowLevel = -70;
  int m_highLevel = -10;
  float m_fullScale = 1.0f;
  int m_channels = 1;
  UINT_PTR m_recoilTimer = static_cast<UINT_PTR>(-1);
  tagsRVPMBAR m_bars[kMaxBars]{};
  std::unique_ptr<CRV_PeakMeterCtrlGUIBase> m_renderer;
  CRVControlRC m_rc;
};

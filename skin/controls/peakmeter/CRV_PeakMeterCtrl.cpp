#include "skin/controls/peakmeter/CRV_PeakMeterCtrl.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <vector>

#include "gfx/dib/CRV_DIB.h"
#include "platform/mfc/CPaintDC.h"
#include "platform/user/User.h"
#include "skin/core/listeners/CRV_Sender.h"
#include "skin/render/CIniFile.h"
#include "skin/render/RendererDefaults.h"

namespace {

// The style of a meter made from a surface file: visible, notifying, and
// a child of its dialog.
constexpr DWORD kIniMeterStyle = 0x10000120 | WS_CHILD;

}  // namespace

#define BIND(Name) Name(&m_meter, &CRV_PeakMeterCtrl::Get##Name, &CRV_PeakMeterCtrl::Set##Name)

CRV_PeakMeterCtrl::CRV_PeakMeterCtrl()
    : BIND(ScaleLow), BIND(ScaleHigh), LowLevel(&m_meter, &CRV_PeakMeterCtrl::GetLowLevel),
      HighLevel(&m_meter, &CRV_PeakMeterCtrl::GetHighLevel), BIND(FullScale),
      Bars(&m_meter, &CRV_PeakMeterCtrl::GetBars), BIND(ChannelCount),
      m_renderer(std::make_unique<CRV_PeakMeterCtrlGUIBase>()) {
  RegisterListener(static_cast<CRVPropertyChangedListener*>(m_renderer.get()), 0);
  m_meter = this;
}
#undef BIND

CRV_PeakMeterCtrl::~CRV_PeakMeterCtrl() {
  if (GetSafeHwnd()) DestroyWindow();
  if (m_renderer) UnregisterListener(static_cast<CRVPropertyChangedListener*>(m_renderer.get()));
  m_renderer.reset();
}

// ---- properties ---------------------------------------------------------------------

template <typename T>
void CRV_PeakMeterCtrl::Store(T& field, T value, int property) {
  if (field == value) return;
  field = value;
  FirePropertyChanged(CRV_Sender(static_cast<CRV_ControlBase*>(this), GetControlId()), property);
}

void CRV_PeakMeterCtrl::SetScaleLow(float value) { Store(m_scaleLow, value, PROPERTY_SCALELOW); }
void CRV_PeakMeterCtrl::SetScaleHigh(float value) { Store(m_scaleHigh, value, PROPERTY_SCALEHIGH); }
void CRV_PeakMeterCtrl::SetFullScale(float value) { Store(m_fullScale, value, PROPERTY_FULLSCALE); }

void CRV_PeakMeterCtrl::SetChannelCount(int count) {
  Store(m_channels, std::clamp(count, 1, static_cast<int>(kMaxBars)), PROPERTY_CHANNELCOUNT);
}

// ---- set-up ----------------------------------------------------------------------------

bool CRV_PeakMeterCtrl::Init(CWnd* parent, int id, const tagsRVPMInit* init) {
  if (!parent || !init) return false;
  const DWORD o = init->options;
  if (!SubclassOrCreate(parent, id, (o & RVPM_OPT_SUBCLASS) != 0, (o & RVPM_OPT_CREATE) != 0, init->style, init->rect))
    return false;
  SetControlId(static_cast<unsigned int>(id));
  if (o & RVPM_OPT_MOVEWINDOW) {
    Position.Set(CRVPoint<int>{init->rect.left, init->rect.top});
    Size.Set(CRVSize<int>{init->rect.right - init->rect.left, init->rect.bottom - init->rect.top});
  }
  if (o & RVPM_OPT_PREGENERIC) SetGenericRect(init->genericType, init->genericOffset);
  if (o & RVPM_OPT_PREGENERICSTRUCT) SetGenericOptions(init->genericOptions);
  if (o & RVPM_OPT_INIT) {
    if (!InitMeter(init->fullScale, init->background, init->led, init->flags, &init->placement, false)) return false;
  }
  if (o & RVPM_OPT_MAXCOLOR) SetPeakMark(init->maxColor, init->maxThickness, init->maxGap);
  if (o & RVPM_OPT_MAXCOLORS) SetColorTable(init->colorTable, init->colorCount);
  if (o & RVPM_OPT_MAXDEFLATE)
    SetPeakMarkDeflate(init->maxDeflate.left, init->maxDeflate.top, init->maxDeflate.right, init->maxDeflate.bottom);
  if (o & RVPM_OPT_SETBARS)
    SetBars(init->barCount, init->barThickness, init->barDistance, init->barOffset, init->barSeparationColor);
  if (o & RVPM_OPT_HIGHLOWPOS)
    SetHighLowPositions(init->headBuffer, init->highPos, init->lowPos, init->highLevel, init->lowLevel);
  Initialize();
  return true;
}

std::unique_ptr<CRV_PeakMeterCtrl> CRV_PeakMeterCtrl::MakePlain(CWnd* parent, UINT id, float fullScale) {
  auto meter = std::make_unique<CRV_PeakMeterCtrl>();
  tagsRVPMInit init;
  init.options = RVPM_OPT_SUBCLASS | RVPM_OPT_INIT;
  init.flags = RVP_HORIZONTAL;
  init.fullScale = fullScale;
  if (!meter->Init(parent, id, &init)) return nullptr;
  meter->GivePlainLook();
  return meter;
}

void CRV_PeakMeterCtrl::GivePlainLook() {
  RECT client{0, 0, 0, 0};
  GetClientRect(&client);
  if (client.right <= 0 || client.bottom <= 0) return;
  CRV_DIB track, leds;
  track.Create(client.right, client.bottom, 24, 0);
  track.Fill(RGB(35, 38, 45));
  leds.Create(client.right, client.bottom, 24, 0);
  leds.Fill(RGB(90, 160, 230));
  InitMeter(100.0f, &track, &leds, RVP_HORIZONTAL, &client, true);
}

bool CRV_PeakMeterCtrl::InitMeter(float fullScale, CRV_DIB* background, CRV_DIB* led, unsigned int flags,
                                  const RECT* placement, bool initDone) {
  SetOptions(flags);
  if (background) {
    if (!m_renderer) return false;
    m_renderer->SetDibFromSource(0, background, placement, this);
    if (flags & RVP_BITMAP_SIZE)
      if (SmartPointer<CRV_DIB> image = m_renderer->GetMeterBackgroundDib(); image && !image->IsEmpty())
        Size.Set(CRVSize<int>{image->GetWidth(), std::abs(image->GetHeight())});
  }
  if (led) {
    if (!m_renderer) return false;
    m_renderer->SetDibFromSource(1, led, placement, this);
  }
  SetFullScale(std::fabs(fullScale));
  if (!(flags & RVP_VOLTMETER) && m_renderer) {
    const CRVSize<int> size = GetSize();
    m_renderer->SetMeterLength((flags & RVP_HORIZONTAL) ? size.cx : size.cy);
    for (int i = 0; i < m_channels; ++i)
      m_renderer->SetBarThicknessPercent(i, 100.0f / static_cast<float>(m_channels), m_channels, this);
  }
  if ((flags & RVP_TIMED_RECOIL) && GetSafeHwnd()) m_recoilTimer = SetTimer(kRecoilTimer, kRecoilPeriod);
  if ((flags & RVP_NO_PROGRESS_FRAME) && GetSafeHwnd())
    SetWindowPos(nullptr, 0, 0, 0, 0, SWP_FRAMECHANGED | SWP_NOMOVE | SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);
  if (initDone) Initialize();
  return true;
}

void CRV_PeakMeterCtrl::InitFromIniFile(const char* section, const char* prefix, int id, unsigned int flags,
                                        float fullScale, const CIniFile* ini, CRV_DIB* background, CRV_DIB* led,
                                        CWnd* parent) {
  if (!ini || !section || !prefix || !parent) return;
  int quad[4] = {0, 0, 0, 0};
  if (ini->GetStaticQuad(section, prefix, "_PMTYPE", nullptr, quad) && (quad[0] == 1 || quad[0] == 3))
    flags |= RVP_HORIZONTAL;
  if (!ini->GetStaticQuad(section, prefix, "", nullptr, quad)) return;
  const RECT rect{quad[0], quad[1], quad[2], quad[3]};
  if (!Create("", kIniMeterStyle, rect, parent, static_cast<UINT>(id))) return;
  SetControlId(static_cast<unsigned int>(id));
  InitMeter(fullScale, background, led, flags, &rect, true);
  MoveInParent(&rect, false);
}

void CRV_PeakMeterCtrl::Initialize() {
  CRV_SimpleControl::Initialize();
  m_rc.SetSize(GetSize());
}

// ---- levels ---------------------------------------------------------------------------

void CRV_PeakMeterCtrl::SetMaximum(float value) {
  const float previous = m_fullScale;
  SetFullScale(std::fabs(value));
  if (m_fullScale != previous && GetSafeHwnd()) InvalidateRect(nullptr, TRUE);
}

void CRV_PeakMeterCtrl::SetScale(float low, float high) {
  SetScaleLow(low);
  SetScaleHigh(high);
  if (GetSafeHwnd()) InvalidateRect(nullptr, TRUE);
}

float CRV_PeakMeterCtrl::SetLevel(float level, bool resetPeak, int channel, bool invalidate) {
  if (channel < 0 || channel >= m_channels || !m_renderer) return 0.0f;
  const unsigned int flags = GetOptions();
  if (flags & RVP_REDUCTION) level += m_fullScale * 0.5f;
  if (flags & RVP_NEGATIVE) level += m_fullScale;
  tagsRVPMBAR& bar = m_bars[channel];
  bar.level = level;
  bool repaintAll = false;
  if (resetPeak) {
    bar.peak = 0.0f;
    repaintAll = (flags & RVP_DRAWPEAKMAX) != 0;
  }
  if (bar.level > bar.peak) bar.peak = bar.level;
  if (!(flags & RVP_VOLTMETER)) {
    const int lit = m_renderer->GetLitLength(channel);
    const int target = m_renderer->LevelToPixels(bar.level, this);
    // With recoil a lower level is reached by the timer, not at once.
    const bool move = (flags & RVP_TIMED_RECOIL) ? lit < target : lit != target;
    if (move) MoveLitLength(channel, target, invalidate && !repaintAll);
  }
  if (invalidate && repaintAll && GetSafeHwnd()) InvalidateRect(nullptr, FALSE);
  return GetPeak(channel);
}

float CRV_PeakMeterCtrl::GetPeak(int channel) const {
  if ((channel & kNoChannel) || channel < 0 || channel >= m_channels) return 0.0f;
  const float peak = m_bars[channel].peak;
  return (GetOptions() & RVP_NEGATIVE) ? peak - m_fullScale : peak;
}

void CRV_PeakMeterCtrl::SetPeak(int channel, float value) {
  if (channel >= 0 && channel < kMaxBars) m_bars[channel].peak = value;
}

void CRV_PeakMeterCtrl::MoveLitLength(int channel, int length, bool invalidate) {
  const int old = m_renderer->GetLitLength(channel);
  m_renderer->SetLitLength(channel, length);
  if (!invalidate || !GetSafeHwnd()) return;
  RECT band;
  GetClientRect(&band);
  m_renderer->GetChangeRect(channel, old, length, &band, this);
  InvalidateRect(&band, FALSE);
}

void CRV_PeakMeterCtrl::OnRecoilTick() {
  if (!m_renderer || (GetOptions() & RVP_VOLTMETER)) return;
  // The bars fall a twentieth of their length per tick, down to the level
  // they show, so a silent channel is dark after 1.6 s.
  const double fall = m_renderer->GetMeterLength() * 0.05;
  for (int i = 0; i < m_channels; ++i) {
    const int lit = m_renderer->GetLitLength(i);
    if (lit <= 0) continue;
    const int target = m_renderer->LevelToPixels(m_bars[i].level, this);
    if (lit <= target) continue;
    const double lower = lit - fall;
    const int next = std::max(target, lower >= 0 ? static_cast<int>(lower) : 0);
    MoveLitLength(i, next, true);
  }
}

// ---- looks --------------------------------------------------------------------------------

void CRV_PeakMeterCtrl::SetBars(int count, int thickness, int distance, int offset, COLORREF separation) {
  if (count < 1 || count > kMaxBars || !m_renderer) return;
  SetChannelCount(count);
  for (int i = 0; i < count; ++i) {
    m_bars[i] = tagsRVPMBAR{};
    m_renderer->SetBarGeometry(i, thickness, distance, offset);
  }
  SetSeparationColor(separation);
  if (GetSafeHwnd()) InvalidateRect(nullptr, TRUE);
}

COLORREF CRV_PeakMeterCtrl::SetSeparationColor(COLORREF colour) {
  if (!m_renderer) return static_cast<COLORREF>(-1);
  const COLORREF previous = skin_render::ToColorRef(m_renderer->GetSeparationColor());
  if (colour != static_cast<COLORREF>(-1)) m_renderer->SetSeparationColor(RGBAColor<short>::FromColorRef(colour));
  return previous;
}

void CRV_PeakMeterCtrl::SetPeakMark(COLORREF colour, short thickness, short gap) {
  if (m_renderer) m_renderer->SetPeakMarker(RGBAColor<short>::FromColorRef(colour), thickness, gap);
}

void CRV_PeakMeterCtrl::SetColorTable(const COLORREF* table, int count) {
  if (!m_renderer || !table || count < 0) return;
  std::vector<tagsRVPMPeakColor> pairs;
  pairs.reserve(static_cast<size_t>(count));
  for (int i = 0; i < count; ++i)
    pairs.push_back(tagsRVPMPeakColor{table[2 * i], static_cast<int>(table[2 * i + 1])});
  m_renderer->AddPeakColors(pairs.data(), count);
}

RECT CRV_PeakMeterCtrl::SetPeakMarkDeflate(int left, int top, int right, int bottom) {
  if (!m_renderer) return RECT{0, 0, 0, 0};
  const CRVRect<int> previous = m_renderer->GetMarkerDeflate();
  m_renderer->SetMarkerDeflate(CRVRect<int>{left, top, right, bottom});
  return RECT{previous.left, previous.top, previous.right, previous.bottom};
}

void CRV_PeakMeterCtrl::SetHighLowPositions(int headBuffer, int highPosition, int lowPosition, int highLevel,
                                            int lowLevel) {
  if (m_renderer) {
    m_renderer->SetHeadBuffer(headBuffer);
    m_renderer->SetHighPosition(highPosition);
    m_renderer->SetLowPosition(lowPosition);
  }
  Store(m_highLevel, highLevel, PROPERTY_HIGHLEVEL);
  Store(m_lowLevel, lowLevel, PROPERTY_LOWLEVEL);
}

void CRV_PeakMeterCtrl::SetGenericRect(unsigned int type, const RECT& rect) {
  if (!m_renderer) return;
  SmartPointer<tagsRVGUIGenericOptions> current = m_renderer->GetMeterGeneric();
  tagsRVGUIGenericOptions options = current ? *current : tagsRVGUIGenericOptions{};
  options.borders = rect;
  if (type != 0) options.type = static_cast<WORD>(type);
  SetGenericOptions(options);
}

void CRV_PeakMeterCtrl::SetGenericOptions(const tagsRVGUIGenericOptions& options) {
  if (m_renderer)
    m_renderer->SetMeterGeneric(SmartPointer<tagsRVGUIGenericOptions>::Owning(new tagsRVGUIGenericOptions(options)));
}

// ---- window --------------------------------------------------------------------------------

void CRV_PeakMeterCtrl::PaintMeter(CDC* dc) {
  if (!m_renderer || !GetInitialized() || !dc) return;
  m_rc.BeginDraw(dc);
  m_renderer->DrawNormal(&m_rc, this);
  m_rc.EndDraw();
  const CRVSize<int> size = GetSize();
  RECT rect{0, 0, size.cx, size.cy};
  m_rc.Blit(dc, &rect, 0);
}

LRESULT CRV_PeakMeterCtrl::WindowProc(UINT message, WPARAM wParam, LPARAM lParam) {
  switch (message) {
    case WM_PAINT: {
      CPaintDC dc(this);
      PaintMeter(&dc);
      return 0;
    }
    case WM_TIMER:
      if (wParam == kRecoilTimer && m_recoilTimer != static_cast<UINT_PTR>(-1)) {
        OnRecoilTick();
        return 0;
      }
      return CRV_SimpleControl::WindowProc(message, wParam, lParam);
    case WM_SIZE: {
      const LRESULT result = CRV_SimpleControl::WindowProc(message, wParam, lParam);
      if (m_renderer) {
        m_rc.SetSize(GetSize());
        m_renderer->Invalidate(this);
      }
      return result;
    }
    case WM_DESTROY:
      if (m_recoilTimer != static_cast<UINT_PTR>(-1)) KillTimer(kRecoilTimer);
      m_recoilTimer = static_cast<UINT_PTR>(-1);
      return CRV_SimpleControl::WindowProc(message, wParam, lParam);
    case WM_NCCALCSIZE:
      if (GetOptions() & RVP_NO_PROGRESS_FRAME) return 0;
      return CRV_SimpleControl::WindowProc(message, wParam, lParam);
    default:
      return CRV_SimpleControl::WindowProc(message, wParam, lParam);
  }
}

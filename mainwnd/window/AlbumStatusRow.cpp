/*
 * Drives the status row's controls by their ids through the attached window. Attach has to come
 * first; without a window the other methods do nothing, and the level reads 0. The meter is looked
 * up again on each use, so the callers need not know whether the skin or this class made it.
 */
#include "mainwnd/window/AlbumStatusRow.h"

#include "skin/controls/label/CRV_Static.h"
#include "skin/controls/peakmeter/CRV_PeakMeterCtrl.h"
#include "ui/dialogs/CRVTessoDialog.h"

namespace {

constexpr int kButtons[] = {AlbumStatusRow::kAudioCdButton, AlbumStatusRow::kDataCdButton,
                            AlbumStatusRow::kDataDvdButton};

}  // namespace

AlbumStatusRow::AlbumStatusRow() = default;

AlbumStatusRow::~AlbumStatusRow() = default;

void AlbumStatusRow::Attach(CRVTessoDialog& window) {
  m_window = &window;
  // A meter is made just where the skin left a control with the meter's id but no peak meter for
  // it.
  if (window.GetPeakMeterCtrl(kMeter) || !window.GetDlgItem(kMeter)) return;
  auto meter = CRV_PeakMeterCtrl::MakePlain(&window, kMeter, static_cast<float>(AlbumCapacity::kFullMeter));
  if (!meter) return;
  meter->SetMaximum(static_cast<float>(AlbumCapacity::kFullMeter));
  m_ownMeter = std::move(meter);
}

CRV_PeakMeterCtrl* AlbumStatusRow::Meter() const { return m_window ? m_window->GetPeakMeterCtrl(kMeter) : nullptr; }

void AlbumStatusRow::ClearChecks() {
  if (!m_window) return;
  for (int id : kButtons) m_window->CheckUniButtonItem(id, FALSE, TRUE);
}

void AlbumStatusRow::Show(int burnType, const AlbumCapacity& capacity, bool showLabel) {
  if (!m_window) return;
  // An unknown burn type checks the data CD button, matching how AlbumCapacity::Measure treats it.
  const int checked = burnType == AlbumCapacity::kAudioCd  ? kAudioCdButton
                      : burnType == AlbumCapacity::kDataDvd ? kDataDvdButton
                                                            : kDataCdButton;
  m_window->CheckUniButtonItem(checked, TRUE, TRUE);
  if (CRV_PeakMeterCtrl* meter = Meter()) {
    // A smaller album lowers the bar at once: no held peak above it.
    meter->SetLevel(static_cast<float>(capacity.level), true, 0, true);
  }
  if (!showLabel) return;
  // A skin may supply the label as its own static control or as a plain window.
  if (CRV_Static* label = m_window->GetStaticItem(kSizeLabel)) label->SetText(capacity.label);
  else if (CWnd* plain = m_window->GetDlgItem(kSizeLabel)) plain->SetWindowText(capacity.label);
}

int AlbumStatusRow::GetMeterLevel() const {
  const CRV_PeakMeterCtrl* meter = Meter();
  return meter ? static_cast<int>(meter->GetPeak(0) + 0.5f) : 0;
}

#pragma once
// The main window's status row: the three disc-type buttons, the meter of
// how full the chosen disc would be and the size label. The skin places the
// controls; a meter the skin did not make is made over its place here.

#include <memory>

#include "mainwnd/window/AlbumCapacity.h"

class CRVTessoDialog;
class CRV_PeakMeterCtrl;

class AlbumStatusRow {
 public:
  static constexpr int kAudioCdButton = 34215, kDataCdButton = 34216, kDataDvdButton = 35041;
  static constexpr int kMeter = 6263, kSizeLabel = 6264;

  AlbumStatusRow();
  ~AlbumStatusRow();
  AlbumStatusRow(const AlbumStatusRow&) = delete;
  AlbumStatusRow& operator=(const AlbumStatusRow&) = delete;

  // Once the layout has placed the controls of `window`.
  void Attach(CRVTessoDialog& window);
  void Detach() { m_window = nullptr; }
  // No disc-type button checked, the meter and label as they were.
  void ClearChecks();
  // The chosen disc's button checked, the meter at the album's level and,
  // with `showLabel`, the label with its text.
  void Show(int burnType, const AlbumCapacity& capacity, bool showLabel);
  // The meter's lit level, 0 without a meter.
  int GetMeterLevel() const;

 private:
  CRV_PeakMeterCtrl* Meter() const;

  CRVTessoDialog* m_window = nullptr;
  std::unique_ptr<CRV_PeakMeterCtrl> m_ownMeter;
};

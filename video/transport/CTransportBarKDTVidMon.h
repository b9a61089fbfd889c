#pragma once
// The console bar of the video monitor: its position fader answers to the
// monitor's own id.

#include "video/transport/CTransportBarKDTWnd.h"

class CTransportBarKDTVidMon : public CTransportBarKDTWnd {
 public:
  explicit CTransportBarKDTVidMon(CWnd* parent) : CTransportBarKDTWnd(parent) {}

 protected:
  UINT PositionFaderId() const override { return kVideoMonitorPlayPosId; }
};

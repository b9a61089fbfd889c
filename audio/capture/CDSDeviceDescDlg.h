#pragma once
// The sound properties of one output unit of the play engine, as the Audio
// page of the options shows them on "Details". The unit is described by
// the caller, which owns the play engine.

#include <string>

#include "platform/base/WinTypes.h"
#include "ui/dialogs/CTessoDlg.h"

struct TOutputUnitDescription {
  std::string deviceName;
  DWORD freeHardwareMemoryBytes = 0;
  DWORD freeHardwareBuffers = 0;
  DWORD deviceFlags = 0;    // DSCAPS_*
  DWORD bufferFlags = 0;    // DSBCAPS_* of the secondary buffer, 0 without one
  DWORD playCpuOverhead = 0;
  int underruns = 0;
};

class CDSDeviceDescDlg : public CTessoDlg {
 public:
  static constexpr UINT kTemplateId = 729;
  enum : int {
    kName = 1041, kMemory = 1044, kEmulated = 4140, kHardware = 4141, kSoftware = 4142, kOverhead = 4143,
    kUnderruns = 4384,
  };

  CDSDeviceDescDlg(const TOutputUnitDescription& unit, CWnd* parent);
  BOOL OnInitDialog() override;

 private:
  TOutputUnitDescription m_unit;
};

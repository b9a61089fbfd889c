/*
 * Fills the details dialog of one output unit when it opens. The constructor copies the
 * description, so the figures are a snapshot and do not follow the running output.
 */
#include "audio/capture/CDSDeviceDescDlg.h"

#include <cstdio>

#include "platform/media/DirectSound.h"
#include "platform/user/Controls.h"
#include "platform/user/ResourceTable.h"

namespace {

using lumira::user::ResourceTable;
using D = CDSDeviceDescDlg;

}  // namespace

CDSDeviceDescDlg::CDSDeviceDescDlg(const TOutputUnitDescription& unit, CWnd* parent)
    : CTessoDlg(kTemplateId, parent), m_unit(unit) {
  SetHelpName("DirectSound_Hardware");
}

BOOL CDSDeviceDescDlg::OnInitDialog() {
  CTessoDlg::OnInitDialog();
  SetDlgItemText(kName, m_unit.deviceName.c_str());
  char text[160];
  // Adding 512 rounds to the nearest KB: 1535 bytes show as 1, 1536 as 2.
  std::snprintf(text, sizeof text, "Free HW memory: %u KB, free HW buffer: %u KB",
                static_cast<unsigned>((m_unit.freeHardwareMemoryBytes + 512) / 1024),
                static_cast<unsigned>(m_unit.freeHardwareBuffers));
  SetDlgItemText(kMemory, text);
  const auto check = [this](int id, bool on) { SendDlgItemMessage(id, BM_SETCHECK, on ? BST_CHECKED : BST_UNCHECKED, 0); };
  check(kEmulated, (m_unit.deviceFlags & DSCAPS_EMULDRIVER) != 0);
  // Both location boxes stay clear for a unit without a secondary buffer, whose flags are 0.
  check(kHardware, (m_unit.bufferFlags & DSBCAPS_LOCHARDWARE) != 0);
  check(kSoftware, (m_unit.bufferFlags & DSBCAPS_LOCSOFTWARE) != 0);
  std::snprintf(text, sizeof text, "%u %%", static_cast<unsigned>(m_unit.playCpuOverhead));
  SetDlgItemText(kOverhead, text);
  std::snprintf(text, sizeof text, "underruns: %d ", m_unit.underruns);
  SetDlgItemText(kUnderruns, text);
  return TRUE;
}

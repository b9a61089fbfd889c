#include "audio/capture/CDSDeviceDescDlg.h"

#include <cstdio>

#include "platform/media/DirectSound.h"
#include "platform/user/Controls.h"
#include "platform/user/ResourceTable.h"
#include "ui/dialogs/TemplateItem.h"

namespace {

using lumira::user::ResourceTable;
using D = CDSDeviceDescDlg;

void EnsureTemplate() {
  auto& table = ResourceTable::Instance();
  if (table.Find(ResourceTable::Kind::Dialog, D::kTemplateId)) return;
  lumira::user::DialogDescription d;
  d.style = WS_POPUP | WS_CAPTION | WS_SYSMENU | DS_MODALFRAME | DS_SETFONT;
  d.cx = 220, d.cy = 120;
  d.title = "DirectSound hardware";
  d.pointSize = 8;
  d.face = "MS Sans Serif";
  const DWORD text = WS_VISIBLE | SS_LEFT;
  const DWORD check = WS_VISIBLE | BS_AUTOCHECKBOX | WS_DISABLED;
  d.items = {
      TemplateItem("Static", text, 7, 7, 206, 10, D::kName, ""),
      TemplateItem("Static", text, 7, 21, 206, 10, D::kMemory, ""),
      TemplateItem("Button", check, 7, 35, 200, 10, D::kEmulated, "Emulated driver"),
      TemplateItem("Button", check, 7, 47, 200, 10, D::kHardware, "Buffer in hardware"),
      TemplateItem("Button", check, 7, 59, 200, 10, D::kSoftware, "Buffer in software"),
      TemplateItem("Static", text, 7, 73, 100, 10, -1, "CPU overhead:"),
      TemplateItem("Static", text, 110, 73, 100, 10, D::kOverhead, ""),
      TemplateItem("Static", text, 7, 87, 150, 10, D::kUnderruns, ""),
      TemplateItem("Button", WS_VISIBLE | WS_TABSTOP | BS_DEFPUSHBUTTON, 160, 100, 53, 14, IDOK, "OK"),
  };
  table.Register(ResourceTable::Kind::Dialog, D::kTemplateId, d.Build());
}

}  // namespace

CDSDeviceDescDlg::CDSDeviceDescDlg(const TOutputUnitDescription& unit, CWnd* parent)
    : CTessoDlg(kTemplateId, parent), m_unit(unit) {
  EnsureTemplate();
  SetHelpName("DirectSound_Hardware");
}

BOOL CDSDeviceDescDlg::OnInitDialog() {
  CTessoDlg::OnInitDialog();
  SetDlgItemText(kName, m_unit.deviceName.c_str());
  char text[160];
  std::snprintf(text, sizeof text, "Free HW memory: %u KB, free HW buffer: %u KB",
                static_cast<unsigned>((m_unit.freeHardwareMemoryBytes + 512) / 1024),
                static_cast<unsigned>(m_unit.freeHardwareBuffers));
  SetDlgItemText(kMemory, text);
  const auto check = [this](int id, bool on) { SendDlgItemMessage(id, BM_SETCHECK, on ? BST_CHECKED : BST_UNCHECKED, 0); };
  check(kEmulated, (m_unit.deviceFlags & DSCAPS_EMULDRIVER) != 0);
  check(kHardware, (m_unit.bufferFlags & DSBCAPS_LOCHARDWARE) != 0);
  check(kSoftware, (m_unit.bufferFlags & DSBCAPS_LOCSOFTWARE) != 0);
  std::snprintf(text, sizeof text, "%u %%", static_cast<unsigned>(m_unit.playCpuOverhead));
  SetDlgItemText(kOverhead, text);
  std::snprintf(text, sizeof text, "underruns: %d ", m_unit.underruns);
  SetDlgItemText(kUnderruns, text);
  return TRUE;
}

// Reached by the test that compares this layout with its generated template.
void DialogTemplateBuilder_audio_capture_CDSDeviceDescDlg();
void DialogTemplateBuilder_audio_capture_CDSDeviceDescDlg() { EnsureTemplate(); }

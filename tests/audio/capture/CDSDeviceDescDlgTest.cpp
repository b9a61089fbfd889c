// The details of an output unit: what the unit's description says, in the
// texts and check boxes of the dialog.
#include <gtest/gtest.h>

#include <string>

#include "audio/capture/CDSDeviceDescDlg.h"
#include "platform/media/DirectSound.h"
#include "platform/user/Controls.h"
#include "platform/user/User.h"
#include "tests/support/ModalAnswers.h"

namespace {

using DeviceDescDlg = CDSDeviceDescDlg;

// Reads a control's text while the dialog is open. The buffer starts zeroed, so a control without
// text gives an empty string, and text past 255 characters is cut.
std::string Text(HWND dialog, int id) {
  char text[256] = {};
  ::GetDlgItemText(dialog, id, text, sizeof text);
  return text;
}

TEST(DSDeviceDescDlg, ShowsTheUnitsProperties) {
  TOutputUnitDescription unit;
  unit.deviceName = "USB speakers";
  unit.freeHardwareMemoryBytes = 1536;
  // 1536 bytes are 1.5 KB: rounding gives the 2 KB expected below, where cutting off the fraction
  // would give 1.
  unit.freeHardwareBuffers = 3;
  unit.deviceFlags = DSCAPS_EMULDRIVER;
  unit.bufferFlags = DSBCAPS_LOCSOFTWARE;
  unit.playCpuOverhead = 7;
  unit.underruns = 2;
  std::string name, memory, overhead, underruns;
  // -1 is neither BST_UNCHECKED nor BST_CHECKED, so a box that was never read cannot pass for an
  // unchecked one.
  LRESULT emulated = -1, hardware = -1, software = -1;
  // Must stand before DoModal, which returns only once the dialog is closed. The handler copies
  // everything out while the controls exist, then presses OK; the checks run on the copies.
  lumira::test::ModalAnswers answers({[&](HWND dialog) {
    name = Text(dialog, DeviceDescDlg::kName);
    memory = Text(dialog, DeviceDescDlg::kMemory);
    overhead = Text(dialog, DeviceDescDlg::kOverhead);
    underruns = Text(dialog, DeviceDescDlg::kUnderruns);
    emulated = ::SendDlgItemMessage(dialog, DeviceDescDlg::kEmulated, BM_GETCHECK, 0, 0);
    hardware = ::SendDlgItemMessage(dialog, DeviceDescDlg::kHardware, BM_GETCHECK, 0, 0);
    software = ::SendDlgItemMessage(dialog, DeviceDescDlg::kSoftware, BM_GETCHECK, 0, 0);
    ::SendMessage(dialog, WM_COMMAND, MAKEWPARAM(IDOK, BN_CLICKED), 0);
  }});
  DeviceDescDlg(unit, nullptr).DoModal();
  EXPECT_EQ(name, "USB speakers");
  EXPECT_EQ(memory, "Free HW memory: 2 KB, free HW buffer: 3 KB") << "memory rounds to the nearest KB";
  EXPECT_EQ(overhead, "7 %");
  EXPECT_EQ(underruns, "underruns: 2 ");
  EXPECT_EQ(emulated, BST_CHECKED);
  EXPECT_EQ(hardware, BST_UNCHECKED);
  EXPECT_EQ(software, BST_CHECKED);
}

}  // namespace

// The capture device list against a system that reports what the test
// says: the list's limit ends the enumeration, long names are cut whole
// characters at a time, and out-of-range questions get the fixed answers.
#include <gtest/gtest.h>

#include <string>

#include "audio/capture/CDSDeviceManager.h"
#include "platform/user/User.h"
#include "tests/support/ModalAnswers.h"

namespace {

int g_reported = 0;
int g_devices = 0;
std::string g_longName;

HRESULT ReportDevices(LPDSENUMCALLBACKA callback, void* context) {
  g_reported = 0;
  if (!callback(nullptr, "Primary Sound Capture Driver", "", context)) return DS_OK;
  ++g_reported;
  for (int i = 1; i < g_devices; ++i) {
    GUID guid{};
    guid.Data1 = static_cast<DWORD>(i);
    const std::string name = g_longName.empty() ? "Microphone " + std::to_string(i) : g_longName;
    ++g_reported;
    if (!callback(&guid, name.c_str(), "", context)) break;
  }
  return DS_OK;
}

HRESULT FailToReport(LPDSENUMCALLBACKA, void*) { return DSERR_NODRIVER; }

TEST(DSDeviceManager, KeepsTheFirst127DevicesAndEndsTheEnumerationThere) {
  g_devices = 200;
  g_longName.clear();
  CDSDeviceManager manager(nullptr, &ReportDevices);
  ASSERT_TRUE(manager.EnumerateCapture());
  EXPECT_EQ(manager.GetCaptureCount(), CDSDeviceManager::kMaxDevices);
  EXPECT_EQ(g_reported, CDSDeviceManager::kMaxDevices) << "the system is told to stop at the limit";
  EXPECT_EQ(manager.GetCaptureEntry(0)->guid.Data1, 0u) << "the primary driver has a zero GUID";
  EXPECT_EQ(std::string(manager.GetCaptureName(126)), "Microphone 126");
  EXPECT_EQ(manager.GetCaptureEntry(127), nullptr);
  EXPECT_EQ(std::string(manager.GetCaptureName(127)), "unknown device");
  EXPECT_EQ(std::string(manager.GetCaptureName(-1)), "unknown device");

  // Every enumeration starts afresh.
  g_devices = 3;
  ASSERT_TRUE(manager.EnumerateCapture());
  EXPECT_EQ(manager.GetCaptureCount(), 3);
}

TEST(DSDeviceManager, CutsLongNamesAtACharacterBoundary) {
  struct Row {
    const char* what;
    std::string name;
    size_t kept;
  } rows[] = {
      {"ASCII beyond the limit", std::string(300, 'm'), 255},
      {"a two-byte character across the limit", std::string(254, 'm') + "\xC3\xA9" + "x", 254},
      {"exactly the limit", std::string(255, 'm'), 255},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.what);
    g_devices = 2;
    g_longName = row.name;
    CDSDeviceManager manager(nullptr, &ReportDevices);
    ASSERT_TRUE(manager.EnumerateCapture());
    const std::string kept = manager.GetCaptureName(1).GetString();
    EXPECT_EQ(kept.size(), row.kept);
    EXPECT_EQ(kept, row.name.substr(0, row.kept));
  }
  g_longName.clear();
}

TEST(DSDeviceManager, AFailedEnumerationLeavesAnEmptyList) {
  CDSDeviceManager manager(nullptr, &FailToReport);
  bool told = false;
  lumira::test::ModalAnswers answers({[&](HWND box) {
    told = true;
    ::SendMessage(box, WM_COMMAND, MAKEWPARAM(IDOK, BN_CLICKED), 0);
  }});
  EXPECT_FALSE(manager.EnumerateCapture());
  EXPECT_TRUE(told) << "the user is told";
  EXPECT_EQ(manager.GetCaptureCount(), 0);
  EXPECT_EQ(manager.GetCaptureEntry(0), nullptr);
}

TEST(DSDeviceManager, TheDefaultDeviceIsKnownByItsFirstFourBytes) {
  GUID guid{};
  guid.Data4[3] = 9;
  EXPECT_TRUE(IsDefaultDeviceGuid(guid));
  guid.Data1 = 1;
  EXPECT_FALSE(IsDefaultDeviceGuid(guid));
}

}  // namespace

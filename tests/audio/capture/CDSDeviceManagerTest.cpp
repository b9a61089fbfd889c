// The capture device list against a system that reports what the test
// says: the list's limit ends the enumeration, long names are cut whole
// characters at a time, and out-of-range questions get the fixed answers.
#include <gtest/gtest.h>

#include <cstdio>
#include <string>

#include "app/core/CKestruneApp.h"
#include "audio/capture/CDSDeviceManager.h"
#include "platform/user/User.h"
#include "tests/support/ModalAnswers.h"

namespace {

// The enumeration functions are plain function pointers and their context argument belongs to the
// manager, so the tests steer them and read their counts through globals.
int g_reported = 0;
int g_devices = 0;
std::string g_longName;

// Enumerates as DirectSound does: the primary driver first, with a null GUID, then the others
// until the callback returns FALSE. g_devices includes the primary, so 3 gives the primary,
// Microphone 1 and Microphone 2.
HRESULT ReportDevices(LPDSENUMCALLBACKA callback, void* context) {
  g_reported = 0;
  if (!callback(nullptr, "Primary Sound Capture Driver", "", context)) return DS_OK;
  ++g_reported;
  for (int i = 1; i < g_devices; ++i) {
    GUID guid{};
    guid.Data1 = static_cast<DWORD>(i);
    const std::string name = g_longName.empty() ? "Microphone " + std::to_string(i) : g_longName;
    // Counted before the call, so the device at which the callback says stop is included. A count
    // of 127 therefore means the stop came with the 127th device itself, not with a 128th that was
    // turned away.
    ++g_reported;
    if (!callback(&guid, name.c_str(), "", context)) break;
  }
  return DS_OK;
}

// Fails without calling the callback once, so no entry can come from it.
HRESULT FailToReport(LPDSENUMCALLBACKA, void*) { return DSERR_NODRIVER; }

TEST(DSDeviceManager, KeepsTheFirst127DevicesAndEndsTheEnumerationThere) {
  g_devices = 200;
  g_longName.clear();
  CDSDeviceManager manager(nullptr, &ReportDevices);
  ASSERT_TRUE(manager.EnumerateCapture());
  EXPECT_EQ(manager.GetCaptureCount(), CDSDeviceManager::kMaxDevices);
  EXPECT_EQ(g_reported, CDSDeviceManager::kMaxDevices) << "the system is told to stop at the limit";
  EXPECT_EQ(manager.GetCaptureEntry(0)->guid.Data1, 0u) << "the primary driver has a zero GUID";
  // The primary driver takes index 0, so Microphone i sits at index i and 126 is the last valid
  // index of 127 entries.
  EXPECT_EQ(std::string(manager.GetCaptureName(126)), "Microphone 126");
  EXPECT_EQ(manager.GetCaptureEntry(127), nullptr);
  EXPECT_EQ(std::string(manager.GetCaptureName(127)), "unknown device");
  EXPECT_EQ(std::string(manager.GetCaptureName(-1)), "unknown device");

  // Every enumeration starts afresh.
  g_devices = 3;
  // The same manager held 127 entries a moment ago; any kept from that run would push the count
  // above 3.
  ASSERT_TRUE(manager.EnumerateCapture());
  EXPECT_EQ(manager.GetCaptureCount(), 3);
}

// The limit is 255 bytes, not characters. In the second row the two-byte character would occupy
// bytes 255 and 256, so it goes as a whole and 254 bytes stay.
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
  // The name is shared by the whole program: left set, it would replace the "Microphone" names in
  // any later test that uses ReportDevices.
  g_longName.clear();
}

TEST(DSDeviceManager, AFailedEnumerationLeavesAnEmptyList) {
  CDSDeviceManager manager(nullptr, &FailToReport);
  bool told = false;
  // The failure is reported in a modal box, which has to be answered before EnumerateCapture can
  // return.
  lumira::test::ModalAnswers answers({[&](HWND box) {
    told = true;
    ::SendMessage(box, WM_COMMAND, MAKEWPARAM(IDOK, BN_CLICKED), 0);
  }});
  EXPECT_FALSE(manager.EnumerateCapture());
  EXPECT_TRUE(told) << "the user is told";
  EXPECT_EQ(manager.GetCaptureCount(), 0);
  EXPECT_EQ(manager.GetCaptureEntry(0), nullptr);
}

int g_outputCalls = 0;
bool g_outputFails = false;

HRESULT ReportOutputs(LPDSENUMCALLBACKA callback, void* context) {
  ++g_outputCalls;
  if (g_outputFails) return DSERR_NODRIVER;
  GUID card{};
  card.Data1 = 0x51;
  if (callback(nullptr, "Primary Sound Driver", "", context)) callback(&card, "USB headset", "", context);
  return DS_OK;
}

// Asking for the count is what triggers the enumeration. A failed attempt is not remembered as an
// empty list, while a successful one serves every later question.
TEST(DSDeviceManager, TheOutputListIsMadeOnceAndAnsweredByIndex) {
  g_outputCalls = 0;
  g_outputFails = true;
  CDSDeviceManager manager(nullptr, &ReportDevices, &ReportOutputs);
  {
    lumira::test::ModalAnswers answers({[&](HWND box) { ::SendMessage(box, WM_COMMAND, MAKEWPARAM(IDOK, BN_CLICKED), 0); }});
    EXPECT_EQ(manager.GetOutputCount(), 0) << "a failed enumeration lists nothing";
  }
  g_outputFails = false;
  EXPECT_EQ(manager.GetOutputCount(), 2) << "and the next question tries again";
  // Taken after the successful run, because the failed attempt was counted too; only calls made
  // from here on would change it.
  const int calls = g_outputCalls;
  struct Row {
    int index;
    const char* name;
    bool entry;
  } rows[] = {{0, "Primary Sound Driver", true}, {1, "USB headset", true}, {2, "unknown device", false},
              {-1, "unknown device", false}};
  for (const Row& row : rows) {
    EXPECT_EQ(std::string(manager.GetOutputName(row.index)), row.name) << row.index;
    EXPECT_EQ(manager.GetOutputEntry(row.index) != nullptr, row.entry) << row.index;
  }
  EXPECT_EQ(manager.GetOutputEntry(1)->guid.Data1, 0x51u);
  EXPECT_EQ(manager.GetOutputEntry(0)->guid.Data1, 0u);
  EXPECT_EQ(g_outputCalls, calls) << "the output list is not made again";
}

TEST(DSDeviceManager, TheOutputChoiceOfEarlierVersionsIsReadUntilOneIsStored) {
  CKestruneApp app;
  GUID old{};
  old.Data1 = 0x0DD;
  app.WriteSettingBinary("DSound", "DeviceGuid0", &old, sizeof old);
  app.WriteSettingString("DSound", "DeviceName0", "Old card");
  {
    // This manager lives in its own block because its destructor stores the selection, and the
    // second half of the test needs that done.
    CDSDeviceManager manager(&app);
    manager.LoadOutputSelection();
    EXPECT_EQ(app.GetOutputSelection().guid.Data1, 0x0DDu) << "the earlier keys";
    EXPECT_STREQ(app.GetOutputSelection().name, "Old card");
    app.GetOutputSelection().guid.Data1 = 0x0E1;
    std::snprintf(app.GetOutputSelection().name, sizeof app.GetOutputSelection().name, "New card");
  }  // saved
  // Wipes the selection held in memory, so 0x0E1 and "New card" can only come back from the stored
  // settings. The earlier keys still hold 0x0DD, so both sources are present and the order of
  // preference shows.
  app.GetOutputSelection() = CKestruneApp::TDeviceSelection{};
  CDSDeviceManager manager(&app);
  manager.LoadOutputSelection();
  EXPECT_EQ(app.GetOutputSelection().guid.Data1, 0x0E1u) << "the choice stored under the manager's keys wins";
  EXPECT_STREQ(app.GetOutputSelection().name, "New card");
  GUID defaultish{};
  // Data4 begins at byte 8 of a GUID, so this one is not all zero although its first four bytes
  // are.
  defaultish.Data4[0] = 7;
  app.WriteSettingBinary("DS-Treiber GUID", "Data", &defaultish, sizeof defaultish);
  manager.LoadOutputSelection();
  EXPECT_EQ(app.GetOutputSelection().guid.Data4[0], 0) << "zero first bytes: the default device, cleared";
}

TEST(DSDeviceManager, TheDefaultDeviceIsKnownByItsFirstFourBytes) {
  GUID guid{};
  // Byte 11 is set and Data1 stays zero, so the GUID still counts as the default device; setting
  // Data1 to 1 ends that.
  guid.Data4[3] = 9;
  EXPECT_TRUE(IsDefaultDeviceGuid(guid));
  guid.Data1 = 1;
  EXPECT_FALSE(IsDefaultDeviceGuid(guid));
}

}  // namespace

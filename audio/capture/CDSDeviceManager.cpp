/*
 * Lists the capture and output devices through system callbacks, and loads and saves the chosen
 * one of each kind. EnumerateCapture rebuilds its list at every call, while the output list is
 * filled once, when first asked for. The choices live in the application object's slots; without
 * that object the manager uses its own members and stores nothing. The destructor saves both
 * choices, so whatever the slots hold then replaces the stored values.
 */
#include "audio/capture/CDSDeviceManager.h"

#include <cstring>

#include "app/core/CKestruneApp.h"
#include "platform/media/DirectSoundCapture.h"
#include "platform/user/User.h"

namespace {

constexpr char kSection[] = "DS-Capture-Treiber GUID";
constexpr char kNameKey[] = "DS-Capture-Treiber Name";
constexpr char kOutputSection[] = "DS-Treiber GUID";
constexpr char kOutputNameKey[] = "DS-Treiber Name";
constexpr char kOldOutputSection[] = "DSound";
// No stored text can be this: the key is missing.
constexpr char kMissing[] = "\x01";

// The context is the manager that started the enumeration; returning FALSE ends it early.
BOOL AddCaptureCallback(GUID* guid, LPCSTR description, LPCSTR, void* context) {
  auto* manager = static_cast<CDSDeviceManager*>(context);
  return manager ? manager->AddCaptureDevice(guid, description) : FALSE;
}

BOOL AddOutputCallback(GUID* guid, LPCSTR description, LPCSTR, void* context) {
  auto* manager = static_cast<CDSDeviceManager*>(context);
  return manager ? manager->AddOutputDevice(guid, description) : FALSE;
}

void ShowEnumerationFailure() {
  MessageBox(nullptr, "Determining DirectSound-driver in system failed.", "Audio input", MB_OK | MB_ICONERROR);
}

}  // namespace

// Only the first field counts: a GUID with zero there is the default device whatever the rest
// holds. The load methods then put a full zero GUID in the slot, which the capture engine's
// comparison of all bytes also takes as the default.
BOOL IsDefaultDeviceGuid(const GUID& guid) { return guid.Data1 == 0; }

CDSDeviceManager::CDSDeviceManager(CKestruneApp* app, Enumerator enumerate, Enumerator enumerateOutput)
    : m_app(app),
      m_enumerate(enumerate ? enumerate : &DirectSoundCaptureEnumerate),
      m_enumerateOutput(enumerateOutput ? enumerateOutput : &DirectSoundEnumerate) {}

CDSDeviceManager::~CDSDeviceManager() { SaveSelections(); }

std::string CDSDeviceManager::CutName(const char* text, size_t limit) {
  std::string name = text ? text : "";
  if (name.size() <= limit) return name;
  // limit counts bytes. For "abcdé" in UTF-8 and a limit of 5, byte 5 is the second half of é, so
  // the cut moves back to 4 and leaves "abcd".
  size_t end = limit;
  // Step back over continuation bytes to the start of the cut character.
  while (end > 0 && (static_cast<unsigned char>(name[end]) & 0xC0) == 0x80) --end;
  name.resize(end);
  return name;
}

BOOL CDSDeviceManager::EnumerateCapture() {
  m_captureCount = 0;
  if (FAILED(m_enumerate(&AddCaptureCallback, this))) {
    ShowEnumerationFailure();
    m_captureCount = 0;
    return FALSE;
  }
  return TRUE;
}

BOOL CDSDeviceManager::EnumerateOutput() {
  // Only a success is remembered; after a failure the next request enumerates again.
  if (m_outputEnumerated) return TRUE;
  m_outputCount = 0;
  if (FAILED(m_enumerateOutput(&AddOutputCallback, this))) {
    ShowEnumerationFailure();
    m_outputCount = 0;
    return FALSE;
  }
  m_outputEnumerated = TRUE;
  return TRUE;
}

// Asking for a count, a name or an entry may thus start the enumeration.
int CDSDeviceManager::GetOutputCount() { return EnumerateOutput() ? m_outputCount : 0; }

CString CDSDeviceManager::GetOutputName(int index) {
  return index >= 0 && index < GetOutputCount() ? m_output[index].name : CString("unknown device");
}

const DSDriverEntry* CDSDeviceManager::GetOutputEntry(int index) {
  return index >= 0 && index < GetOutputCount() ? &m_output[index] : nullptr;
}

BOOL CDSDeviceManager::AddOutputDevice(const GUID* guid, LPCSTR description) {
  return Append(m_output, m_outputCount, guid, description);
}

// FALSE tells the enumeration to stop because the list is full, not always that this device was
// refused: the one that takes the last place is stored and still returns FALSE. A null GUID, which
// the system passes for its primary device, becomes the zero GUID.
BOOL CDSDeviceManager::Append(DSDriverEntry* list, int& count, const GUID* guid, LPCSTR description) {
  if (count >= kMaxDevices) return FALSE;
  DSDriverEntry& entry = list[count++];
  entry.guid = guid ? *guid : GUID{};
  entry.name = CutName(description, kMaxName).c_str();
  return count < kMaxDevices;
}

BOOL CDSDeviceManager::AddCaptureDevice(const GUID* guid, LPCSTR description) {
  return Append(m_capture, m_captureCount, guid, description);
}

CString CDSDeviceManager::GetCaptureName(int index) const {
  return index >= 0 && index < m_captureCount ? m_capture[index].name : CString("unknown device");
}

// The pointer leads into the list, so the next EnumerateCapture may put another device behind it.
const DSDriverEntry* CDSDeviceManager::GetCaptureEntry(int index) const {
  return index >= 0 && index < m_captureCount ? &m_capture[index] : nullptr;
}

// Returned by reference, so the load methods write straight into the slot.
GUID& CDSDeviceManager::GetSelectedGuid() { return m_app ? m_app->GetCaptureSelection().guid : m_ownGuid; }

char* CDSDeviceManager::GetSelectedName() { return m_app ? m_app->GetCaptureSelection().name : m_ownName; }

GUID& CDSDeviceManager::GetSelectedOutputGuid() { return m_app ? m_app->GetOutputSelection().guid : m_ownOutputGuid; }

char* CDSDeviceManager::GetSelectedOutputName() {
  return m_app ? m_app->GetOutputSelection().name : m_ownOutputName;
}

void CDSDeviceManager::LoadOutputSelection() {
  if (!m_app) return;
  // A choice stored under the earlier keys stands until one is stored
  // under these.
  const bool old = m_app->GetSettingString(kOutputSection, "Data", kMissing) == kMissing &&
                   m_app->GetSettingString(kOldOutputSection, "DeviceGuid0", kMissing) != kMissing;
  const char* section = old ? kOldOutputSection : kOutputSection;
  GUID guid{};
  DWORD size = sizeof guid;
  const GUID zero{};
  // size goes in as the room in guid and must come back as a whole GUID; a value of another length
  // counts as no choice.
  if (!m_app->GetSettingBinary(section, old ? "DeviceGuid0" : "Data", &zero, sizeof zero, &guid, &size) ||
      size != sizeof guid)
    guid = {};
  if (IsDefaultDeviceGuid(guid)) {
    GetSelectedOutputGuid() = GUID{};
    return;
  }
  GetSelectedOutputGuid() = guid;
  const std::string name =
      CutName(m_app->GetSettingString(section, old ? "DeviceName0" : kOutputNameKey, "").GetString(), kMaxName);
  // The slot must have room for kMaxName bytes and the closing zero.
  std::memcpy(GetSelectedOutputName(), name.c_str(), name.size() + 1);
}

void CDSDeviceManager::LoadCaptureSelection() {
  if (!m_app) return;
  GUID guid{};
  DWORD size = sizeof guid;
  const GUID zero{};
  if (!m_app->GetSettingBinary(kSection, "Data", &zero, sizeof zero, &guid, &size) || size != sizeof guid) guid = {};
  if (IsDefaultDeviceGuid(guid)) {
    GetSelectedGuid() = GUID{};
    return;
  }
  GetSelectedGuid() = guid;
  const std::string name = CutName(m_app->GetSettingString(kSection, kNameKey, "").GetString(), kMaxName);
  std::memcpy(GetSelectedName(), name.c_str(), name.size() + 1);
}

void CDSDeviceManager::SaveSelections() {
  if (!m_app) return;
  const GUID& guid = GetSelectedGuid();
  m_app->WriteSettingBinary(kSection, "Data", &guid, sizeof guid);
  m_app->WriteSettingString(kSection, kNameKey, GetSelectedName());
  SaveOutputSelection();
}

void CDSDeviceManager::SaveOutputSelection() {
  if (!m_app) return;
  const GUID& output = GetSelectedOutputGuid();
  // Once this is stored, LoadOutputSelection no longer turns to the earlier section.
  m_app->WriteSettingBinary(kOutputSection, "Data", &output, sizeof output);
  m_app->WriteSettingString(kOutputSection, kOutputNameKey, GetSelectedOutputName());
}

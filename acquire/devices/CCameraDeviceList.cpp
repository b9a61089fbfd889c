/*
 * Collects cameras, storage media and portable devices into one list of shared entries and finds
 * one again by its id text. Each kind has its own step, which first drops that kind's old entries,
 * so a lookup can renew one kind without the others. Storage media must be listed before portable
 * devices, because the latter are checked against the drives already present. The complete flag
 * stops both Enumerate and FindById from asking the devices again until it is cleared.
 */
#include "acquire/devices/CCameraDeviceList.h"

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <cstring>

#include "acquire/devices/CameraHandlerCheck.h"
#include "acquire/devices/DeviceListMeters.h"
#include "files/ops/IMainWindowProgress.h"
#include "foundation/progress/IProgressDlg.h"
#include "foundation/text/ProgramText.h"
#include "platform/files/DriveMap.h"
#include "ui/dialogs/IDialogApplication.h"
#include "ui/progress/ProgressIds.h"

// Marking the sources as made keeps even a null argument as given, instead of having Portables
// replace it.
CCameraDeviceList::CCameraDeviceList(std::unique_ptr<IPortableSources> portables)
    : m_portables(std::move(portables)), m_portablesMade(true) {}

CCameraDeviceList::~CCameraDeviceList() { m_module.Release(); }

IPortableSources* CCameraDeviceList::Portables() {
  // The flag is tested, not the pointer, so a null result is not asked for a second time.
  if (!m_portablesMade) {
    m_portables = MakePortableSources();
    m_portablesMade = true;
  }
  return m_portables.get();
}

// With `all` false only the acquisition cameras are listed and the list stays incomplete, so the
// next call rebuilds it. The result is 1 in every case, not a count.
int CCameraDeviceList::Enumerate(bool all) {
  if (m_complete) return 1;
  RemoveAll();
  {
    DeviceListTiming timing(DeviceListMeter::Cameras);
    EnumerateAcquisitionCameras();
  }
  if (all) {
    {
      DeviceListTiming timing(DeviceListMeter::StorageMedia);
      EnumerateStorageMedia();
    }
    {
      DeviceListTiming timing(DeviceListMeter::PortableDevices);
      EnumeratePortableDevices();
    }
    m_complete = true;
  }
  return 1;
}

CCameraInfoPtr CCameraDeviceList::GetAt(int index) const {
  if (index < 0 || index >= GetCount()) return nullptr;
  return m_entries[static_cast<size_t>(index)];
}

void CCameraDeviceList::Remove(CCameraInfoPtr& source) {
  if (source) {
    // Matches by IsSame, so an equal description from an earlier enumeration also removes the
    // entry. The caller's pointer is cleared even when nothing matched.
    const auto found = std::find_if(m_entries.begin(), m_entries.end(),
                                    [&](const CCameraInfoPtr& entry) { return entry->IsSame(*source); });
    if (found != m_entries.end()) m_entries.erase(found);
  }
  source.reset();
}

void CCameraDeviceList::RemoveKind(int kind) {
  std::erase_if(m_entries, [kind](const CCameraInfoPtr& entry) { return entry->kind == kind; });
}

void CCameraDeviceList::EnumerateAcquisitionCameras() {
  IRVWIA* module = m_module.Get();
  // Leaving before RemoveKind keeps the present entries when the module cannot be had.
  if (!module) return;
  RemoveKind(CameraKindAcquisition);
  const LONG count = module->GetDeviceCount();
  for (LONG i = 0; i < count; ++i) {
    TRVWIADeviceInfo record{};
    if (!module->GetDeviceInfo(i, &record) || record.type != RVWIA_TYPE_CAMERA) continue;
    // The fixed arrays are used as C strings below, so an end is forced in case a text fills its
    // array.
    record.name[sizeof record.name - 1] = '\0';
    record.id[sizeof record.id - 1] = '\0';
    m_entries.push_back(std::make_shared<CCameraInfoWia>(record.name, record.id, record.name));
    IDialogApplication* application = GetDialogApplication();
    CheckCameraHandler(module, record.id, application ? application->GetProductName().GetString() : "Lumira",
                       nullptr);
  }
}

void CCameraDeviceList::EnumerateStorageMedia() {
  RemoveKind(CameraKindStorage);
  platform::DriveMap::Instance().Invalidate();
  for (int drive = 0; drive < 26; ++drive)
    if (CCameraInfoPtr medium = GetStorageMediumInfo(drive)) m_entries.push_back(std::move(medium));
}

void CCameraDeviceList::EnumeratePortableDevices() {
  RemoveKind(CameraKindPortable);
  IPortableSources* portables = Portables();
  if (!portables) return;
  // Asking every phone can take minutes, and one on Bluetooth waits for its
  // owner to allow it: the box says so meanwhile.
  IMainWindowProgress* window = GetMainWindowProgress();
  IDialogApplication* application = GetDialogApplication();
  CString searching;
  searching.Format(ProgramText(62925, "%s is searching for mobile devices. This may take a few minutes."),
                   application ? application->GetProductName().GetString() : "Lumira");
  IProgressDlg* box = window ? window->ShowProgressMessageText(searching, progress_ids::kPortable, FALSE) : nullptr;
  if (box) {
    box->SetSubText(ProgramText(62926,
                                "WARNING! If your mobile device is connected via Bluetooth, you have to confirm this "
                                "process from your mobile phone."));
    box->PumpMessages();
  }
  // Indexed by drive number: a medium on E: sets slot 4, and a device name that yields the letter
  // 'e' finds the same slot.
  bool listedDrive[26] = {};
  for (const CCameraInfoPtr& entry : m_entries)
    if (const auto* medium = dynamic_cast<const CCameraInfoStorage*>(entry.get()))
      if (const int drive = medium->DriveNumber(); drive >= 0) listedDrive[drive] = true;
  // The count and the indexes below refer to the list as it stands after this refresh.
  portables->Refresh();
  const int count = portables->GetCount();
  for (int i = 0; i < count; ++i) {
    std::string name;
    if (!portables->GetDeviceName(i, name)) {
      char fallback[32];
      // The index is written in hexadecimal, so the eleventh device (index 10) becomes "Device
      // 0a".
      std::snprintf(fallback, sizeof fallback, "Device %02x", static_cast<unsigned>(i));
      name = fallback;
    }
    const char letter = portables->DriveLetterOfName(name);
    if (letter >= 'a' && letter <= 'z' && listedDrive[letter - 'a']) continue;
    // The entry gets a raw pointer to the sources, which this list owns.
    m_entries.push_back(std::make_shared<CCameraInfoPortable>(name.c_str(), i, portables));
  }
  if (box) window->CloseProgressMessage();
}

namespace {

bool DriveHasMedium(int drive) {
  if (drive < 0 || drive >= 26) return false;
  const auto info = platform::DriveMap::Instance().Drive(static_cast<char>('A' + drive));
  return info && info->medium && !info->mountPoint.empty();
}

}  // namespace

// Splits an id as GetId writes it, the kind before the first colon and the key after it. On an
// incomplete list only the wanted kind is enumerated, which spares a card lookup the slow search
// for phones. On a complete list nothing is renewed, so a newly attached source is not found until
// the flag is cleared.
CCameraInfoPtr CCameraDeviceList::FindById(const char* id) {
  if (!id || !*id) return nullptr;
  const char* colon = std::strchr(id, ':');
  if (!colon) return nullptr;
  const long kind = std::atol(id);
  const char* key = colon + 1;
  if (kind == CameraKindAcquisition) {
    if (!m_complete) EnumerateAcquisitionCameras();
    for (const CCameraInfoPtr& entry : m_entries) {
      const auto* camera = dynamic_cast<const CCameraInfoWia*>(entry.get());
      if (camera && std::strcmp(camera->deviceId, key) == 0) return entry;
    }
  } else if (kind == CameraKindStorage) {
    DWORD value = 0;
    // Reads the digits into an unsigned 32-bit value, the range GetId writes with %u; "42" goes
    // through 4 to 42.
    for (const char* at = key; *at >= '0' && *at <= '9'; ++at) value = value * 10 + static_cast<DWORD>(*at - '0');
    if (!m_complete) EnumerateStorageMedia();
    for (const CCameraInfoPtr& entry : m_entries) {
      const auto* medium = dynamic_cast<const CCameraInfoStorage*>(entry.get());
      // A listed drive may have lost its card since, so the medium is checked again now.
      if (!medium || !DriveHasMedium(medium->DriveNumber())) continue;
      // A medium without a serial is known by its drive: on E: the key is 4.
      const DWORD own = medium->idByDrive ? static_cast<DWORD>(medium->DriveNumber()) : medium->serial;
      if (value == own) return entry;
    }
  } else if (kind == CameraKindPortable) {
    if (!m_complete) EnumeratePortableDevices();
    // The name is the whole key, so of two devices with the same name the first listed is
    // returned.
    for (const CCameraInfoPtr& entry : m_entries)
      if (entry->kind == CameraKindPortable && std::strcmp(entry->name, key) == 0) return entry;
  }
  return nullptr;
}

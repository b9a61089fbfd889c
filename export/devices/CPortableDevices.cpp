/*
 * Lists the portable devices of the computer and opens one of them by its index. The list is
 * joined from three sources in a fixed order: plug-in files, drives, then devices added by hand.
 * It is built at the first question after a reset, and an index holds just until the next rebuild.
 * Entries keep names and letters, not live devices, so opening creates or looks up the device
 * again according to the entry's kind. The constructor loads the encoder settings and the
 * destructor writes them back.
 */
#include "export/devices/CPortableDevices.h"

#include <algorithm>
#include <cctype>

#include "audio/convert/CConversionManager.h"
#include "audio/encoders/CEncsSetProc.h"
#include "audio/encoders/TEncoderSettings.h"
#include "export/devices/CRvPDriveDevice.h"
#include "export/devices/CRvPExtern.h"
#include "export/devices/HandAddedDevices.h"
#include "export/devices/IDriveFacts.h"
#include "foundation/config/CConfigurationManager.h"
#include "foundation/ini/CRVIniFile.h"
#include "platform/base/CRT.h"
#include "platform/base/NoCase.h"
#include "platform/files/FileApi.h"

namespace {

constexpr unsigned int kDefaultBitRate = 128000;

// Gives 0 to 25 for a letter in either case, so 'e' becomes 4, and -1 for other characters;
// callers must test for -1 before using it as an index.
int DriveNumberOf(char letter) {
  const int upper = std::toupper(static_cast<unsigned char>(letter));
  return upper >= 'A' && upper <= 'Z' ? upper - 'A' : -1;
}

}  // namespace

CPortableDevices::CPortableDevices() : CPortableDevices(GetSystemDriveFacts(), std::string()) {}

CPortableDevices::CPortableDevices(IDriveFacts& drives, std::string specialPortables)
    : m_drives(drives), m_special(drives, std::move(specialPortables)) {
  m_entries.reserve(10);
  LoadSettings();
}

CPortableDevices::~CPortableDevices() {
  // Needs the configuration manager to be alive still; without it nothing is written.
  SaveSettings();
  Reset();
  if (m_current) m_current->Release();
}

void CPortableDevices::Refresh() {
  Reset();
  BuildList();
  m_special.Reload();
}

int CPortableDevices::GetCount() {
  if (!m_built) BuildList();
  return static_cast<int>(m_entries.size());
}

const std::vector<TPortableDeviceEntry>& CPortableDevices::GetEntries() {
  if (!m_built) BuildList();
  return m_entries;
}

// Answers 0 for an index out of range and leaves `name` untouched.
int CPortableDevices::GetDeviceName(int index, std::string& name) {
  if (!m_built) BuildList();
  if (index < 0 || index >= static_cast<int>(m_entries.size())) return 0;
  name = m_entries[static_cast<size_t>(index)].displayName;
  return 1;
}

void CPortableDevices::Reset() {
  m_entries.clear();
  m_built = false;
}

std::vector<std::string> CPortableDevices::FindPluginFiles() {
  std::vector<std::string> names;
  const std::string folder = CRvPExtern::ProgramFolder();
  if (folder.empty()) return names;
  WIN32_FIND_DATA data{};
  HANDLE find = FindFirstFile((folder + kPluginPattern).c_str(), &data);
  if (find == INVALID_HANDLE_VALUE) return names;
  do {
    // Names are kept without their folder.
    if (!(data.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY)) names.emplace_back(data.cFileName);
  } while (FindNextFile(find, &data));
  FindClose(find);
  // The search returns files in whatever order the file system keeps them; sorting gives the
  // plug-ins, and the numbers `BuildList` hands out, a steady order.
  std::stable_sort(names.begin(), names.end(),
                   [](const std::string& a, const std::string& b) { return _stricmp(a.c_str(), b.c_str()) < 0; });
  return names;
}

// Appends the devices of one plug-in. `taken` is shared by all plug-ins of one build: it marks the
// drive letters already claimed, and `BuildList` reads it afterwards to leave out drives that a
// plug-in covers.
void CPortableDevices::AddPluginDevices(const std::string& file, int number,
                                        std::vector<TPortableDeviceEntry>& collection, bool (&taken)[26]) {
  auto* record = new CRvPExtern(file.c_str());
  record->AddRef();
  if (IRvPDeviceEnum* devices = record->EnumDevices(1)) {
    IRvPDevice* device = nullptr;
    while (devices->Next(&device) == RVP_OK && device) {
      TPortableDeviceEntry entry;
      entry.pluginNumber = number;
      entry.kind = TPortableDeviceEntry::kPlugin;
      entry.pluginFile = file.substr(0, 260);
      const char* display = nullptr;
      const char* canonical = nullptr;
      if (device->GetNames(&display, &canonical) == RVP_OK) {
        entry.displayName = std::string(display ? display : "").substr(0, 260);
        entry.canonicalName = std::string(canonical ? canonical : "").substr(0, 2048);
      }
      bool keep = true;
      IRvPLocalPath* local = nullptr;
      // Asks whether the device is also reachable as a drive. One that is not, or that reports no
      // letter from A to Z, is kept without a check for duplicates.
      if (device->QueryInterface(&IID_IRvPLocalPath, reinterpret_cast<void**>(&local)) == 0 && local) {
        char letter = 0;
        if (local->GetLocalPath(&letter) == RVP_OK) {
          const int drive = DriveNumberOf(letter);
          if (drive >= 0) {
            entry.driveLetter = static_cast<char>('A' + drive);
            // The first device to report a letter claims it. If two plug-ins both report E:,
            // `taken[4]` is set by the first, and the second is dropped when `m_listOnlyOnce` is
            // on and listed as well when it is off.
            if (taken[drive])
              keep = !m_listOnlyOnce;
            else
              taken[drive] = true;
          }
        }
        local->Release();
      }
      if (keep) collection.push_back(std::move(entry));
      device->Release();
      // Cleared so that a `Next` which reports success without giving a device ends the loop
      // instead of releasing the old one again.
      device = nullptr;
    }
    devices->Release();
  }
  record->Release();
}

void CPortableDevices::BuildList() {
  std::vector<TPortableDeviceEntry> collection;
  bool taken[26] = {};
  int number = 0;
  // The number rises for each file, even one without devices, so it is the plug-in's position in
  // the sorted file list.
  for (const std::string& file : FindPluginFiles()) AddPluginDevices(file, number++, collection, taken);

  const unsigned int mask = m_drives.GetDriveMask();
  for (int drive = 0; drive < 26; ++drive) {
    // Bit 0 stands for A:, so a mask of 0x14 has bits 2 and 4 set and means C: and E:.
    if (!(mask & (1u << drive)) || !IsPortableDrive(drive)) continue;
    std::string folder, name;
    m_special.GetInitialState(folder, name, drive);
    const char letter = static_cast<char>('A' + drive);
    TPortableDeviceEntry entry;
    // A name from a special definition outranks the plug-ins: the first entry with that letter is
    // taken out and the named drive listed instead. Without such a name a drive is listed if no
    // plug-in claimed its letter. The comparison works because both sides store upper-case
    // letters.
    if (!name.empty()) {
      auto same = std::find_if(collection.begin(), collection.end(),
                               [letter](const TPortableDeviceEntry& e) { return e.driveLetter == letter; });
      if (same != collection.end()) collection.erase(same);
      entry.kind = TPortableDeviceEntry::kSpecialDrive;
    } else if (!taken[drive]) {
      entry.kind = TPortableDeviceEntry::kDrive;
    } else {
      continue;
    }
    entry.drive = std::string(1, letter);
    entry.driveLetter = letter;
    // A local device that serves just to produce the names; they are copied into the entry before
    // it goes.
    CRvPDriveDevice device(letter, m_drives);
    device.MarkAlive();
    // A state named "Player" on drive E shows as "Player (E:)". This finished text is what the
    // entry keeps and `OpenDevice` sets again, so the letter must not be added there a second
    // time.
    if (entry.kind == TPortableDeviceEntry::kSpecialDrive)
      device.SetDisplayName((name + " (" + letter + ":)").c_str());
    const char* display = nullptr;
    const char* canonical = nullptr;
    device.GetNames(&display, &canonical);
    entry.displayName = std::string(display ? display : "").substr(0, 260);
    entry.canonicalName = std::string(canonical ? canonical : "").substr(0, 2048);
    collection.push_back(std::move(entry));
  }
  if (m_handAddedFile.empty()) m_handAddedFile = hand_added::FilePath();
  for (const THandAddedDevice& phone : hand_added::Read(m_handAddedFile)) {
    TPortableDeviceEntry entry;
    entry.kind = TPortableDeviceEntry::kHandAdded;
    entry.drive = phone.folder;
    entry.displayName = (phone.displayName + " (" + phone.folder + ")").substr(0, 260);
    // There is no separate canonical name, so the display text stands in for it; `driveLetter` is
    // left unset because the device is found by its folder.
    entry.canonicalName = entry.displayName;
    collection.push_back(std::move(entry));
  }
  m_entries = std::move(collection);
  // Set even when nothing was found; otherwise an empty list would be searched for again at each
  // question.
  m_built = true;
}

bool CPortableDevices::IsPortableDrive(int drive) {
  // Special definitions are asked first, so a fixed disk that fits one counts as portable although
  // its medium is not removable.
  if (m_special.IsPortable(drive)) return true;
  return m_drives.IsRemovableMedium(drive);
}

// Answers 1 with the device in `*out`. On 0, for a missing `out`, a bad index or a plug-in that no
// longer knows the device, `*out` is not written.
int CPortableDevices::OpenDevice(IRvPDevice** out, int index) {
  if (!out) return 0;
  if (!m_built) BuildList();
  if (index < 0 || index >= static_cast<int>(m_entries.size())) return 0;
  const TPortableDeviceEntry& entry = m_entries[static_cast<size_t>(index)];
  if (entry.kind == TPortableDeviceEntry::kPlugin) {
    auto* record = new CRvPExtern(entry.pluginFile.c_str());
    record->AddRef();
    if (m_current) m_current->Release();
    m_current = record;
    IRvPDevice* device = nullptr;
    // The device seen while listing was released then, so it is looked up anew by its canonical
    // name, which may fail if it has been unplugged since.
    const bool found = m_current->GetDevice(&device, entry.canonicalName.c_str()) == RVP_OK && device;
    if (found) {
      PrepareDevice(device);
      *out = device;
    }
    // The plug-in stays loaded while the device lives: the record parks.
    m_current->Release();
    m_current = nullptr;
    return found ? 1 : 0;
  }
  if (entry.kind == TPortableDeviceEntry::kHandAdded) {
    auto* phone = new CRvPDriveDevice(entry.drive, entry.displayName);
    PrepareDevice(phone);
    *out = phone;
    return 1;
  }
  auto* device = new CRvPDriveDevice(entry.driveLetter, m_drives);
  if (entry.kind == TPortableDeviceEntry::kSpecialDrive) device->SetDisplayName(entry.displayName.c_str());
  PrepareDevice(device);
  *out = device;
  return 1;
}

// Moves a freshly opened device to its music folder, chosen by how its display name begins. Other
// devices stay where they are, as does one that gives no name.
void CPortableDevices::PrepareDevice(IRvPDevice* device) {
  if (!device) return;
  const char* display = nullptr;
  const char* canonical = nullptr;
  if (device->GetNames(&display, &canonical) != RVP_OK || !display) return;
  const std::string name = display;
  if (ascii::StartsWithNoCase(name, "WMD2: MDJUKE (")) {
    device->ChangeFolder("MyJukeBox");
    device->ChangeFolder("Music");
  } else if (ascii::StartsWithNoCase(name, "Sony PSP (")) {
    // The steps depend on each other: the music folder is created when the outer folder was
    // entered and the inner one could not be. If the outer folder is missing, nothing is created,
    // so no stray folder appears at the starting place.
    if (device->ChangeFolder("PSP") == RVP_OK && device->ChangeFolder("MUSIC") != RVP_OK &&
        device->CreateFolder("MUSIC") == RVP_OK)
      device->ChangeFolder("MUSIC");
  }
}

void CPortableDevices::LoadSettings() {
  // The defaults are set first and then handed to `GetInt` as fallbacks, so a missing file or key
  // leaves them in force.
  DWORD type = CConversionManager::kDefaultEncoderType;
  DWORD bitRate = kDefaultBitRate;
  m_convertType = 1;
  CConfigurationManager* configuration = GetConfigurationManager();
  CRVIniFile file;
  if (configuration) configuration->GetUserSettings(file);
  if (file.IsOpen()) {
    type = static_cast<DWORD>(file.GetInt(kSection, "EncSet", static_cast<INT>(type)));
    bitRate = static_cast<DWORD>(file.GetInt(kSection, "EncBitRate", static_cast<INT>(bitRate)));
    m_convertType = static_cast<unsigned int>(file.GetInt(kSection, "ConvertType", 1));
  }
  // The stored settings of the device-export context; the store's context
  // is the program's, so it is given back.
  CEncsSetProc& store = CEncsSetProc::Get();
  const int context = store.m_context;
  store.m_context = CEncsSetProc::kPortable;
  InitEncoderSettings(type, &m_encoder, false);
  // Follows the filling of the record for the encoder type, so that the stored rate is applied on
  // top of that type's own settings.
  SetEncoderBitRate(bitRate, &m_encoder);
  store.m_context = context;
  if (!configuration) return;
  CRVIniFile program;
  configuration->GetProgramSettings(program);
  // Comes from the program's settings, not the user's, and is not written back by `SaveSettings`.
  // A missing key counts as 1: list once.
  if (program.IsOpen()) m_listOnlyOnce = program.GetInt(kSection, "ListPortablesOnlyOnce", 1) != 0;
}

void CPortableDevices::SaveSettings() {
  CConfigurationManager* configuration = GetConfigurationManager();
  if (!configuration) return;
  CRVIniFile file;
  configuration->GetUserSettings(file);
  if (!file.IsOpen()) return;
  file.WriteInt(kSection, "EncSet", static_cast<INT>(m_encoder.type));
  // Read back from the encoder record, not from the value loaded at the start, so a rate changed
  // in the meantime is the one stored.
  file.WriteInt(kSection, "EncBitRate", static_cast<INT>(GetEncoderBitRate(&m_encoder)));
  file.WriteInt(kSection, "ConvertType", static_cast<INT>(m_convertType));
  file.WriteInt(kSection, "DeviceNum", static_cast<INT>(m_deviceNumber));
}

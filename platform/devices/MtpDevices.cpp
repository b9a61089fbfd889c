#include "platform/devices/MtpDevices.h"

#include <dlfcn.h>
#include <libmtp.h>

#include <cstdio>
#include <cstdlib>
#include <mutex>

#include "platform/files/PathConversion.h"

namespace platform {

namespace {

std::string TakeText(char* text) {
  std::string result = text ? text : "";
  std::free(text);
  return result;
}

void Initialise() {
  static std::once_flag initialised;
  std::call_once(initialised, [] {
    LIBMTP_Init();
    // libmtp and libusb keep state and exit handlers of their own once
    // started: they stay mapped when the plug-in that started them is
    // unloaded, or the end of the process would call into freed code.
    if (Dl_info info{}; dladdr(reinterpret_cast<void*>(&LIBMTP_Init), &info) && info.dli_fname)
      dlopen(info.dli_fname, RTLD_NOW | RTLD_NODELETE | RTLD_NOLOAD);
  });
}

MtpDeviceName NameOf(LIBMTP_mtpdevice_t* device) {
  MtpDeviceName entry;
  entry.name = TakeText(LIBMTP_Get_Friendlyname(device));
  if (entry.name.empty()) entry.name = TakeText(LIBMTP_Get_Modelname(device));
  entry.serial = TakeText(LIBMTP_Get_Serialnumber(device));
  return entry;
}

// Each device that opens, until `take` keeps one (answers true).
template <typename Take>
void ForEachDevice(Take take) {
  Initialise();
  LIBMTP_raw_device_t* raw = nullptr;
  int count = 0;
  if (LIBMTP_Detect_Raw_Devices(&raw, &count) != LIBMTP_ERROR_NONE || !raw) return;
  for (int i = 0; i < count; ++i) {
    LIBMTP_mtpdevice_t* device = LIBMTP_Open_Raw_Device_Uncached(&raw[i]);
    if (!device) continue;
    if (take(device)) break;
    LIBMTP_Release_Device(device);
  }
  std::free(raw);
}

LIBMTP_mtpdevice_t* Device(void* handle) { return static_cast<LIBMTP_mtpdevice_t*>(handle); }

}  // namespace

std::vector<MtpDeviceName> ListMtpDevices() {
  std::vector<MtpDeviceName> names;
  ForEachDevice([&names](LIBMTP_mtpdevice_t* device) {
    names.push_back(NameOf(device));
    return false;
  });
  return names;
}

std::unique_ptr<MtpConnection> MtpConnection::Open(const MtpDeviceName& wanted) {
  LIBMTP_mtpdevice_t* found = nullptr;
  ForEachDevice([&](LIBMTP_mtpdevice_t* device) {
    const MtpDeviceName name = NameOf(device);
    if (wanted.serial.empty() ? name.name != wanted.name : name.serial != wanted.serial) return false;
    found = device;
    return true;
  });
  return found ? std::unique_ptr<MtpConnection>(new MtpConnection(found)) : nullptr;
}

MtpConnection::~MtpConnection() { LIBMTP_Release_Device(Device(m_device)); }

std::vector<MtpObject> MtpConnection::Storages() {
  std::vector<MtpObject> storages;
  if (LIBMTP_Get_Storage(Device(m_device), LIBMTP_STORAGE_SORTBY_NOTSORTED) != 0) return storages;
  for (LIBMTP_devicestorage_t* storage = Device(m_device)->storage; storage; storage = storage->next)
    storages.push_back({storage->id, storage->StorageDescription ? storage->StorageDescription : "", true, 0});
  return storages;
}

bool MtpConnection::Children(uint32_t storage, uint32_t parent, std::vector<MtpObject>& out) {
  out.clear();
  LIBMTP_file_t* files =
      LIBMTP_Get_Files_And_Folders(Device(m_device), storage, parent ? parent : LIBMTP_FILES_AND_FOLDERS_ROOT);
  while (files) {
    LIBMTP_file_t* next = files->next;
    out.push_back({files->item_id, files->filename ? files->filename : "", files->filetype == LIBMTP_FILETYPE_FOLDER,
                   files->filesize});
    LIBMTP_destroy_file_t(files);
    files = next;
  }
  return true;
}

bool MtpConnection::Space(uint32_t storage, uint64_t& total, uint64_t& free) {
  if (LIBMTP_Get_Storage(Device(m_device), LIBMTP_STORAGE_SORTBY_NOTSORTED) != 0) return false;
  for (LIBMTP_devicestorage_t* entry = Device(m_device)->storage; entry; entry = entry->next) {
    if (entry->id != storage) continue;
    total = entry->MaxCapacity;
    free = entry->FreeSpaceInBytes;
    return true;
  }
  return false;
}

bool MtpConnection::Delete(uint32_t object) { return LIBMTP_Delete_Object(Device(m_device), object) == 0; }

bool MtpConnection::CreateFolder(uint32_t storage, uint32_t parent, const std::string& name) {
  std::string copy = name;
  return LIBMTP_Create_Folder(Device(m_device), copy.data(), parent, storage) != 0;
}

bool MtpConnection::ReadFile(uint32_t object, const std::string& target) {
  std::string path;
  if (!ToLinuxPath(target, path)) return false;
  if (LIBMTP_Get_File_To_File(Device(m_device), object, path.c_str(), nullptr, nullptr) == 0) return true;
  std::remove(path.c_str());
  return false;
}

bool MtpConnection::Rename(uint32_t object, const std::string& name) {
  std::string copy = name;
  return LIBMTP_Set_Object_Filename(Device(m_device), object, copy.data()) == 0;
}

}  // namespace platform

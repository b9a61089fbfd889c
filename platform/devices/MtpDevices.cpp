#include "platform/devices/MtpDevices.h"

#include <dlfcn.h>
#include <libmtp.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>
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

// libmtp names the device's formats by kinds of its own; the program
// speaks MTP object format codes. The first row of a kind counts.
struct FormatRow {
  LIBMTP_filetype_t type;
  uint16_t code;
};
constexpr FormatRow kFormats[] = {
    {LIBMTP_FILETYPE_UNKNOWN, 0x3000},    {LIBMTP_FILETYPE_FOLDER, 0x3001},   {LIBMTP_FILETYPE_WINEXEC, 0x3003},
    {LIBMTP_FILETYPE_TEXT, 0x3004},       {LIBMTP_FILETYPE_HTML, 0x3005},     {LIBMTP_FILETYPE_WAV, 0x3008},
    {LIBMTP_FILETYPE_MP3, 0x3009},        {LIBMTP_FILETYPE_AVI, 0x300A},      {LIBMTP_FILETYPE_MPEG, 0x300B},
    {LIBMTP_FILETYPE_ASF, 0x300C},        {LIBMTP_FILETYPE_QT, 0x300D},       {LIBMTP_FILETYPE_JPEG, 0x3801},
    {LIBMTP_FILETYPE_BMP, 0x3804},        {LIBMTP_FILETYPE_GIF, 0x3807},      {LIBMTP_FILETYPE_JFIF, 0x3808},
    {LIBMTP_FILETYPE_PICT, 0x380A},       {LIBMTP_FILETYPE_PNG, 0x380B},      {LIBMTP_FILETYPE_TIFF, 0x380D},
    {LIBMTP_FILETYPE_JP2, 0x380F},        {LIBMTP_FILETYPE_JPX, 0x3810},      {LIBMTP_FILETYPE_WINDOWSIMAGEFORMAT, 0xB881},
    {LIBMTP_FILETYPE_UNDEF_AUDIO, 0xB900}, {LIBMTP_FILETYPE_WMA, 0xB901},     {LIBMTP_FILETYPE_OGG, 0xB902},
    {LIBMTP_FILETYPE_AAC, 0xB903},        {LIBMTP_FILETYPE_AUDIBLE, 0xB904},  {LIBMTP_FILETYPE_FLAC, 0xB906},
    {LIBMTP_FILETYPE_UNDEF_VIDEO, 0xB980}, {LIBMTP_FILETYPE_WMV, 0xB981},     {LIBMTP_FILETYPE_MP4, 0xB982},
    {LIBMTP_FILETYPE_MP2, 0xB983},        {LIBMTP_FILETYPE_M4A, 0xB984},      {LIBMTP_FILETYPE_ALBUM, 0xBA03},
    {LIBMTP_FILETYPE_PLAYLIST, 0xBA05},   {LIBMTP_FILETYPE_XML, 0xBA82},
};

LIBMTP_filetype_t TypeOfFormat(uint16_t code) {
  for (const FormatRow& row : kFormats)
    if (row.code == code) return row.type;
  return LIBMTP_FILETYPE_UNKNOWN;
}

bool IsTrackType(LIBMTP_filetype_t type) {
  switch (type) {
    case LIBMTP_FILETYPE_WAV: case LIBMTP_FILETYPE_MP3: case LIBMTP_FILETYPE_WMA: case LIBMTP_FILETYPE_OGG:
    case LIBMTP_FILETYPE_AAC: case LIBMTP_FILETYPE_FLAC: case LIBMTP_FILETYPE_MP2: case LIBMTP_FILETYPE_M4A:
    case LIBMTP_FILETYPE_UNDEF_AUDIO:
      return true;
    default:
      return false;
  }
}

char* CopyText(const std::string& text) { return text.empty() ? nullptr : strdup(text.c_str()); }

std::string TakeErrors(LIBMTP_mtpdevice_t* device) {
  std::string text;
  for (LIBMTP_error_t* error = LIBMTP_Get_Errorstack(device); error; error = error->next) {
    if (!error->error_text) continue;
    if (!text.empty()) text += "\n";
    text += error->error_text;
  }
  LIBMTP_Clear_Errorstack(device);
  return text;
}

struct SendProgress {
  const std::function<bool(uint64_t, uint64_t)>* progress;
  bool cancelled = false;
};

int OnSendProgress(uint64_t const sent, uint64_t const total, void const* const data) {
  auto* state = static_cast<SendProgress*>(const_cast<void*>(data));
  if (state->progress && *state->progress && !(*state->progress)(sent, total)) state->cancelled = true;
  return state->cancelled ? 1 : 0;
}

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

bool MtpConnection::Thumbnail(uint32_t object, std::vector<uint8_t>& data, size_t maxBytes) {
  data.clear();
  unsigned char* bytes = nullptr;
  unsigned int size = 0;
  const bool read = LIBMTP_Get_Thumbnail(Device(m_device), object, &bytes, &size) == 0 && bytes;
  if (read && size > 0 && size <= maxBytes) data.assign(bytes, bytes + size);
  std::free(bytes);
  return !data.empty();
}

bool MtpConnection::Rename(uint32_t object, const std::string& name) {
  std::string copy = name;
  return LIBMTP_Set_Object_Filename(Device(m_device), object, copy.data()) == 0;
}

std::vector<uint32_t> MtpConnection::Formats() {
  std::vector<uint32_t> codes;
  uint16_t* types = nullptr;
  uint16_t count = 0;
  if (LIBMTP_Get_Supported_Filetypes(Device(m_device), &types, &count) != 0) return codes;
  for (uint16_t i = 0; i < count; ++i)
    for (const FormatRow& row : kFormats)
      if (row.type == types[i]) {
        codes.push_back(row.code);
        break;
      }
  std::free(types);
  return codes;
}

MtpSendResult MtpConnection::Send(const MtpSendRequest& request,
                                  const std::function<bool(uint64_t, uint64_t)>& progress, uint32_t& id,
                                  std::string& error) {
  id = 0;
  std::string path;
  if (!ToLinuxPath(request.source, path)) {
    error = "The file cannot be read.";
    return MtpSendResult::kFailed;
  }
  const LIBMTP_filetype_t type = TypeOfFormat(request.format);
  SendProgress state{&progress};
  int answer = -1;
  uint32_t sent = 0;
  if (IsTrackType(type)) {
    LIBMTP_track_t* track = LIBMTP_new_track_t();
    track->filename = CopyText(request.name);
    track->title = CopyText(request.title.empty() ? request.name : request.title);
    track->artist = CopyText(request.artist);
    track->album = CopyText(request.album);
    track->genre = CopyText(request.genre);
    track->date = CopyText(request.date);
    track->bitrate = request.bitrate;
    track->filesize = request.size;
    track->filetype = type;
    track->parent_id = request.parent;
    track->storage_id = request.storage;
    answer = LIBMTP_Send_Track_From_File(Device(m_device), path.c_str(), track, OnSendProgress, &state);
    sent = track->item_id;
    LIBMTP_destroy_track_t(track);
  } else {
    LIBMTP_file_t* file = LIBMTP_new_file_t();
    file->filename = CopyText(request.name);
    file->filesize = request.size;
    file->filetype = type;
    file->parent_id = request.parent;
    file->storage_id = request.storage;
    answer = LIBMTP_Send_File_From_File(Device(m_device), path.c_str(), file, OnSendProgress, &state);
    sent = file->item_id;
    LIBMTP_destroy_file_t(file);
  }
  if (answer == 0 && !state.cancelled) {
    id = sent;
    LIBMTP_Clear_Errorstack(Device(m_device));
    return MtpSendResult::kSent;
  }
  // The object may exist already with part of its content.
  if (sent) LIBMTP_Delete_Object(Device(m_device), sent);
  error = TakeErrors(Device(m_device));
  return state.cancelled ? MtpSendResult::kCancelled : MtpSendResult::kFailed;
}

bool MtpConnection::CreatePlaylist(uint32_t storage, uint32_t parent, const std::string& name,
                                   const std::vector<uint32_t>& tracks) {
  LIBMTP_playlist_t* playlist = LIBMTP_new_playlist_t();
  playlist->name = CopyText(name);
  playlist->parent_id = parent;
  playlist->storage_id = storage;
  playlist->no_tracks = static_cast<uint32_t>(tracks.size());
  playlist->tracks = static_cast<uint32_t*>(std::malloc(sizeof(uint32_t) * (tracks.empty() ? 1 : tracks.size())));
  if (playlist->tracks) std::memcpy(playlist->tracks, tracks.data(), sizeof(uint32_t) * tracks.size());
  const bool made = playlist->tracks && LIBMTP_Create_New_Playlist(Device(m_device), playlist) == 0;
  LIBMTP_destroy_playlist_t(playlist);
  LIBMTP_Clear_Errorstack(Device(m_device));
  return made;
}

bool MtpConnection::FormatStorage(uint32_t storage) {
  for (LIBMTP_devicestorage_t* entry = Device(m_device)->storage; entry; entry = entry->next) {
    if (entry->id != storage) continue;
    if (LIBMTP_Format_Storage(Device(m_device), entry) == 0) return true;
    LIBMTP_Clear_Errorstack(Device(m_device));
    return false;
  }
  return false;
}

bool MtpConnection::Battery(int& percent) {
  uint8_t maximum = 0, current = 0;
  if (LIBMTP_Get_Batterylevel(Device(m_device), &maximum, &current) != 0 || maximum == 0) {
    LIBMTP_Clear_Errorstack(Device(m_device));
    return false;
  }
  percent = current * 100 / maximum;
  return true;
}

}  // namespace platform

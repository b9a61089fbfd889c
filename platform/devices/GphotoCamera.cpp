#include "platform/devices/GphotoCamera.h"

#include <gphoto2/gphoto2.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstdlib>
#include <mutex>

#include "platform/files/PathConversion.h"

namespace platform {

namespace {

// A camera file bigger than this is refused rather than held in memory.
constexpr unsigned long kLargestFile = 4ul << 30;
// Listing bound: a folder reporting more entries than this is cut there.
constexpr int kMostEntries = 100000;

// libgphoto2 loads its camera and port drivers once per list; loading both
// lists is slow, so they are loaded on first use and kept.
struct DriverLists {
  CameraAbilitiesList* abilities = nullptr;
  GPPortInfoList* ports = nullptr;
  std::mutex lock;
  // A module holding this code may be unloaded: the lists go with it.
  ~DriverLists() {
    if (abilities) gp_abilities_list_free(abilities);
    if (ports) gp_port_info_list_free(ports);
  }
};

DriverLists& Drivers(GPContext* context) {
  static DriverLists lists;
  static std::once_flag loaded;
  std::call_once(loaded, [context] {
    if (gp_abilities_list_new(&lists.abilities) >= GP_OK) gp_abilities_list_load(lists.abilities, context);
    if (gp_port_info_list_new(&lists.ports) >= GP_OK) gp_port_info_list_load(lists.ports);
  });
  return lists;
}

bool Names(CameraList* list, std::vector<std::string>& names) {
  const int count = gp_list_count(list);
  if (count < 0) return false;
  for (int i = 0; i < count && i < kMostEntries; ++i) {
    const char* name = nullptr;
    if (gp_list_get_name(list, i, &name) >= GP_OK && name) names.emplace_back(name);
  }
  return true;
}

}  // namespace

struct GphotoCamera::Handles {
  GPContext* context = nullptr;
  Camera* camera = nullptr;
  ~Handles() {
    if (camera) {
      gp_camera_exit(camera, context);
      gp_camera_unref(camera);
    }
    if (context) gp_context_unref(context);
  }
};

std::string TestCameraFolder() {
  const char* folder = std::getenv("LUMIRA_TEST_CAMERA_FOLDER");
  return folder && folder[0] == '/' ? std::string(folder) : std::string();
}

std::vector<GphotoPort> GphotoCamera::Autodetect() {
  std::vector<GphotoPort> found;
  const std::string testFolder = TestCameraFolder();
  struct stat status {};
  if (!testFolder.empty() && ::stat(testFolder.c_str(), &status) == 0 && S_ISDIR(status.st_mode))
    found.push_back({"Directory Browse", "disk:" + testFolder});
  GPContext* context = gp_context_new();
  CameraList* list = nullptr;
  if (context && gp_list_new(&list) >= GP_OK) {
    if (gp_camera_autodetect(list, context) >= GP_OK) {
      const int count = gp_list_count(list);
      for (int i = 0; i < count && i < kMostEntries; ++i) {
        const char* model = nullptr;
        const char* port = nullptr;
        if (gp_list_get_name(list, i, &model) >= GP_OK && gp_list_get_value(list, i, &port) >= GP_OK && model &&
            port)
          found.push_back({model, port});
      }
    }
    gp_list_free(list);
  }
  if (context) gp_context_unref(context);
  return found;
}

std::unique_ptr<GphotoCamera> GphotoCamera::Open(const std::string& model, const std::string& port) {
  auto handles = std::make_unique<Handles>();
  handles->context = gp_context_new();
  if (!handles->context || gp_camera_new(&handles->camera) < GP_OK) return nullptr;
  DriverLists& drivers = Drivers(handles->context);
  {
    std::lock_guard<std::mutex> guard(drivers.lock);
    if (!drivers.abilities || !drivers.ports) return nullptr;
    const int modelIndex = gp_abilities_list_lookup_model(drivers.abilities, model.c_str());
    CameraAbilities abilities;
    if (modelIndex < GP_OK || gp_abilities_list_get_abilities(drivers.abilities, modelIndex, &abilities) < GP_OK ||
        gp_camera_set_abilities(handles->camera, abilities) < GP_OK)
      return nullptr;
    const int portIndex = gp_port_info_list_lookup_path(drivers.ports, port.c_str());
    GPPortInfo info;
    if (portIndex < GP_OK || gp_port_info_list_get_info(drivers.ports, portIndex, &info) < GP_OK ||
        gp_camera_set_port_info(handles->camera, info) < GP_OK)
      return nullptr;
  }
  if (gp_camera_init(handles->camera, handles->context) < GP_OK) return nullptr;
  return std::unique_ptr<GphotoCamera>(new GphotoCamera(std::move(handles), model, port));
}

GphotoCamera::GphotoCamera(std::unique_ptr<Handles> handles, std::string model, std::string port)
    : m_handles(std::move(handles)), m_model(std::move(model)), m_port(std::move(port)) {}

GphotoCamera::~GphotoCamera() = default;

namespace {

using FolderListing = int (*)(Camera*, const char*, CameraList*, GPContext*);

bool ListFolder(FolderListing listing, Camera* camera, GPContext* context, const std::string& folder,
                std::vector<std::string>& names) {
  CameraList* list = nullptr;
  if (gp_list_new(&list) < GP_OK) return false;
  const bool ok = listing(camera, folder.c_str(), list, context) >= GP_OK && Names(list, names);
  gp_list_free(list);
  return ok;
}

}  // namespace

bool GphotoCamera::ListFolders(const std::string& folder, std::vector<std::string>& names) {
  return ListFolder(&gp_camera_folder_list_folders, m_handles->camera, m_handles->context, folder, names);
}

bool GphotoCamera::ListFiles(const std::string& folder, std::vector<std::string>& names) {
  return ListFolder(&gp_camera_folder_list_files, m_handles->camera, m_handles->context, folder, names);
}

bool GphotoCamera::FileInfo(const std::string& folder, const std::string& name, GphotoFileInfo& result) {
  CameraFileInfo info{};
  if (gp_camera_file_get_info(m_handles->camera, folder.c_str(), name.c_str(), &info, m_handles->context) < GP_OK)
    return false;
  result = GphotoFileInfo{};
  if (info.file.fields & GP_FILE_INFO_TYPE) result.mimeType = info.file.type;
  if (info.file.fields & GP_FILE_INFO_SIZE) result.size = info.file.size;
  if (info.file.fields & GP_FILE_INFO_MTIME) result.modified = info.file.mtime;
  if (info.file.fields & GP_FILE_INFO_PERMISSIONS) result.deletable = (info.file.permissions & GP_FILE_PERM_DELETE) != 0;
  if (info.preview.fields & GP_FILE_INFO_WIDTH) result.previewWidth = info.preview.width;
  if (info.preview.fields & GP_FILE_INFO_HEIGHT) result.previewHeight = info.preview.height;
  if (info.file.fields & GP_FILE_INFO_WIDTH) result.width = info.file.width;
  if (info.file.fields & GP_FILE_INFO_HEIGHT) result.height = info.file.height;
  return true;
}

bool GphotoCamera::ReadFileStart(const std::string& folder, const std::string& name, size_t maxBytes,
                                 std::vector<uint8_t>& data) {
  return ReadFileRange(folder, name, 0, maxBytes, data);
}

bool GphotoCamera::ReadFileRange(const std::string& folder, const std::string& name, uint64_t offset, size_t maxBytes,
                                 std::vector<uint8_t>& data) {
  data.assign(std::min<size_t>(maxBytes, kLargestFile), 0);
  uint64_t size = data.size();
  if (gp_camera_file_read(m_handles->camera, folder.c_str(), name.c_str(), GP_FILE_TYPE_NORMAL, offset,
                          reinterpret_cast<char*>(data.data()), &size, m_handles->context) < GP_OK) {
    data.clear();
    return false;
  }
  data.resize(static_cast<size_t>(std::min<uint64_t>(size, data.size())));
  return true;
}

bool GphotoCamera::ReadFile(const std::string& folder, const std::string& name, bool preview,
                            std::vector<uint8_t>& data) {
  CameraFile* file = nullptr;
  if (gp_file_new(&file) < GP_OK) return false;
  bool ok = gp_camera_file_get(m_handles->camera, folder.c_str(), name.c_str(),
                               preview ? GP_FILE_TYPE_PREVIEW : GP_FILE_TYPE_NORMAL, file, m_handles->context) >= GP_OK;
  const char* bytes = nullptr;
  unsigned long size = 0;
  ok = ok && gp_file_get_data_and_size(file, &bytes, &size) >= GP_OK && size <= kLargestFile && (bytes || size == 0);
  if (ok) data.assign(reinterpret_cast<const uint8_t*>(bytes), reinterpret_cast<const uint8_t*>(bytes) + size);
  gp_file_unref(file);
  return ok;
}

namespace {

// What libgphoto2 tells of the steps of one download.
struct GphotoDownload {
  const std::function<void(int)>* progress = nullptr;
  float longest = 0.0f;
  unsigned longestId = 0;
  unsigned nextId = 1;
  int told = -1;
};

unsigned GphotoDownloadStart(GPContext*, float target, const char*, void* data) {
  auto* download = static_cast<GphotoDownload*>(data);
  const unsigned id = download->nextId++;
  if (target > download->longest) {
    download->longest = target;
    download->longestId = id;
    download->told = -1;
  }
  return id;
}

void GphotoDownloadUpdate(GPContext*, unsigned id, float current, void* data) {
  auto* download = static_cast<GphotoDownload*>(data);
  if (id != download->longestId || download->longest <= 0.0f) return;
  const float share = current / download->longest;
  const int percent = share <= 0.0f ? 0 : share >= 0.99f ? 99 : static_cast<int>(share * 100.0f);
  if (percent <= download->told) return;
  download->told = percent;
  (*download->progress)(percent);
}

void GphotoDownloadStop(GPContext*, unsigned, void*) {}

}  // namespace

bool GphotoCamera::ReadFile(const std::string& folder, const std::string& name, std::vector<uint8_t>& data,
                            const std::function<void(int percent)>& progress) {
  if (!progress) return ReadFile(folder, name, false, data);
  GphotoDownload download;
  download.progress = &progress;
  gp_context_set_progress_funcs(m_handles->context, &GphotoDownloadStart, &GphotoDownloadUpdate,
                                &GphotoDownloadStop, &download);
  const bool ok = ReadFile(folder, name, false, data);
  gp_context_set_progress_funcs(m_handles->context, nullptr, nullptr, nullptr, nullptr);
  return ok;
}

bool GphotoCamera::DownloadFile(const std::string& folder, const std::string& name, const std::string& target,
                                const std::function<void(int percent)>& progress) {
  std::string path;
  if (!ResolveLinuxPath(target, path)) return false;
  const int fd = ::open(path.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0666);
  if (fd < 0) return false;
  CameraFile* file = nullptr;
  // The camera file owns the descriptor from here: letting it go closes it.
  if (gp_file_new_from_fd(&file, fd) < GP_OK) {
    ::close(fd);
    return false;
  }
  GphotoDownload download;
  download.progress = &progress;
  if (progress)
    gp_context_set_progress_funcs(m_handles->context, &GphotoDownloadStart, &GphotoDownloadUpdate,
                                  &GphotoDownloadStop, &download);
  const bool ok = gp_camera_file_get(m_handles->camera, folder.c_str(), name.c_str(), GP_FILE_TYPE_NORMAL, file,
                                     m_handles->context) >= GP_OK;
  if (progress) gp_context_set_progress_funcs(m_handles->context, nullptr, nullptr, nullptr, nullptr);
  gp_file_unref(file);
  struct stat written {};
  return ok && ::stat(path.c_str(), &written) == 0 && static_cast<unsigned long>(written.st_size) <= kLargestFile;
}

bool GphotoCamera::DeleteFile(const std::string& folder, const std::string& name) {
  return gp_camera_file_delete(m_handles->camera, folder.c_str(), name.c_str(), m_handles->context) >= GP_OK;
}

long GphotoCamera::PicturesRemaining() {
  CameraStorageInformation* storages = nullptr;
  int count = 0;
  if (gp_camera_get_storageinfo(m_handles->camera, &storages, &count, m_handles->context) < GP_OK) return -1;
  uint64_t remaining = 0;
  bool reported = false;
  for (int i = 0; i < count; ++i)
    if (storages[i].fields & GP_STORAGEINFO_FREESPACEIMAGES) {
      remaining += storages[i].freeimages;
      reported = true;
    }
  std::free(storages);
  if (!reported) return -1;
  return remaining > 0x7fffffffu ? 0x7fffffffL : static_cast<long>(remaining);
}

}  // namespace platform

#include "export/devices/RegisterPortableImportSources.h"

#include <cctype>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "plugins/IRvP_WmDevice/IRvPDevice.h"
#include "plugins/IRvP_WmDevice/RvPDeviceName.h"
#include "acquire/devices/IPortableSources.h"
#include "acquire/import/CardFiles.h"
#include "export/devices/CPortableDevices.h"
#include "export/devices/CPortableFileInfo.h"
#include "export/handy/CShellExtAddManually.h"

namespace {

// The folders of a path as the device's folder changes take them, and the
// file's own name last.
std::vector<std::string> SplitDevicePath(const std::string& path) {
  std::vector<std::string> parts;
  size_t start = 0;
  while (start <= path.size()) {
    const size_t slash = path.find('\\', start);
    const size_t end = slash == std::string::npos ? path.size() : slash;
    if (end > start) parts.push_back(path.substr(start, end - start));
    if (slash == std::string::npos) break;
    start = slash + 1;
  }
  return parts;
}

// A device's preview is a small picture; a larger answer is none.
constexpr uint32_t kLargestPreview = uint32_t{4} << 20;

class ImportDevice final : public IPortableDevice {
 public:
  explicit ImportDevice(IRvPDevice* device) : m_device(device) {}
  ~ImportDevice() override { m_device->Release(); }
  ImportDevice(const ImportDevice&) = delete;
  ImportDevice& operator=(const ImportDevice&) = delete;

  bool ListFiles(std::vector<CardFile>& files, int maxDepth, size_t maxFiles, bool& truncated,
                 const std::function<bool(const std::string&)>& found) override {
    truncated = false;
    bool stopped = false;
    return Walk("", 0, maxDepth, maxFiles, files, truncated, found, stopped);
  }

  PortableCopy CopyToLocal(const std::string& path, const std::string& target) override {
    PortableCopy answer = PortableCopy::Failed;
    InFolderOf(path, [&](const std::string& name) {
      IRvPObject* object = nullptr;
      if (m_device->GetObject(&object, name.c_str()) != RVP_OK || !object) return;
      CPortableFileInfo destination;
      destination.SetPath(target.c_str());
      const int32_t copied = object->CopyToLocal(&destination, nullptr, 0);
      object->Release();
      if (copied == RVP_OK)
        answer = PortableCopy::Copied;
      else if (copied == RVP_NOT_SUPPORTED)
        answer = PortableCopy::NotSupported;
      else if (copied == RVP_NOT_READABLE)
        answer = PortableCopy::NoTransfer;
    });
    return answer;
  }

  bool GetPicture(const std::string& path, std::string& localFile, std::vector<uint8_t>& preview) override {
    localFile.clear();
    preview.clear();
    InFolderOf(path, [&](const std::string& name) {
      IRvPObject* object = nullptr;
      if (m_device->GetObject(&object, name.c_str()) != RVP_OK || !object) return;
      void* attached = nullptr;
      if (object->GetAttachedObject(&attached, RVP_ATTACHED_LOCAL_FILE) == RVP_OK && attached) {
        auto* data = static_cast<IRvPAttachedData*>(attached);
        const uint32_t size = data->GetSize();
        // A path ends in its zero and fits a path's room.
        if (size > 1 && size <= MAX_PATH && data->GetData()[size - 1] == 0)
          localFile.assign(reinterpret_cast<const char*>(data->GetData()), size - 1);
        data->Release();
      }
      attached = nullptr;
      if (localFile.empty() && object->GetAttachedObject(&attached, RVP_ATTACHED_PREVIEW) == RVP_OK && attached) {
        auto* data = static_cast<IRvPAttachedData*>(attached);
        if (data->GetSize() <= kLargestPreview) preview.assign(data->GetData(), data->GetData() + data->GetSize());
        data->Release();
      }
      object->Release();
    });
    return !localFile.empty() || !preview.empty();
  }

  bool Delete(const std::string& path) override {
    bool deleted = false;
    InFolderOf(path, [&](const std::string& name) { deleted = m_device->DeleteObject(name.c_str()) == RVP_OK; });
    return deleted;
  }

 private:
  // Runs `step` with the file's name while the device is in its folder,
  // and returns to where the walk started.
  template <typename Step>
  void InFolderOf(const std::string& path, Step step) {
    std::vector<std::string> parts = SplitDevicePath(path);
    if (parts.empty()) return;
    size_t entered = 0;
    bool reached = true;
    for (; entered + 1 < parts.size(); ++entered)
      if (m_device->ChangeFolder(parts[entered].c_str()) != RVP_OK) {
        reached = false;
        break;
      }
    if (reached) step(parts.back());
    for (size_t i = 0; i < entered; ++i) m_device->ChangeFolder("..");
  }

  bool Walk(const std::string& prefix, int depth, int maxDepth, size_t maxFiles, std::vector<CardFile>& files,
            bool& truncated, const std::function<bool(const std::string&)>& found, bool& stopped) {
    IRvPObjectEnum* objects = nullptr;
    if (m_device->EnumObjects(&objects) != RVP_OK || !objects) return false;
    std::vector<std::string> folders;
    IRvPObject* object = nullptr;
    for (int32_t step = objects->First(&object); step == RVP_OK && object; step = objects->Next(&object)) {
      CPortableFileInfo info;
      if (object->GetFileInfo(&info, 0) == RVP_OK) {
        const std::string name = info.GetName() ? info.GetName() : "";
        // A name with a separator would lead the copy elsewhere.
        const bool single = !name.empty() && name != "." && name != ".." && name.find('\\') == std::string::npos &&
                            name.find('/') == std::string::npos;
        // The stored kind tells a folder without asking a media file's
        // protection, which reads its header.
        if (single && info.GetType() == CPortableFileInfo::InterfaceToHostType(RVP_MEDIA_FOLDER)) {
          folders.push_back(name);
        } else if (single && files.size() >= maxFiles) {
          truncated = true;
        } else if (single) {
          CardFile file;
          file.path = prefix + name;
          file.name = name;
          uint64_t size = 0;
          if (info.GetSize(&size) == RVP_OK) file.size = size;
          file.lastWrite = *info.GetLastWriteTime();
          if (found && !found(file.path)) stopped = true;
          files.push_back(std::move(file));
        }
      }
      object->Release();
      object = nullptr;
      if (stopped) break;
    }
    objects->Release();
    for (const std::string& folder : folders) {
      if (truncated || stopped) break;
      if (depth >= maxDepth) {
        truncated = true;
        break;
      }
      if (m_device->ChangeFolder(folder.c_str()) != RVP_OK) continue;
      Walk(prefix + folder + "\\", depth + 1, maxDepth, maxFiles, files, truncated, found, stopped);
      m_device->ChangeFolder("..");
    }
    return true;
  }

  IRvPDevice* m_device;
};

class ImportSources final : public IPortableSources {
 public:
  explicit ImportSources(std::unique_ptr<CPortableDevices> devices) : m_devices(std::move(devices)) {}
  void Refresh() override { m_devices->Refresh(); }
  int GetCount() override { return m_devices->GetCount(); }
  bool GetDeviceName(int index, std::string& name) override { return m_devices->GetDeviceName(index, name) == 1; }
  char DriveLetterOfName(const std::string& name) override {
    // A drive's own entry ends in its letter ("Storage media: CARD (E:)"),
    // whose first colon follows no drive letter; plug-in devices name it
    // after their first colon.
    char letter = 0;
    const size_t n = name.size();
    if (n >= 5 && name.compare(n - 5, 2, " (") == 0 && name.compare(n - 2, 2, ":)") == 0)
      letter = name[n - 3];
    else if (RvPDriveLetterOfName(name.c_str(), &letter) != 1)
      return 0;
    return static_cast<char>(std::tolower(static_cast<unsigned char>(letter)));
  }
  std::unique_ptr<IPortableDevice> Open(int index) override {
    IRvPDevice* device = nullptr;
    if (m_devices->OpenDevice(&device, index) != 1 || !device) return nullptr;
    return std::make_unique<ImportDevice>(device);
  }

 private:
  std::unique_ptr<CPortableDevices> m_devices;
};

std::unique_ptr<IPortableSources> MakeProgramSources() { return MakePortableImportSources(); }

bool AddPhoneByHand(CWnd* parent) { return CShellExtAddManually().AddDevice(parent) == 1; }

}  // namespace

std::unique_ptr<IPortableSources> MakePortableImportSources(std::unique_ptr<CPortableDevices> devices) {
  if (!devices) devices = std::make_unique<CPortableDevices>();
  return std::make_unique<ImportSources>(std::move(devices));
}

void RegisterPortableImportSources() {
  SetPortableSourcesMaker(&MakeProgramSources);
  SetPortableDeviceAdder(&AddPhoneByHand);
}

// A phone or player as the MTP plug-in meets it: the device names itself
// and lists storages, folders and files with whatever names, sizes and
// parents it likes, the formats or MIME types it takes, and a thumbnail
// for some files. The bytes are that description, one entry a line:
//   line 1: the device's name; line 2: its serial (may be empty)
//   S <parent> <size> <name>   a storage       C <code>  a format it takes
//   D <parent> <size> <name>   a folder        M <text>  a MIME type
//   F <parent> <size> <name>   a file (odd sizes keep a thumbnail)
// where <parent> is the line number of an earlier or later entry (a
// device may list a folder inside itself). The plug-in walks it as the
// import and the export do: folders entered and left, each entry
// described, found by name, copied out and its preview taken. No name may
// crash it, lead a copy outside the target, or leave objects alive.

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <memory>
#include <sstream>
#include <string>
#include <system_error>
#include <vector>

#include "fuzz/FuzzScratch.h"
#include "platform/files/PathConversion.h"
#include "plugins/IRvP_WmDevice/CRvWMDevice.h"
#include "plugins/IRvP_WmDevice/CRvWMObject.h"
#include "plugins/IRvP_WmDevice/IWmDeviceSource.h"

namespace {

// Keeps every input quick: a player lists hundreds of entries, but a few
// dozen reach every branch of the walk.
constexpr size_t kMostLines = 48;
constexpr size_t kMostBytes = 4096;
constexpr int kMostDepth = 6;
constexpr int kMostVisits = 96;

const std::filesystem::path& Folder() {
  static const std::filesystem::path folder = fuzz::ScratchFolder("lumira-fuzz-portable-entries");
  return folder;
}

struct Node {
  WmEntry entry;
  char kind = 'F';
  uint32_t parent = 0;
};

// The described device; each read of a file writes the file's name into it.
class DescribedDevice : public IWmDeviceSession {
 public:
  std::vector<Node> nodes;
  std::vector<uint32_t> formats;
  std::vector<std::string> mimeTypes;

  std::vector<WmEntry> ListStorages() override {
    std::vector<WmEntry> storages;
    for (const Node& node : nodes)
      if (node.kind == 'S') storages.push_back(node.entry);
    return storages;
  }
  bool ListChildren(uint32_t storage, uint32_t parent, std::vector<WmEntry>& out) override {
    out.clear();
    // A storage's top holds the entries whose parent is the storage.
    const uint32_t wanted = parent ? parent : storage;
    for (const Node& node : nodes)
      if (node.kind != 'S' && node.parent == wanted) out.push_back(node.entry);
    return true;
  }
  bool GetSpace(uint32_t storage, uint64_t& total, uint64_t& free) override {
    const Node* node = Find(storage);
    if (!node) return false;
    total = node->entry.size;
    free = node->entry.size / 3 * 4;  // a device may claim more free than total
    return true;
  }
  bool DeleteObject(uint32_t) override { return false; }
  bool CreateFolder(uint32_t, uint32_t, const std::string&) override { return false; }
  bool ReadFile(uint32_t id, const std::string& target) override {
    const Node* node = Find(id);
    std::string path;
    if (!node || !platform::ToLinuxPath(target, path)) return false;
    // A copy must land inside the folder the walk copies into.
    if (path.compare(0, Folder().string().size(), Folder().string()) != 0) std::abort();
    std::ofstream(path, std::ios::binary) << node->entry.name;
    return true;
  }
  bool Rename(uint32_t, const std::string&) override { return false; }
  bool ReadThumbnail(uint32_t id, std::vector<uint8_t>& data) override {
    const Node* node = Find(id);
    data.clear();
    if (!node || node->entry.size % 2 == 0) return false;
    data.assign(node->entry.name.begin(), node->entry.name.end());
    return true;
  }
  std::vector<uint32_t> Formats() override { return formats; }
  std::vector<std::string> MimeTypes() override { return mimeTypes; }
  WmWriteResult WriteFile(const WmWriteRequest&, const WmProgress&, uint32_t&, std::string& error) override {
    error = "read only";
    return WmWriteResult::kFailed;
  }
  bool CreatePlaylist(uint32_t, uint32_t, const std::string&, const std::vector<uint32_t>&) override {
    return false;
  }
  bool GetBattery(int& percent) override {
    percent = static_cast<int>(nodes.size()) - 10;
    return true;
  }
  bool FormatStorage(uint32_t) override { return false; }

 private:
  const Node* Find(uint32_t id) const {
    for (const Node& node : nodes)
      if (node.entry.id == id) return &node;
    return nullptr;
  }
};

class OneDevice : public IWmDeviceSource {
 public:
  explicit OneDevice(std::shared_ptr<DescribedDevice> device) : m_device(std::move(device)) {}
  std::vector<WmDeviceId> ListDevices() override { return {}; }
  std::shared_ptr<IWmDeviceSession> Open(const WmDeviceId&) override { return m_device; }

 private:
  std::shared_ptr<DescribedDevice> m_device;
};

void Describe(const std::string& text, WmDeviceId& id, DescribedDevice& device) {
  std::istringstream lines(text);
  std::getline(lines, id.name);
  std::getline(lines, id.serial);
  std::string line;
  for (uint32_t number = 1; number <= kMostLines && std::getline(lines, line); ++number) {
    if (line.empty()) continue;
    std::istringstream fields(line.substr(1));
    if (line[0] == 'C') {
      uint32_t code = 0;
      if (fields >> std::hex >> code) device.formats.push_back(code);
      continue;
    }
    if (line[0] == 'M') {
      device.mimeTypes.push_back(line.substr(line.size() > 1 ? 2 : 1));
      continue;
    }
    if (line[0] != 'S' && line[0] != 'D' && line[0] != 'F') continue;
    Node node;
    node.kind = line[0];
    node.entry.id = number;
    node.entry.folder = line[0] != 'F';
    fields >> node.parent >> node.entry.size;
    fields.get();  // the blank before the name
    std::getline(fields, node.entry.name);
    device.nodes.push_back(std::move(node));
  }
}

struct Walk {
  CRvWMDevice& device;
  int visits = 0;

  void CopyOut(IRvPObject& object, const char* as) {
    const std::filesystem::path target = ::Folder() / as;
    std::error_code ignored;
    std::filesystem::remove_all(target, ignored);
    CInternalFileInfo destination;
    destination.MarkAlive();
    destination.SetPath(platform::ToDrivePath(target.string()).c_str());
    object.CopyToLocal(&destination, nullptr, 0);
  }

  void Entry(IRvPObject& object, int depth) {
    CInternalFileInfo info;
    info.MarkAlive();
    if (object.GetFileInfo(&info, 0) != RVP_OK || !info.GetName()) return;
    const std::string name = info.GetName();
    if (name == "..") return;
    // Found again by its name, as a copy or a delete asks for it.
    IRvPObject* found = nullptr;
    if (device.GetObject(&found, name.c_str()) == RVP_OK && found) found->Release();
    device.CanAcceptFile(&info);
    if (info.GetMediaType() == RVP_MEDIA_FOLDER) {
      CopyOut(object, "tree");
      if (depth < kMostDepth && device.ChangeFolder(name.c_str()) == RVP_OK) {
        List(depth + 1);
        device.ChangeFolder("..");
      }
      return;
    }
    CopyOut(object, "copy");
    void* attached = nullptr;
    if (object.GetAttachedObject(&attached, RVP_ATTACHED_PREVIEW) == RVP_OK && attached) {
      auto* data = static_cast<IRvPAttachedData*>(attached);
      if (data->GetSize() > 0 && data->GetData() == nullptr) std::abort();
      data->Release();
    }
  }

  void List(int depth) {
    const char* folder = nullptr;
    device.GetCurrentFolder(&folder);
    uint64_t total = 0, used = 0;
    if (device.GetSpace(&total, &used) == RVP_OK && used > total) std::abort();
    IRvPObjectEnum* entries = nullptr;
    if (device.EnumObjects(&entries) != RVP_OK || !entries) return;
    IRvPObject* object = nullptr;
    for (int32_t step = entries->First(&object); step == RVP_OK && object; step = entries->Next(&object)) {
      if (++visits <= kMostVisits) Entry(*object, depth);
      object->Release();
    }
    entries->Release();
  }
};

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  if (size > kMostBytes) return 0;
  const LONG alive = CRvPInterface::LiveObjects();
  {
    WmDeviceId id;
    auto described = std::make_shared<DescribedDevice>();
    Describe(std::string(reinterpret_cast<const char*>(data), size), id, *described);
    OneDevice source(described);
    auto* device = new CRvWMDevice(id, source);
    const char* display = nullptr;
    const char* canonical = nullptr;
    device->GetNames(&display, &canonical);
    for (int32_t type : {RVP_MEDIA_MP3, RVP_MEDIA_PICTURE, RVP_MEDIA_WMA, RVP_MEDIA_UNKNOWN}) device->FormatFor(type);
    Walk walk{*device};
    walk.List(0);
    // The folder text the program stored for this device, given back.
    const char* folder = nullptr;
    if (device->GetCurrentFolder(&folder) == RVP_OK && folder) {
      const std::string stored = folder;
      device->SetCurrentFolder(stored.c_str());
    }
    for (const Node& node : described->nodes) device->SetCurrentFolder(node.entry.name.c_str());
    device->Release();
  }
  // Every entry, enumeration and attached block went with its last reference.
  if (CRvPInterface::LiveObjects() != alive) std::abort();
  return 0;
}

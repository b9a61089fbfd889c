#pragma once
// Where the plug-in learns which players are connected and reaches their
// storages: libmtp in the library, a device tree of the tests' own in the
// tests (no device is attached there).

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

struct WmDeviceId {
  std::string name;    // the device's own name
  std::string serial;  // empty when it reports none
};

// A storage or an entry of one.
struct WmEntry {
  uint32_t id = 0;
  std::string name;
  bool folder = false;
  uint64_t size = 0;
};

// One open device; calls block.
class IWmDeviceSession {
 public:
  virtual ~IWmDeviceSession() = default;
  virtual std::vector<WmEntry> ListStorages() = 0;
  // The entries of folder `parent` (0: the storage's top) of `storage`.
  virtual bool ListChildren(uint32_t storage, uint32_t parent, std::vector<WmEntry>& out) = 0;
  virtual bool GetSpace(uint32_t storage, uint64_t& total, uint64_t& free) = 0;
  virtual bool DeleteObject(uint32_t id) = 0;
  virtual bool CreateFolder(uint32_t storage, uint32_t parent, const std::string& name) = 0;
  // Reads a file out to `target` (drive form); a failed read leaves no file.
  virtual bool ReadFile(uint32_t id, const std::string& target) = 0;
  virtual bool Rename(uint32_t id, const std::string& name) = 0;
};

class IWmDeviceSource {
 public:
  virtual ~IWmDeviceSource() = default;
  virtual std::vector<WmDeviceId> ListDevices() = 0;
  // Null when the device does not open (gone since it was listed).
  virtual std::shared_ptr<IWmDeviceSession> Open(const WmDeviceId& id) = 0;
};

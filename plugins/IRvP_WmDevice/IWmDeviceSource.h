#pragma once
// Where the plug-in learns which players are connected and reaches their
// storages: libmtp in the library, a device tree of the tests' own in the
// tests (no device is attached there).

#include <cstdint>
#include <functional>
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

// A host file sent to the current folder, with the track facts the
// device keeps beside it. Formats are MTP object format codes.
struct WmWriteRequest {
  uint32_t storage = 0;
  uint32_t parent = 0;    // 0: the storage's top
  std::string source;     // drive form
  std::string name;       // the name on the device
  uint32_t format = 0x3000;
  uint64_t size = 0;
  std::string title, artist, album, genre, year;
  uint32_t bitrate = 0;   // bits per second; 0 unknown
  uint32_t width = 0;     // a picture's larger side; 0 unknown
};

enum class WmWriteResult { kWritten, kCancelled, kFailed };

// Answers false to cancel the transfer.
using WmProgress = std::function<bool(uint64_t done, uint64_t total)>;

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
  // The thumbnail the device keeps of a file (JPEG as a rule); false when
  // it keeps none.
  virtual bool ReadThumbnail(uint32_t id, std::vector<uint8_t>& data) {
    (void)id;
    data.clear();
    return false;
  }

  // The object formats the device says it takes, in its order.
  virtual std::vector<uint32_t> Formats() = 0;
  // A device that lists no formats may name MIME types instead.
  virtual std::vector<std::string> MimeTypes() = 0;
  // A write that does not end written leaves no object behind; `error` is
  // the device's own text of a failure.
  virtual WmWriteResult WriteFile(const WmWriteRequest& request, const WmProgress& progress, uint32_t& id,
                                  std::string& error) = 0;
  // A play list (format 0xBA05) in that folder referring to `entries`, in order.
  virtual bool CreatePlaylist(uint32_t storage, uint32_t parent, const std::string& name,
                              const std::vector<uint32_t>& entries) = 0;
  // Battery charge in percent; false when the device does not tell.
  virtual bool GetBattery(int& percent) = 0;
  // Erases the storage; blocks until the device is done.
  virtual bool FormatStorage(uint32_t storage) = 0;
};

class IWmDeviceSource {
 public:
  virtual ~IWmDeviceSource() = default;
  virtual std::vector<WmDeviceId> ListDevices() = 0;
  // Null when the device does not open (gone since it was listed).
  virtual std::shared_ptr<IWmDeviceSession> Open(const WmDeviceId& id) = 0;
};

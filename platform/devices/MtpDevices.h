#pragma once
// The players and phones connected over MTP (the stand-in for Windows Media
// Device Manager's device list), read through libmtp.

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace platform {

struct MtpDeviceName {
  // The device's own name (its friendly name, else its model).
  std::string name;
  // Stable across connections: the serial number, empty when it has none.
  std::string serial;
};

// Every device that opens; none when no device is attached or libmtp fails.
std::vector<MtpDeviceName> ListMtpDevices();

// A storage or an object (file or folder) of a device.
struct MtpObject {
  uint32_t id = 0;
  std::string name;
  bool folder = false;
  uint64_t size = 0;
};

// A file sent to a device: where, under which name and object format, and
// the track facts kept beside it (empty texts and zeros are left out).
struct MtpSendRequest {
  uint32_t storage = 0;
  uint32_t parent = 0;
  std::string source;  // drive form
  std::string name;
  uint16_t format = 0x3000;
  uint64_t size = 0;
  std::string title, artist, album, genre, date;
  uint32_t bitrate = 0;
};

enum class MtpSendResult { kSent, kCancelled, kFailed };

// One open device. Calls block; one caller at a time.
class MtpConnection {
 public:
  // The first connected device of that serial (or, without one, of that
  // name); null when none opens.
  static std::unique_ptr<MtpConnection> Open(const MtpDeviceName& device);
  ~MtpConnection();
  MtpConnection(const MtpConnection&) = delete;
  MtpConnection& operator=(const MtpConnection&) = delete;

  std::vector<MtpObject> Storages();
  // The entries of `parent` (0: the storage's top) of `storage`.
  bool Children(uint32_t storage, uint32_t parent, std::vector<MtpObject>& out);
  bool Space(uint32_t storage, uint64_t& total, uint64_t& free);
  bool Delete(uint32_t object);
  bool CreateFolder(uint32_t storage, uint32_t parent, const std::string& name);
  // Reads a file out to `target` (drive form); a failed read leaves no file.
  bool ReadFile(uint32_t object, const std::string& target);
  // The picture the device keeps as the object's thumbnail (JPEG as a
  // rule); false when it keeps none or a larger one than `maxBytes`.
  bool Thumbnail(uint32_t object, std::vector<uint8_t>& data, size_t maxBytes);
  bool Rename(uint32_t object, const std::string& name);

  // MTP object format codes of the kinds libmtp knows, in the device's order.
  std::vector<uint32_t> Formats();
  // `progress` answers false to cancel. A send that does not end sent
  // removes what reached the device; `error` holds libmtp's text.
  MtpSendResult Send(const MtpSendRequest& request, const std::function<bool(uint64_t, uint64_t)>& progress,
                     uint32_t& id, std::string& error);
  bool CreatePlaylist(uint32_t storage, uint32_t parent, const std::string& name,
                      const std::vector<uint32_t>& tracks);
  bool Battery(int& percent);
  // Erases everything on the storage.
  bool FormatStorage(uint32_t storage);

 private:
  explicit MtpConnection(void* device) : m_device(device) {}
  void* m_device;
};

}  // namespace platform

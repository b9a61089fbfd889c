// The four exports of the MTP device plug-in, over libmtp's device list.

#include "plugins/IRvP_WmDevice/CIRvPWmDeviceApp.h"
#include "platform/devices/MtpDevices.h"

// extern "C" keeps the four names unmangled, so the program can look them up by their plain text,
// and default visibility exports them even where the library is built with hidden symbols.
#define IRVP_EXPORT extern "C" __attribute__((visibility("default")))

namespace {

// Copies the objects in their order into the interface's own entry type, so no platform type
// passes through IWmDeviceSession.
std::vector<WmEntry> Entries(const std::vector<platform::MtpObject>& objects) {
  std::vector<WmEntry> entries;
  for (const platform::MtpObject& object : objects) entries.push_back({object.id, object.name, object.folder, object.size});
  return entries;
}

// One open connection seen as a session. Apart from MimeTypes, every call goes to the connection;
// only lists, the thumbnail limit and send results are translated on the way.
class MtpSession : public IWmDeviceSession {
 public:
  explicit MtpSession(std::unique_ptr<platform::MtpConnection> connection) : m_connection(std::move(connection)) {}
  std::vector<WmEntry> ListStorages() override { return Entries(m_connection->Storages()); }
  bool ListChildren(uint32_t storage, uint32_t parent, std::vector<WmEntry>& out) override {
    std::vector<platform::MtpObject> objects;
    // A failed listing returns before `out` is assigned, so the caller's list keeps what it held.
    if (!m_connection->Children(storage, parent, objects)) return false;
    out = Entries(objects);
    return true;
  }
  bool GetSpace(uint32_t storage, uint64_t& total, uint64_t& free) override {
    return m_connection->Space(storage, total, free);
  }
  bool DeleteObject(uint32_t id) override { return m_connection->Delete(id); }
  bool CreateFolder(uint32_t storage, uint32_t parent, const std::string& name) override {
    return m_connection->CreateFolder(storage, parent, name);
  }
  bool ReadFile(uint32_t id, const std::string& target) override { return m_connection->ReadFile(id, target); }
  bool Rename(uint32_t id, const std::string& name) override { return m_connection->Rename(id, name); }
  bool ReadThumbnail(uint32_t id, std::vector<uint8_t>& data) override {
    // A thumbnail is a small picture: a larger answer is no thumbnail.
    return m_connection->Thumbnail(id, data, size_t{4} << 20);
  }
  std::vector<uint32_t> Formats() override { return m_connection->Formats(); }
  // libmtp always has the device's format list.
  std::vector<std::string> MimeTypes() override { return {}; }
  WmWriteResult WriteFile(const WmWriteRequest& request, const WmProgress& progress, uint32_t& id,
                          std::string& error) override {
    platform::MtpSendRequest send;
    send.storage = request.storage;
    send.parent = request.parent;
    send.source = request.source;
    send.name = request.name;
    // MTP format codes are 16 bits wide, so 0x3009 or 0xBA05 passes the cast unchanged; a larger
    // value would lose its upper bits.
    send.format = static_cast<uint16_t>(request.format);
    send.size = request.size;
    send.title = request.title;
    send.artist = request.artist;
    send.album = request.album;
    send.genre = request.genre;
    send.date = request.year;
    send.bitrate = request.bitrate;
    switch (m_connection->Send(send, progress, id, error)) {
      case platform::MtpSendResult::kSent:
        return WmWriteResult::kWritten;
      case platform::MtpSendResult::kCancelled:
        return WmWriteResult::kCancelled;
      // Whatever is neither sent nor cancelled counts as failed, including a result added to
      // MtpSendResult later.
      default:
        return WmWriteResult::kFailed;
    }
  }
  bool CreatePlaylist(uint32_t storage, uint32_t parent, const std::string& name,
                      const std::vector<uint32_t>& entries) override {
    return m_connection->CreatePlaylist(storage, parent, name, entries);
  }
  bool GetBattery(int& percent) override { return m_connection->Battery(percent); }
  bool FormatStorage(uint32_t storage) override { return m_connection->FormatStorage(storage); }

 private:
  // Sole owner of the connection, which goes when the last shared_ptr handed out by Open is
  // released.
  std::unique_ptr<platform::MtpConnection> m_connection;
};

class MtpDeviceSource : public IWmDeviceSource {
 public:
  std::vector<WmDeviceId> ListDevices() override {
    std::vector<WmDeviceId> devices;
    for (const platform::MtpDeviceName& device : platform::ListMtpDevices())
      devices.push_back({device.name, device.serial});
    return devices;
  }
  std::shared_ptr<IWmDeviceSession> Open(const WmDeviceId& id) override {
    auto connection = platform::MtpConnection::Open({id.name, id.serial});
    // A connection that did not open is passed on as a null session, as IWmDeviceSource promises.
    return connection ? std::make_shared<MtpSession>(std::move(connection)) : nullptr;
  }
};

// Both statics are built on the first call and destroyed in reverse order. The app is constructed
// over `source`, so `source` must stay declared first: it then exists before the app and outlives
// it. C++ guards the first construction against concurrent callers.
CIRvPWmDeviceApp& App() {
  static MtpDeviceSource source;
  static CIRvPWmDeviceApp app(source);
  return app;
}

}  // namespace

// The exports share the one object behind App(), so whichever is called first builds it.
IRVP_EXPORT int32_t IRvPInitialize(IRvPAppInfo** plugin, IRvPAppInfo* host) { return App().Initialize(plugin, host); }
IRVP_EXPORT int32_t GetDeviceManager(IRvPDeviceManager** manager) { return App().GetDeviceManager(manager); }
IRVP_EXPORT int32_t IRvPCanUnloadNow() { return App().CanUnloadNow(); }
// No COM here; the program's identity object goes when the library unloads.
IRVP_EXPORT void IRvPExit() {}

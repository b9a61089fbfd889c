#pragma once
// One connected player as the program sees it: "WMD2: " and its name, its
// canonical name (the serial, else the display name), the drive its name
// carries, and a current folder over its storages. The folder text is the
// single top storage's name and the folders entered, joined by "\"; a
// device with several top storages has an empty root text and lists its
// storages there. Files are written into the current folder, and the files
// written since Begin can become a play list there.

#include <memory>
#include <string>
#include <vector>

#include "plugins/IRvP_WmDevice/CRvPInterface.h"
#include "plugins/IRvP_WmDevice/IRvPDevice.h"
#include "plugins/IRvP_WmDevice/IWmDeviceSource.h"

class COptionsDlg;

class CRvWMDevice : public IRvPDevice, public IRvPLocalPath, public IRvPPlaylistRecorder, public CRvPInterface {
 public:
  // The device opens on first use of its folders, so that listing the
  // devices does not open each; `source` outlives the device (it lives as
  // long as the plug-in, which the device keeps loaded). A device that does
  // not open answers as one that is gone.
  CRvWMDevice(const WmDeviceId& id, IWmDeviceSource& source);

  static std::string DisplayNameOf(const WmDeviceId& id);
  static std::string CanonicalNameOf(const WmDeviceId& id);

  HRESULT QueryInterface(const RvPInterfaceId* id, void** out) override;

  int32_t GetCurrentFolder(const char** folder) override;
  int32_t ChangeFolder(const char* text) override;
  int32_t SetCurrentFolder(const char* text) override;
  int32_t EnumObjects(IRvPObjectEnum** out) override;
  int32_t GetObject(IRvPObject** out, const char* name) override;
  int32_t QueryDeviceInfo() override { return RVP_OK; }
  int32_t ShowDeviceInfo() override;
  int32_t QueryFormat() override { return RVP_OK; }
  // Erases the root's storage; a device with several top storages has
  // none to erase.
  int32_t FormatStorage() override;
  int32_t DeleteObject(const char* name) override;
  int32_t WriteFile(IRvPFileInfo* file, int32_t flags) override;
  int32_t CreateFolder(const char* name) override;
  int32_t GetCapabilities(IRvPDeviceCap**) override { return RVP_NOT_SUPPORTED; }
  int32_t GetNames(const char** displayName, const char** canonicalName) override;
  int32_t CanAcceptFile(IRvPFileInfo* file) override;
  int32_t GetSpace(uint64_t* total, uint64_t* used) override;
  int32_t GetPlaylistRecorder(IRvPPlaylistRecorder** out) override;
  int32_t SetProgressCallback(CUserInterfaceCallback* progress) override;

  int32_t GetLocalPath(char* letter) override;

  int32_t Clear() override;
  int32_t Begin() override;
  int32_t WritePlaylist(IRvPFileInfo* description) override;

  // What the device properties dialog shows; false without a device.
  bool CollectDeviceInfo(COptionsDlg& dialog);
  // The object format a file of that media type is written with (0: none fits).
  uint32_t FormatFor(int32_t mediaType);
  // The text of the last error shown (or that would have been, without a
  // progress object to show it).
  const std::string& LastErrorText() const { return m_lastError; }

 private:
  struct Level {
    std::string name;
    uint32_t id = 0;       // the folder; 0 for a storage's top
    uint32_t storage = 0;  // the storage it lies on
  };

  struct Recorded {
    uint32_t id;
    uint32_t format;
  };

  bool EnsureOpen();
  void BuildMediaList();
  bool Lists(int32_t mediaType) const;
  bool ListsFormat(uint32_t code) const;
  bool HasCurrentStorage() const { return !m_levels.empty() || m_rootStorage; }
  uint32_t CurrentStorage() const { return m_levels.empty() ? m_rootStorage : m_levels.back().storage; }
  uint32_t CurrentParent() const { return m_levels.empty() ? 0 : m_levels.back().id; }
  bool MoveToRoot();
  // The entry of the current folder of that name, ignoring case.
  bool FindEntry(const std::string& name, WmEntry& found, uint32_t& storage);
  bool EnterChild(const std::string& name);
  void UpdateFolderText();

  std::string m_displayName;
  std::string m_canonicalName;
  WmDeviceId m_id;
  IWmDeviceSource& m_source;
  std::shared_ptr<IWmDeviceSession> m_session;
  bool m_opened = false;
  std::string m_rootText;
  std::vector<Level> m_levels;  // below the root
  uint32_t m_rootStorage = 0;   // the single top storage; 0 when none
  std::string m_folderText;
  CUserInterfaceCallback* m_progress = nullptr;

  bool m_mediaListBuilt = false;
  bool m_acceptAny = false;
  std::vector<int32_t> m_mediaTypes;
  std::vector<uint32_t> m_formats;

  bool m_recording = false;
  std::vector<Recorded> m_recorded;
  bool m_recordedPictures = false;
  bool m_recordedAudio = false;
  bool m_recordedVideo = false;
  std::string m_lastError;
};

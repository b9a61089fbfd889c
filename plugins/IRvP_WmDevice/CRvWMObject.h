#pragma once
// The entries of a player's folder: a file or folder (`CRvWMObject`), the
// ".." entry (`CRvParentDir`), the enumeration of a folder
// (`CRvWMObjectEnum`) and the small description the plug-in fills for
// itself (`CInternalFileInfo`). Entries and enumerations keep their device.

#include <memory>
#include <string>
#include <vector>

#include "plugins/IRvP_WmDevice/CRvPInterface.h"
#include "plugins/IRvP_WmDevice/IRvPDevice.h"
#include "plugins/IRvP_WmDevice/IWmDeviceSource.h"

class CRvWMDevice;

class CInternalFileInfo : public IRvPFileInfo, public CRvPInterface {
 public:
  CInternalFileInfo() = default;
  explicit CInternalFileInfo(IRvPFileInfo& other);

  // Null while the text is empty.
  const char* GetName() override { return m_name.empty() ? nullptr : m_name.c_str(); }
  void SetName(const char* name) override { m_name = name ? name : ""; }
  const char* GetPath() override { return m_path.empty() ? nullptr : m_path.c_str(); }
  void SetPath(const char* path) override { m_path = path ? path : ""; }
  int32_t GetMediaType() override { return m_mediaType; }
  void SetMediaType(int32_t type) override { m_mediaType = type; }

 private:
  std::string m_path;
  std::string m_name;
  int32_t m_mediaType = 0;
};

class CRvWMObject : public IRvPObject, public CRvPInterface {
 public:
  static constexpr int32_t kCopyAsFolder = 4;

  // `device` is held with a reference; `session` is the device's.
  CRvWMObject(CRvWMDevice* device, std::shared_ptr<IWmDeviceSession> session, uint32_t storage, const WmEntry& entry);
  ~CRvWMObject() override;

  int32_t GetFileInfo(IRvPFileInfo* info, int32_t reserved) override;
  int32_t CopyToLocal(IRvPFileInfo* destination, CUserInterfaceCallback* progress, int32_t flags) override;
  int32_t Rename(const char* name, CUserInterfaceCallback* progress) override;
  // The device's thumbnail of a file (RVP_ATTACHED_PREVIEW); a player's
  // files are on the device only, with no local file.
  int32_t GetAttachedObject(void** out, int32_t kind) override;
  // "_" for an empty name, "__" for "\".
  virtual std::string GetName();
  virtual int32_t CopyFolderToLocal(IRvPFileInfo* destination, CUserInterfaceCallback* progress, int32_t flags);

  // The media type a file name's extension says (0 when unknown).
  static int32_t MediaTypeOfName(const std::string& name);

 protected:
  CRvWMDevice* m_device;
  std::shared_ptr<IWmDeviceSession> m_session;
  uint32_t m_storage = 0;
  WmEntry m_entry;
  bool m_hasEntry = true;
};

class CRvParentDir : public CRvWMObject {
 public:
  explicit CRvParentDir(CRvWMDevice* device);
  int32_t GetFileInfo(IRvPFileInfo* info, int32_t reserved) override;
  std::string GetName() override { return ".."; }
  int32_t CopyToLocal(IRvPFileInfo*, CUserInterfaceCallback*, int32_t) override { return RVP_FAILED; }
  int32_t Rename(const char*, CUserInterfaceCallback*) override { return RVP_FAILED; }
};

class CRvWMObjectEnum : public IRvPObjectEnum, public CRvPInterface {
 public:
  // The entries of `parent` (0: the storage's top) of `storage`; storage 0
  // lists the device's storages.
  CRvWMObjectEnum(CRvWMDevice* device, std::shared_ptr<IWmDeviceSession> session, uint32_t storage, uint32_t parent);
  ~CRvWMObjectEnum() override;

  int32_t First(IRvPObject** out) override;
  int32_t Next(IRvPObject** out) override;
  int32_t Reset() override;
  void EnableParentEntry();

 private:
  bool List();

  CRvWMDevice* m_device;
  std::shared_ptr<IWmDeviceSession> m_session;
  uint32_t m_storage;
  uint32_t m_parent;
  std::vector<WmEntry> m_entries;
  bool m_listed = false;
  size_t m_next = 0;
  bool m_parentEnabled = false;
  bool m_parentGiven = false;
};

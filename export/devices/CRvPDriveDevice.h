#pragma once
// A drive (a memory card, a stick, a player mounted as a folder) offered
// like the device of a plug-in. Paths stay below the drive's root: a
// folder name may not climb above it, and entry names are single names.

#include <string>

#include "plugins/IRvP_WmDevice/CRvPInterface.h"
#include "plugins/IRvP_WmDevice/IRvPDevice.h"

class IDriveFacts;

class CRvPDriveDevice : public IRvPDevice, public IRvPLocalPath, public CRvPInterface {
 public:
  static constexpr uint64_t kChunkSize = 1000000;
  static constexpr uint64_t kFlushEvery = 10000000;
  static constexpr UINT kStorageMediaText = 62127;

  explicit CRvPDriveDevice(char letter);
  // The drive's root and label come from `drives`.
  CRvPDriveDevice(char letter, IDriveFacts& drives);
  // A folder (drive form) standing for a whole device, as a phone the user
  // registered by hand: nothing above it is reached.
  CRvPDriveDevice(const std::string& folder, const std::string& displayName);

  HRESULT QueryInterface(const RvPInterfaceId* id, void** out) override;

  int32_t GetCurrentFolder(const char** folder) override;
  int32_t ChangeFolder(const char* name) override;
  int32_t SetCurrentFolder(const char* folder) override { return ChangeFolder(folder); }
  int32_t EnumObjects(IRvPObjectEnum** out) override;
  int32_t GetObject(IRvPObject** out, const char* name) override;
  int32_t DeleteObject(const char* name) override;
  int32_t WriteFile(IRvPFileInfo* source, int32_t flags) override;
  int32_t CreateFolder(const char* name) override;
  int32_t GetCapabilities(IRvPDeviceCap** out) override;
  int32_t GetNames(const char** displayName, const char** canonicalName) override;
  int32_t CanAcceptFile(IRvPFileInfo* file) override;
  int32_t GetSpace(uint64_t* total, uint64_t* used) override;
  int32_t SetProgressCallback(CUserInterfaceCallback* progress) override;

  int32_t GetLocalPath(char* letter) override;
  int32_t GetRootText(const char** text) override;

  void SetDisplayName(const char* name) { m_displayName = name ? name : ""; }
  char GetDriveLetter() const { return m_letter; }

 private:
  std::string EntryPath(const char* name) const;
  std::string RootWithoutSeparator() const;

  IDriveFacts& m_drives;
  std::string m_root;
  std::string m_current;
  char m_letter = 0;
  std::string m_displayName;
  CUserInterfaceCallback* m_progress = nullptr;
};

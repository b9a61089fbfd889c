#pragma once
// The entries of a drive device: a file or folder, the parent entry ".."
// of a folder below the root, the enumeration of a folder, and the drive's
// capability object.

#include <string>

#include "plugins/IRvP_WmDevice/CRvPInterface.h"
#include "plugins/IRvP_WmDevice/IRvPDevice.h"
#include "platform/base/WinTypes.h"

class CRvPFileObject : public IRvPObject, public CRvPInterface {
 public:
  explicit CRvPFileObject(std::string path) : m_path(std::move(path)) {}

  int32_t GetFileInfo(IRvPFileInfo* info, int32_t reserved) override;
  int32_t CopyToLocal(IRvPFileInfo* destination, CUserInterfaceCallback* progress, int32_t flags) override;
  // One new name in the same folder; the object keeps its old path.
  int32_t Rename(const char* name, CUserInterfaceCallback* progress) override;
  // A drive's file is a local file: its path (RVP_ATTACHED_LOCAL_FILE).
  int32_t GetAttachedObject(void** out, int32_t kind) override;

  const std::string& GetPath() const { return m_path; }

 protected:
  std::string m_path;
};

class CRvPParentDir : public CRvPFileObject {
 public:
  // `folder`: the enumerated folder; the entry names the one above it.
  explicit CRvPParentDir(const std::string& folder);
  int32_t GetFileInfo(IRvPFileInfo* info, int32_t reserved) override;
  int32_t CopyToLocal(IRvPFileInfo*, CUserInterfaceCallback*, int32_t) override { return RVP_NOT_SUPPORTED; }
  int32_t Rename(const char*, CUserInterfaceCallback*) override { return RVP_NOT_SUPPORTED; }
  int32_t GetAttachedObject(void**, int32_t) override { return RVP_NOT_SUPPORTED; }
};

class CRvPFileEnum : public IRvPObjectEnum, public CRvPInterface {
 public:
  // `withParent`: the folder lies below the device's root.
  CRvPFileEnum(std::string folder, bool withParent);
  ~CRvPFileEnum() override;

  int32_t First(IRvPObject** out) override;
  int32_t Next(IRvPObject** out) override;
  int32_t Reset() override;

 private:
  void Restart();
  void Advance();
  void Close();

  std::string m_folder;
  bool m_withParent;
  HANDLE m_search = nullptr;
  std::string m_pendingName;
  bool m_parentPending = false;
  bool m_entryPending = false;
};

class CRvPFileDeviceCap : public IRvPDeviceCap, public CRvPInterface {
 public:
  int32_t Capability1() override { return RVP_OK; }
  int32_t Capability2() override { return RVP_OK; }
  int32_t Capability3() override { return RVP_OK; }
  int32_t Capability4() override { return RVP_OK; }
  int32_t CapabilityValue(double* value) override;
  int32_t CapabilityCount(int32_t* value) override;
};

// A single name of an entry: not empty, no separator or drive, not "." or
// "..". Device and user names reach local paths only through this test.
bool IsSingleEntryName(const char* name);

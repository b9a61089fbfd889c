#pragma once
// A file as the program hands it to a device or receives it from one: the
// program's own media-file record that also answers the device
// interfaces, so a file of the collection reaches a plug-in with its tags,
// length and picture size, and a device entry comes back as a record the
// rest of the program reads. It maps between the program's media type
// codes and the devices' codes and between 100-ns lengths and sample
// counts at 44,100 Hz.
//
// One reference count, the record's, starting at 1 for the creator (a
// record alone starts at 0): a description on the stack survives a
// plug-in's AddRef and Release pair, and one made with new goes with the
// creator's Release.

#include <string>

#include "plugins/IRvP_WmDevice/IRvPFileInfo.h"
#include "files/model/CFileInfo.h"

class CPortableFileInfo : public CFileInfo, public IRvPFileInfo {
 public:
  CPortableFileInfo();
  explicit CPortableFileInfo(const CFileInfo& record);
  // From the play engine's file record.
  explicit CPortableFileInfo(const BYTE* playerRecord);
  CPortableFileInfo(const CPortableFileInfo&) = delete;
  CPortableFileInfo& operator=(const CPortableFileInfo&) = delete;
  ~CPortableFileInfo() override = default;

  LONG AddRef() override { return CFileInfo::AddRef(); }
  LONG Release() override { return CFileInfo::Release(); }
  HRESULT QueryInterface(const RvPInterfaceId* id, void** out) override;

  const char* GetName() override { return GetDisplayName(); }
  void SetName(const char* name) override { SetDisplayName(name); }
  using CFileInfo::GetPath;
  const char* GetPath() override { return CFileInfo::GetPath(); }
  // "__\" at the start stands for a path of the device's root: the two
  // underscores go. The display name follows the path.
  void SetPath(const char* path) override;
  int32_t GetSize(uint64_t* size) override;
  // The file's size; the picture size is SetImageSize.
  void SetSize(DWORD low, DWORD high) override;
  void SetFileTimes(FILETIME creation, FILETIME lastAccess, FILETIME lastWrite) override;
  int32_t GetMediaType() override;
  void SetMediaType(int32_t type) override { SetType(InterfaceToHostType(type)); }
  int32_t GetTags(const char** title, const char** artist, const char** album, int32_t* year, const char** comment,
                  const char** genre) override;
  void SetTags(const char* title, const char* artist, const char* album, int32_t year, const char* comment,
               const char* genre) override;
  int32_t GetAudioFormat(double* bitRate, int32_t* variable, uint64_t* value, int32_t* last) override;
  void SetAudioFormat(double bitRate, int32_t variable, uint64_t value, int32_t last) override;
  int32_t GetDuration(uint64_t* samples) override;
  int32_t SetDuration(DWORD low, DWORD high) override;
  int32_t GetImageSize(int32_t* width, int32_t* height, int32_t* third) override;
  void SetImageSize(int32_t width, int32_t height, int32_t third) override;

  static int32_t HostToInterfaceType(DWORD hostType, const char* path, bool isProtected);
  static DWORD InterfaceToHostType(int32_t type);
  // The program's type code for a file of that name (0 when unknown).
  static DWORD HostTypeOfName(const char* path);

 private:
};

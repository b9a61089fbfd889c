#include "export/devices/CRvPFileObject.h"

#include <cstring>

#include "plugins/IRvP_WmDevice/CRvPAttachedData.h"
#include "export/devices/CPortableFileInfo.h"
#include "files/manager/CTavikQZ.h"
#include "files/model/MediaTypes.h"
#include "foundation/paths/CTessoPath.h"
#include "foundation/threads/CUserInterfaceCallback.h"
#include "platform/base/CRT.h"
#include "platform/files/FileApi.h"

namespace {

std::string RvPFileObjectFolderOf(const std::string& path) {
  const size_t slash = path.rfind('\\');
  return slash == std::string::npos ? path : path.substr(0, slash);
}

std::string RvPFileObjectNameOf(const std::string& path) {
  const size_t slash = path.rfind('\\');
  return slash == std::string::npos ? path : path.substr(slash + 1);
}

bool IsDotEntry(const char* name) { return std::strcmp(name, ".") == 0 || std::strcmp(name, "..") == 0; }

}  // namespace

bool IsSingleEntryName(const char* name) {
  return name && *name && !std::strpbrk(name, "\\/:") && !IsDotEntry(name);
}

int32_t CRvPFileObject::GetFileInfo(IRvPFileInfo* info, int32_t) {
  if (!info) return RVP_FAILED;
  WIN32_FILE_ATTRIBUTE_DATA data{};
  if (!GetFileAttributesEx(m_path.c_str(), GetFileExInfoStandard, &data)) return RVP_FAILED;
  const bool folder = (data.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY) != 0;
  // The file's record as the program reads it from disk; the quick read
  // (no stream facts) keeps listing a card of thousands of photos fast.
  // Without the file manager the name, size and type by extension do.
  CPortableFileInfo record;
  CTavikQZ* files = folder ? nullptr : GetTavikQZ();
  if (!files || !files->ReadFileInfoFromDisk(CTessoPath(m_path.c_str()), &record, TRUE, nullptr, nullptr)) {
    record.Clear();
    record.SetType(folder ? FileTypeFolder : CPortableFileInfo::HostTypeOfName(m_path.c_str()));
    if (!folder) record.SetFileSize((static_cast<ULONGLONG>(data.nFileSizeHigh) << 32) | data.nFileSizeLow);
  }
  info->SetPath(m_path.c_str());
  info->SetName(RvPFileObjectNameOf(m_path).c_str());
  uint64_t size = 0;
  if (!folder && record.GetSize(&size) == RVP_OK)
    info->SetSize(static_cast<DWORD>(size & 0xFFFFFFFFu), static_cast<DWORD>(size >> 32));
  info->SetMediaType(folder ? RVP_MEDIA_FOLDER : record.GetMediaType());
  const char *title = nullptr, *artist = nullptr, *album = nullptr, *comment = nullptr, *genre = nullptr;
  int32_t year = 0;
  if (record.GetTags(&title, &artist, &album, &year, &comment, &genre) == RVP_OK)
    info->SetTags(title, artist, album, year, comment, genre);
  // The program's own descriptions answer 9 for these two, which a copy
  // from one description into another does not take as done.
  double bitRate = 0;
  int32_t variable = 0, last = 0;
  uint64_t value = 0;
  if (record.GetAudioFormat(&bitRate, &variable, &value, &last) == RVP_OK)
    info->SetAudioFormat(bitRate, variable, value, last);
  int32_t width = 0, height = 0, third = 0;
  if (record.GetImageSize(&width, &height, &third) == RVP_OK) info->SetImageSize(width, height, third);
  return RVP_OK;
}

int32_t CRvPFileObject::GetAttachedObject(void** out, int32_t kind) {
  if (!out) return RVP_MISSING_ARGUMENT;
  if (kind != RVP_ATTACHED_LOCAL_FILE) return RVP_NOT_SUPPORTED;
  const DWORD attributes = GetFileAttributes(m_path.c_str());
  if (attributes == INVALID_FILE_ATTRIBUTES || (attributes & FILE_ATTRIBUTE_DIRECTORY)) return RVP_NOT_SUPPORTED;
  return CRvPAttachedData::HandOut(out, m_path);
}

int32_t CRvPFileObject::CopyToLocal(IRvPFileInfo* destination, CUserInterfaceCallback* progress, int32_t) {
  if (!destination) return RVP_MISSING_ARGUMENT;
  const char* target = destination->GetPath();
  if (!target || !*target) return RVP_MISSING_ARGUMENT;
  if (progress) progress->SetPosition(20);
  // Never over an existing file: the user's own file is not the device's.
  const BOOL copied = CopyFile(m_path.c_str(), target, TRUE);
  if (progress) progress->SetPosition(100);
  return copied ? RVP_OK : RVP_FAILED;
}

int32_t CRvPFileObject::Rename(const char* name, CUserInterfaceCallback*) {
  if (!IsSingleEntryName(name)) return RVP_FAILED;
  const std::string target = RvPFileObjectFolderOf(m_path) + "\\" + name;
  return MoveFile(m_path.c_str(), target.c_str()) ? RVP_OK : RVP_FAILED;
}

CRvPParentDir::CRvPParentDir(const std::string& folder) : CRvPFileObject(RvPFileObjectFolderOf(folder)) {}

int32_t CRvPParentDir::GetFileInfo(IRvPFileInfo* info, int32_t) {
  if (!info) return RVP_FAILED;
  info->SetMediaType(RVP_MEDIA_FOLDER);
  info->SetName("..");
  return RVP_OK;
}

CRvPFileEnum::CRvPFileEnum(std::string folder, bool withParent) : m_folder(std::move(folder)), m_withParent(withParent) {
  while (!m_folder.empty() && m_folder.back() == '\\') m_folder.pop_back();
  Restart();
}

CRvPFileEnum::~CRvPFileEnum() { Close(); }

void CRvPFileEnum::Close() {
  if (m_search && m_search != INVALID_HANDLE_VALUE) FindClose(m_search);
  m_search = nullptr;
}

void CRvPFileEnum::Restart() {
  Close();
  m_parentPending = m_withParent;
  m_entryPending = false;
  WIN32_FIND_DATA data{};
  m_search = FindFirstFile((m_folder + "\\*.*").c_str(), &data);
  if (m_search == INVALID_HANDLE_VALUE) {
    m_search = nullptr;
    return;
  }
  while (IsDotEntry(data.cFileName)) {
    if (!FindNextFile(m_search, &data)) {
      Close();
      return;
    }
  }
  m_pendingName = data.cFileName;
  m_entryPending = true;
}

void CRvPFileEnum::Advance() {
  WIN32_FIND_DATA data{};
  m_entryPending = false;
  while (m_search && FindNextFile(m_search, &data)) {
    if (IsDotEntry(data.cFileName)) continue;
    m_pendingName = data.cFileName;
    m_entryPending = true;
    return;
  }
  Close();
}

int32_t CRvPFileEnum::First(IRvPObject** out) {
  Restart();
  return Next(out);
}

int32_t CRvPFileEnum::Next(IRvPObject** out) {
  if (!out) return RVP_FAILED;
  if (m_parentPending) {
    m_parentPending = false;
    *out = new CRvPParentDir(m_folder);
    return RVP_OK;
  }
  if (!m_entryPending) return RVP_FAILED;
  *out = new CRvPFileObject(m_folder + "\\" + m_pendingName);
  Advance();
  return RVP_OK;
}

int32_t CRvPFileEnum::Reset() {
  Restart();
  return RVP_FAILED;
}

int32_t CRvPFileDeviceCap::CapabilityValue(double* value) {
  if (value) *value = 92000.0;
  return RVP_CAPABILITY;
}

int32_t CRvPFileDeviceCap::CapabilityCount(int32_t* value) {
  if (value) *value = 6;
  return RVP_CAPABILITY;
}

#include "plugins/IRvP_WmDevice/CRvWMObject.h"

#include <cstring>

#include "plugins/IRvP_WmDevice/CRvPAttachedData.h"
#include "plugins/IRvP_WmDevice/CRvWMDevice.h"
#include "plugins/IRvP_WmDevice/RvPPaths.h"
#include "platform/base/CRT.h"
#include "platform/files/FileApi.h"

namespace {

struct ExtensionType {
  const char* extension;
  int32_t type;
};

constexpr ExtensionType kExtensionTypes[] = {
    {".mp3", RVP_MEDIA_MP3}, {".wma", RVP_MEDIA_WMA}, {".wav", RVP_MEDIA_WAVE}, {".mpg", 18}, {".mpeg", 18},
    {".ogg", 24},            {".flac", RVP_MEDIA_FLAC}, {".jpg", RVP_MEDIA_PICTURE}, {".jpeg", RVP_MEDIA_PICTURE},
    {".bmp", RVP_MEDIA_PICTURE}, {".tga", RVP_MEDIA_PICTURE}, {".tif", RVP_MEDIA_PICTURE}, {".tiff", RVP_MEDIA_PICTURE},
};

// A device's entry name becomes a local file name only when it is one name:
// a player may report anything, "..\\evil" and "/etc" included.
bool IsSafeLocalName(const std::string& name) {
  return !name.empty() && name.find_first_of("\\/:") == std::string::npos && name != "." && name != "..";
}

}  // namespace

CInternalFileInfo::CInternalFileInfo(IRvPFileInfo& other)
    : m_path(other.GetPath() ? other.GetPath() : ""),
      m_name(other.GetName() ? other.GetName() : ""),
      m_mediaType(other.GetMediaType()) {}

CRvWMObject::CRvWMObject(CRvWMDevice* device, std::shared_ptr<IWmDeviceSession> session, uint32_t storage,
                         const WmEntry& entry)
    : m_device(device), m_session(std::move(session)), m_storage(storage), m_entry(entry) {
  if (m_device) m_device->AddRef();
}

CRvWMObject::~CRvWMObject() {
  if (m_device) m_device->Release();
}

int32_t CRvWMObject::MediaTypeOfName(const std::string& name) {
  const size_t dot = name.rfind('.');
  if (dot == std::string::npos) return RVP_MEDIA_UNKNOWN;
  const std::string extension = name.substr(dot);
  for (const ExtensionType& entry : kExtensionTypes)
    if (_stricmp(extension.c_str(), entry.extension) == 0) return entry.type;
  return RVP_MEDIA_UNKNOWN;
}

std::string CRvWMObject::GetName() {
  if (!m_hasEntry) return std::string();
  if (m_entry.name.empty()) return "_";
  if (m_entry.name == "\\") return "__";
  return m_entry.name;
}

int32_t CRvWMObject::GetFileInfo(IRvPFileInfo* info, int32_t) {
  if (!info || !m_hasEntry) return RVP_FAILED;
  const std::string name = GetName();
  info->SetName(name.c_str());
  info->SetMediaType(m_entry.folder ? RVP_MEDIA_FOLDER : MediaTypeOfName(name));
  const char* folder = nullptr;
  std::string path;
  if (m_device && m_device->GetCurrentFolder(&folder) == RVP_OK && folder) path = WithoutTrailingSeparators(folder);
  path += "\\" + name;
  info->SetPath(path.c_str());
  if (!m_entry.folder) info->SetSize(static_cast<DWORD>(m_entry.size), static_cast<DWORD>(m_entry.size >> 32));
  return RVP_OK;
}

int32_t CRvWMObject::GetAttachedObject(void** out, int32_t kind) {
  if (!out) return RVP_MISSING_ARGUMENT;
  if (kind != RVP_ATTACHED_PREVIEW || !m_hasEntry || m_entry.folder || !m_session) return RVP_NOT_SUPPORTED;
  std::vector<uint8_t> data;
  if (!m_session->ReadThumbnail(m_entry.id, data) || data.empty()) return RVP_NOT_SUPPORTED;
  return CRvPAttachedData::HandOut(out, std::move(data));
}

int32_t CRvWMObject::CopyToLocal(IRvPFileInfo* destination, CUserInterfaceCallback* progress, int32_t flags) {
  if (!destination || !m_hasEntry || !m_session) return RVP_FAILED;
  if ((flags & kCopyAsFolder) || m_entry.folder) return CopyFolderToLocal(destination, progress, flags);
  const char* target = destination->GetPath();
  if (!target || !*target) return RVP_FAILED;
  return m_session->ReadFile(m_entry.id, target) ? RVP_OK : RVP_FAILED;
}

int32_t CRvWMObject::CopyFolderToLocal(IRvPFileInfo* destination, CUserInterfaceCallback* progress, int32_t flags) {
  if (!destination || !m_hasEntry || !m_session || !m_entry.folder) return RVP_FAILED;
  const char* target = destination->GetPath();
  if (!target || !*target) return RVP_FAILED;
  const std::string folder = WithoutTrailingSeparators(target);
  if (!CreateDirectory(folder.c_str(), nullptr)) return RVP_FAILED;
  // A storage listed at the device's level holds its entries at its top.
  const uint32_t storage = m_storage ? m_storage : m_entry.id;
  const uint32_t parent = m_storage ? m_entry.id : 0;
  std::vector<WmEntry> children;
  if (!m_session->ListChildren(storage, parent, children)) return RVP_FAILED;
  int32_t answer = RVP_FAILED;
  for (const WmEntry& child : children) {
    CRvWMObject entry(m_device, m_session, storage, child);
    entry.MarkAlive();
    const std::string name = entry.GetName();
    if (!IsSafeLocalName(name)) return RVP_FAILED;
    CInternalFileInfo childTarget;
    childTarget.MarkAlive();
    childTarget.SetPath((folder + "\\" + name).c_str());
    answer = entry.CopyToLocal(&childTarget, progress, flags & ~kCopyAsFolder);
    if (answer != RVP_OK) break;
  }
  return answer;
}

int32_t CRvWMObject::Rename(const char* name, CUserInterfaceCallback*) {
  if (!m_hasEntry || !m_session || !name || !IsSafeLocalName(name)) return RVP_FAILED;
  return m_session->Rename(m_entry.id, name) ? RVP_OK : RVP_FAILED;
}

CRvParentDir::CRvParentDir(CRvWMDevice* device) : CRvWMObject(device, nullptr, 0, WmEntry{}) { m_hasEntry = false; }

int32_t CRvParentDir::GetFileInfo(IRvPFileInfo* info, int32_t) {
  if (!info) return RVP_FAILED;
  info->SetMediaType(RVP_MEDIA_FOLDER);
  info->SetName("..");
  return RVP_OK;
}

CRvWMObjectEnum::CRvWMObjectEnum(CRvWMDevice* device, std::shared_ptr<IWmDeviceSession> session, uint32_t storage,
                                 uint32_t parent)
    : m_device(device), m_session(std::move(session)), m_storage(storage), m_parent(parent) {
  if (m_device) m_device->AddRef();
}

CRvWMObjectEnum::~CRvWMObjectEnum() {
  if (m_device) m_device->Release();
}

void CRvWMObjectEnum::EnableParentEntry() {
  m_parentEnabled = true;
  m_parentGiven = false;
}

bool CRvWMObjectEnum::List() {
  if (!m_session) return false;
  if (m_storage)
    m_listed = m_session->ListChildren(m_storage, m_parent, m_entries);
  else
    m_entries = m_session->ListStorages(), m_listed = true;
  return m_listed;
}

int32_t CRvWMObjectEnum::Reset() {
  m_parentGiven = false;
  m_next = 0;
  if (!m_session) return RVP_FAILED;
  return List() ? RVP_OK : RVP_NOT_SUPPORTED;
}

int32_t CRvWMObjectEnum::First(IRvPObject** out) {
  const int32_t reset = Reset();
  return reset == RVP_OK ? Next(out) : reset;
}

int32_t CRvWMObjectEnum::Next(IRvPObject** out) {
  if (!out) return RVP_FAILED;
  if (m_parentEnabled && !m_parentGiven) {
    m_parentGiven = true;
    *out = new CRvParentDir(m_device);
    return RVP_OK;
  }
  if (!m_listed && !List()) return RVP_FAILED;
  if (m_next >= m_entries.size()) return RVP_FAILED;
  *out = new CRvWMObject(m_device, m_session, m_storage, m_entries[m_next++]);
  return RVP_OK;
}

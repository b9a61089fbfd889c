/*
 * Presents one connected player as a tree of folders, addressed by names and a current position
 * instead of ids. The session is opened on first need, and the position is held as a stack of
 * levels below the root, each with its entry id and storage. Name lookups, listings, deletions and
 * new folders all work from the top of that stack. Storage 0 stands for the device level, where
 * the storages themselves are the entries. The folder text is rebuilt from the stack after each
 * move.
 */
#include "IRvP_WmDevice/CRvWMDevice.h"

#include <algorithm>
#include <cstring>

#include "IRvP_WmDevice/CRvWMObject.h"
#include "IRvP_WmDevice/RvPDeviceName.h"
#include "platform/base/CRT.h"

namespace {

// The order matters: brackets go first so that a prefix up to the colon can be cut, and trailing
// separators go last. "[x:Music/]" becomes "[x:Music\]", then "x:Music\", then "Music\" and
// finally "Music". A text made only of separators ends up empty.
std::string Normalised(std::string text) {
  std::replace(text.begin(), text.end(), '/', '\\');
  while (!text.empty() && text.front() == '[') text.erase(0, 1);
  while (!text.empty() && text.back() == ']') text.pop_back();
  if (const size_t colon = text.find(':'); colon != std::string::npos) text.erase(0, colon + 1);
  while (!text.empty() && (text.back() == '\\' || text.back() == '/')) text.pop_back();
  return text;
}

// A name the device is given for a new entry: one name, no way out.
bool IsSingleName(const char* name) {
  return name && *name && !std::strpbrk(name, "\\/:") && std::strcmp(name, ".") != 0 && std::strcmp(name, "..") != 0;
}

}  // namespace

CRvWMDevice::CRvWMDevice(const WmDeviceId& id, IWmDeviceSource& source)
    : m_displayName(DisplayNameOf(id)), m_canonicalName(CanonicalNameOf(id)), m_id(id), m_source(source) {}

// Opening is tried once per object: the flag is set before the attempt, so a device that did not
// open stays failed and later calls answer false without asking it again.
bool CRvWMDevice::EnsureOpen() {
  if (!m_opened) {
    m_opened = true;
    m_session = m_source.Open(m_id);
    MoveToRoot();
  }
  return m_session != nullptr;
}

std::string CRvWMDevice::DisplayNameOf(const WmDeviceId& id) { return "WMD2: " + id.name; }

std::string CRvWMDevice::CanonicalNameOf(const WmDeviceId& id) {
  return id.serial.empty() ? DisplayNameOf(id) : id.serial;
}

HRESULT CRvWMDevice::QueryInterface(const RvPInterfaceId* id, void** out) {
  if (id && out && SameInterfaceId(*id, IID_IRvPLocalPath)) {
    // The reference is taken for the caller, who must release it. The cast is needed because the
    // local path base has its own address inside the object.
    AddRef();
    *out = static_cast<IRvPLocalPath*>(this);
    return 0;
  }
  return CRvPInterface::QueryInterface(id, out);
}

// A lone storage is skipped as a level, so its content is the root. With several storages, or
// none, the root storage stays 0 and the root text empty, and the listing starts with the
// storages.
bool CRvWMDevice::MoveToRoot() {
  if (!m_session) return false;
  m_levels.clear();
  const std::vector<WmEntry> storages = m_session->ListStorages();
  m_rootStorage = storages.size() == 1 ? storages.front().id : 0;
  m_rootText = storages.size() == 1 ? storages.front().name : std::string();
  UpdateFolderText();
  return true;
}

void CRvWMDevice::UpdateFolderText() {
  m_folderText = m_rootText;
  // With root text "Internal" and levels Music and Rock this gives "Internal\Music\Rock"; with
  // several storages the text starts with a backslash, as in "\Card\Music".
  for (const Level& level : m_levels) m_folderText += "\\" + level.name;
}

// On success a storage of 0 tells the caller that the entry is itself a storage, whose id is then
// in the entry. Names compare without regard to case and the first match wins.
bool CRvWMDevice::FindEntry(const std::string& name, WmEntry& found, uint32_t& storage) {
  if (!m_session) return false;
  std::vector<WmEntry> entries;
  if (m_levels.empty() && !m_rootStorage) {
    entries = m_session->ListStorages();
    storage = 0;
  } else {
    storage = m_levels.empty() ? m_rootStorage : m_levels.back().storage;
    const uint32_t parent = m_levels.empty() ? 0 : m_levels.back().id;
    if (!m_session->ListChildren(storage, parent, entries)) return false;
  }
  for (const WmEntry& entry : entries) {
    if (_stricmp(entry.name.c_str(), name.c_str()) == 0) {
      found = entry;
      return true;
    }
  }
  return false;
}

bool CRvWMDevice::EnterChild(const std::string& name) {
  WmEntry entry;
  uint32_t storage = 0;
  if (!FindEntry(name, entry, storage) || !entry.folder) return false;
  // A storage listed at the device level is entered at its top.
  m_levels.push_back(storage ? Level{name, entry.id, storage} : Level{name, 0, entry.id});
  UpdateFolderText();
  return true;
}

// The pointer refers to the object's own string and holds only until the next folder change. An
// empty text, as at the device level with several storages, answers failure.
int32_t CRvWMDevice::GetCurrentFolder(const char** folder) {
  EnsureOpen();
  if (folder) *folder = m_folderText.c_str();
  return m_folderText.empty() ? RVP_FAILED : RVP_OK;
}

// Moves by one step only. Going up at the root stays there and still succeeds; paths that start
// with "..\" or a backslash are not supported.
int32_t CRvWMDevice::ChangeFolder(const char* text) {
  if (!EnsureOpen() || !text) return RVP_FAILED;
  const std::string name = Normalised(text);
  if (_stricmp(name.c_str(), "..") == 0) {
    if (!m_levels.empty()) m_levels.pop_back();
    UpdateFolderText();
    return RVP_OK;
  }
  if (name.rfind("..\\", 0) == 0 || name.rfind("\\", 0) == 0) return RVP_NOT_SUPPORTED;
  if (name.empty() || name.find('\\') != std::string::npos) return RVP_FAILED;
  return EnterChild(name) ? RVP_OK : RVP_FAILED;
}

int32_t CRvWMDevice::SetCurrentFolder(const char* text) {
  if (!text || !EnsureOpen() || !MoveToRoot()) return RVP_FAILED;
  const std::string path = text;
  if (path.compare(0, m_rootText.size(), m_rootText) != 0) return RVP_OK;
  size_t at = m_rootText.size();
  // Walks down from the root one name at a time. For "Internal\Music\Rock" with root text
  // "Internal", it starts at 8, skips the backslash and enters "Music" (9 to 14), then "Rock". A
  // failing name leaves the position at the last folder entered.
  while (at < path.size()) {
    if (path[at] == '\\') ++at;
    const size_t end = std::min(path.find('\\', at), path.size());
    const std::string name = path.substr(at, end - at);
    if (name.empty()) break;
    if (name == ".." || !EnterChild(name)) return RVP_FAILED;
    at = end;
  }
  return RVP_OK;
}

int32_t CRvWMDevice::EnumObjects(IRvPObjectEnum** out) {
  if (!out || !EnsureOpen()) return RVP_FAILED;
  const uint32_t storage = m_levels.empty() ? m_rootStorage : m_levels.back().storage;
  const uint32_t parent = m_levels.empty() ? 0 : m_levels.back().id;
  auto* entries = new CRvWMObjectEnum(this, m_session, storage, parent);
  if (!m_levels.empty()) entries->EnableParentEntry();
  *out = entries;
  return RVP_OK;
}

int32_t CRvWMDevice::GetObject(IRvPObject** out, const char* name) {
  if (!out || !name || !EnsureOpen()) return RVP_FAILED;
  WmEntry entry;
  uint32_t storage = 0;
  if (!FindEntry(name, entry, storage)) return RVP_FAILED;
  *out = new CRvWMObject(this, m_session, storage, entry);
  return RVP_OK;
}

int32_t CRvWMDevice::DeleteObject(const char* name) {
  if (!IsSingleName(name) || !EnsureOpen()) return RVP_FAILED;
  WmEntry entry;
  uint32_t storage = 0;
  // Storage 0 means the name is that of a storage, which cannot be deleted as an object.
  if (!FindEntry(name, entry, storage) || !storage) return RVP_FAILED;
  // The device's own answer, where the system it follows answered 1 always.
  return m_session->DeleteObject(entry.id) ? RVP_OK : RVP_FAILED;
}

int32_t CRvWMDevice::CreateFolder(const char* name) {
  if (!IsSingleName(name) || !EnsureOpen()) return RVP_FAILED;
  // At the device level with several storages there is none to create the folder in.
  if (m_levels.empty() && !m_rootStorage) return RVP_FAILED;
  const uint32_t storage = m_levels.empty() ? m_rootStorage : m_levels.back().storage;
  const uint32_t parent = m_levels.empty() ? 0 : m_levels.back().id;
  return m_session->CreateFolder(storage, parent, name) ? RVP_OK : RVP_FAILED;
}

int32_t CRvWMDevice::GetNames(const char** displayName, const char** canonicalName) {
  if (displayName) *displayName = m_displayName.c_str();
  if (canonicalName) *canonicalName = m_canonicalName.c_str();
  return m_displayName.empty() ? RVP_FAILED : RVP_OK;
}

int32_t CRvWMDevice::GetSpace(uint64_t* total, uint64_t* used) {
  if (!EnsureOpen() || (m_levels.empty() && !m_rootStorage)) return RVP_FAILED;
  const uint32_t storage = m_levels.empty() ? m_rootStorage : m_levels.back().storage;
  uint64_t size = 0, free = 0;
  if (!m_session->GetSpace(storage, size, free)) return RVP_FAILED;
  if (total) *total = size;
  // Caps the free size at the total so that the unsigned subtraction cannot wrap: 100 in total
  // with 120 reported free gives 0 used.
  if (used) *used = size - std::min(free, size);
  return RVP_OK;
}

int32_t CRvWMDevice::SetProgressCallback(CUserInterfaceCallback* progress) {
  m_progress = progress;
  return RVP_FAILED;
}

int32_t CRvWMDevice::GetLocalPath(char* letter) { return RvPDriveLetterOfName(m_displayName.c_str(), letter); }

#include "foundation/ini/CSecurityAttributes.h"

#include "foundation/ini/CSID.h"
#include "platform/base/WinError.h"
#include "platform/files/FileApi.h"
#include "platform/files/FileSecurity.h"

namespace {
constexpr DWORD kMagic = 0x53445343;  // marks descriptors made here
constexpr DWORD kGenericRead = 0x80000000u;
constexpr DWORD kGenericWrite = 0x40000000u;
constexpr DWORD kGenericExecute = 0x20000000u;
constexpr DWORD kGenericAll = 0x10000000u;
constexpr DWORD kReadData = 0x0001;
constexpr DWORD kWriteData = 0x0002;
constexpr DWORD kExecute = 0x0020;

bool GrantsRead(DWORD r) { return (r & (kGenericRead | kGenericAll | kReadData)) != 0; }
bool GrantsWrite(DWORD r) { return (r & (kGenericWrite | kGenericAll | kWriteData)) != 0; }
bool GrantsExecute(DWORD r) { return (r & (kGenericExecute | kGenericAll | kExecute)) != 0; }

// Identifiers that stand for all users of the machine.
bool IsAllUsers(int kind) { return kind == CSID::kEveryone || kind == CSID::kLocal; }
}  // namespace

struct CSecurityAttributes::Descriptor {
  DWORD magic = kMagic;
  const CSecurityAttributes* owner = nullptr;
  std::vector<Entry> entries;  // the discretionary access list
};

CSecurityAttributes::CSecurityAttributes() = default;

CSecurityAttributes::~CSecurityAttributes() = default;

CSecurityAttributes::CSecurityAttributes(const CSecurityAttributes& other) { *this = other; }

CSecurityAttributes& CSecurityAttributes::operator=(const CSecurityAttributes& other) {
  if (this == &other) return *this;
  m_descriptor.reset();
  if (other.m_descriptor) {
    m_descriptor = std::make_unique<Descriptor>(*other.m_descriptor);
    m_descriptor->owner = this;
  }
  return *this;
}

bool CSecurityAttributes::CSecurityAttributesForSid(int kind, DWORD rights, int accessMode, DWORD inheritance) {
  const CSID sid(kind);
  if (sid.IsEmpty()) return false;
  if (accessMode < kGrantAccess || accessMode > kRevokeAccess) return false;
  if (!m_descriptor) {
    m_descriptor = std::make_unique<Descriptor>();
    m_descriptor->owner = this;
  }
  auto& list = m_descriptor->entries;
  // Setting or revoking replaces what the list said about this identifier.
  if (accessMode == kSetAccess || accessMode == kRevokeAccess)
    std::erase_if(list, [&](const Entry& e) { return e.kind == kind; });
  if (accessMode != kRevokeAccess) list.push_back(Entry{kind, rights, accessMode, inheritance});
  return true;
}

bool CSecurityAttributes::CSecurityAttributesFromAttributes(const SECURITY_ATTRIBUTES* attributes) {
  const CSecurityAttributes* source = FromRecord(attributes);
  if (!source) {
    m_descriptor.reset();
    return false;
  }
  *this = *source;
  return true;
}

bool CSecurityAttributes::CSecurityAttributesFromObject(const char* objectName, int objectType) {
  m_descriptor.reset();
  if (!objectName || objectType != kFileObject) return false;
  unsigned p = 0;
  if (!platform::GetFilePermissions(objectName, p)) return false;
  m_descriptor = std::make_unique<Descriptor>();
  m_descriptor->owner = this;
  DWORD owner = 0, all = 0;
  if (p & 0400) owner |= kGenericRead;
  if (p & 0200) owner |= kGenericWrite;
  if (p & 0100) owner |= kGenericExecute;
  if (p & 0004) all |= kGenericRead;
  if (p & 0002) all |= kGenericWrite;
  if (p & 0001) all |= kGenericExecute;
  if (owner) m_descriptor->entries.push_back(Entry{CSID::kCreatorOwner, owner, kSetAccess, 0});
  if (all) m_descriptor->entries.push_back(Entry{CSID::kEveryone, all, kSetAccess, 0});
  return true;
}

SECURITY_ATTRIBUTES* CSecurityAttributes::GetSecurityAttributes() {
  if (!m_descriptor) return nullptr;
  m_descriptor->owner = this;
  m_record.nLength = 12;
  m_record.lpSecurityDescriptor = m_descriptor.get();
  m_record.bInheritHandle = FALSE;
  return &m_record;
}

const CSecurityAttributes* CSecurityAttributes::FromRecord(const SECURITY_ATTRIBUTES* attributes) {
  if (!attributes || !attributes->lpSecurityDescriptor) return nullptr;
  const auto* d = static_cast<const Descriptor*>(attributes->lpSecurityDescriptor);
  return d->magic == kMagic ? d->owner : nullptr;
}

bool CSecurityAttributes::GetPermissionBits(bool folder, unsigned& bits) const {
  if (!m_descriptor) return false;
  unsigned all = 0;
  for (const auto& e : m_descriptor->entries) {
    if (!IsAllUsers(e.kind)) continue;
    unsigned granted = 0;
    if (GrantsRead(e.rights)) granted |= 04;
    if (GrantsWrite(e.rights)) granted |= 02;
    // A folder that may be read must also be entered.
    if (GrantsExecute(e.rights) || (folder && GrantsRead(e.rights))) granted |= 01;
    if (!folder) granted &= ~01u;
    if (e.mode == kDenyAccess) all &= ~granted;
    else all |= granted;
  }
  const unsigned ownerBits = folder ? 07u : 06u;
  bits = (ownerBits << 6) | (all << 3) | all;
  return true;
}

bool CSecurityAttributes::ApplyToObject(const char* objectName, int objectType) const {
  if (!m_descriptor || !objectName || objectType != kFileObject) return false;
  const DWORD attributes = GetFileAttributes(objectName);
  if (attributes == INVALID_FILE_ATTRIBUTES) return false;
  unsigned bits = 0;
  GetPermissionBits((attributes & FILE_ATTRIBUTE_DIRECTORY) != 0, bits);
  return platform::SetFilePermissions(objectName, bits);
}

DWORD CSecurityAttributes::GetEffectiveRights(const CSID& sid, DWORD& rights) const {
  if (sid.IsEmpty()) return ERROR_INVALID_HANDLE;
  rights = 0;
  if (!m_descriptor) return ERROR_SUCCESS;
  for (const auto& e : m_descriptor->entries) {
    // Everyone's entries apply to every identifier.
    if (e.kind != sid.GetKind() && e.kind != CSID::kEveryone) continue;
    if (e.mode == kDenyAccess) rights &= ~e.rights;
    else rights |= e.rights;
  }
  return ERROR_SUCCESS;
}

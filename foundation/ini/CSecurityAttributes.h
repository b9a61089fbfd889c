#pragma once
// A security descriptor whose access list grants well-known identifiers
// given rights, handed out as the platform's security-attributes record.
// On this system the access list becomes file permission bits: the owner
// always keeps read and write; what the list grants to everyone or to the
// local users is granted to the group and to others. Only files and folders
// carry such bits; other objects (registry keys, kernel objects) are private
// to one user here, and a descriptor for them only travels along.

#include <memory>
#include <vector>

#include "platform/base/WinTypes.h"
#include "platform/kernel/Synch.h"

class CSID;

class CSecurityAttributes {
 public:
  // Object kinds of the named-object functions.
  static constexpr int kFileObject = 1;
  static constexpr int kRegistryKey = 4;
  static constexpr int kKernelObject = 6;
  // Access modes of an explicit entry.
  static constexpr int kGrantAccess = 1;
  static constexpr int kSetAccess = 2;
  static constexpr int kDenyAccess = 3;
  static constexpr int kRevokeAccess = 4;

  struct Entry {
    int kind = 0;
    DWORD rights = 0;
    int mode = kSetAccess;
    DWORD inheritance = 0;
  };

  CSecurityAttributes();
  virtual ~CSecurityAttributes();
  CSecurityAttributes(const CSecurityAttributes& other);
  CSecurityAttributes& operator=(const CSecurityAttributes& other);

  bool CSecurityAttributesForSid(int kind, DWORD rights, int accessMode, DWORD inheritance);
  bool CSecurityAttributesFromAttributes(const SECURITY_ATTRIBUTES* attributes);
  bool CSecurityAttributesFromObject(const char* objectName, int objectType);

  // Null when there is no descriptor.
  SECURITY_ATTRIBUTES* GetSecurityAttributes();
  bool IsEmpty() const { return !m_descriptor; }
  bool ApplyToObject(const char* objectName, int objectType) const;
  DWORD GetEffectiveRights(const CSID& sid, DWORD& rights) const;

  // The permission bits (rwx for owner, group, others) that the descriptor
  // gives a new file or folder; false for an empty descriptor.
  bool GetPermissionBits(bool folder, unsigned& bits) const;
  // The descriptor behind a record handed out by GetSecurityAttributes, or
  // null for a record of another origin.
  static const CSecurityAttributes* FromRecord(const SECURITY_ATTRIBUTES* attributes);

 private:
  struct Descriptor;
  std::unique_ptr<Descriptor> m_descriptor;
  SECURITY_ATTRIBUTES m_record{};
};

#pragma once
// A well-known security identifier chosen by kind. On this system the
// identifiers stand for the classes of users that file permission bits know:
// everyone and the locally logged-on users are "group and others", the
// creator owner is the file's owner; administrators and the local system are
// the super-user, whom permission bits never restrict.

#include <memory>
#include <vector>

#include "platform/base/WinTypes.h"

class CSID {
 public:
  enum Kind { kEveryone = 0, kLocal = 1, kCreatorOwner = 2, kAdministrators = 3, kLocalSystem = 4 };
  static constexpr DWORD TRUSTEE_IS_GROUP = 2;
  static constexpr DWORD TRUSTEE_IS_WELL_KNOWN_GROUP = 5;
  static constexpr DWORD TRUSTEE_IS_INVALID = 7;

  // The identifier's authority and sub-authorities, as the platform writes
  // them ("S-1-5-32-544").
  struct Identifier {
    BYTE authority = 0;
    std::vector<DWORD> subAuthorities;
  };

  explicit CSID(int kind);
  virtual ~CSID();
  CSID(const CSID& other);
  CSID& operator=(const CSID& other);

  bool IsEmpty() const { return !m_sid; }
  int GetKind() const { return m_kind; }
  DWORD GetTrusteeType() const { return m_trusteeType; }
  const Identifier* GetSid() const { return m_sid.get(); }

 private:
  std::unique_ptr<Identifier> m_sid;
  DWORD m_trusteeType = TRUSTEE_IS_INVALID;
  int m_kind = -1;
};

#pragma once
// The machine's ordinary login accounts, as far as the several-users checks
// need them: the people who may start the program, not the system's own
// service accounts.

#include <string>
#include <vector>

#include "platform/base/WinTypes.h"

namespace platform {

struct UserAccount {
  std::string name;
  bool disabled = false;           // locked, expired, or no login shell
  bool passwordCanExpire = false;  // the password has a maximum age
  bool passwordExpired = false;    // and that age is past
};

// Accounts whose user id lies in the login range of /etc/login.defs
// (UID_MIN..UID_MAX, 1000..60000 when not set), through the name service, so
// directory accounts count too. The shadow file is read when it can be; when
// it cannot, accounts count as enabled with passwords that do not expire.
std::vector<UserAccount> EnumerateUserAccounts();

// The same from files in the passwd, shadow and login.defs formats; a file
// that cannot be read counts as empty. `today` is in days since 1970.
std::vector<UserAccount> EnumerateUserAccounts(const std::string& passwdFile, const std::string& shadowFile,
                                               const std::string& loginDefsFile, long today);

// The name in the password database (through the name service, so that
// directory accounts count too) of user id `uid`; empty when it has none.
std::string UserNameOfId(unsigned long uid);
// The same from a file in the passwd format.
std::string UserNameOfId(unsigned long uid, const std::string& passwdFile);
// The process's real user id.
unsigned long CurrentUserId();

}  // namespace platform

// The name of the user the program runs for: the name the login gave (USER,
// else LOGNAME), else the password database's name of the process's user
// id. `size` holds the buffer's size and receives the length with the
// terminator; a buffer too small gives FALSE, ERROR_INSUFFICIENT_BUFFER and
// the size needed; no name at all gives FALSE and ERROR_NONE_MAPPED.
BOOL GetUserName(LPSTR buffer, LPDWORD size);
inline BOOL GetUserNameA(LPSTR buffer, LPDWORD size) { return GetUserName(buffer, size); }

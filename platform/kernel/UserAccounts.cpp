/*
 * Lists the accounts in the login id range with their disabled and password-expiry state, and
 * finds user names by id. Both listings follow one path: read the id range, collect the shadow
 * entries into a map by name, then walk the password entries and join each with its shadow state.
 * The shadow pass must come first, because the join looks names up in the finished map.
 * GetUserName is separate and asks the environment before the password database.
 */
#include "platform/kernel/UserAccounts.h"

#include <pwd.h>
#include <shadow.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <ctime>
#include <fstream>
#include <map>
#include <memory>
#include <mutex>
#include <sstream>

#include "platform/base/WinError.h"
#include "platform/kernel/Errors.h"

namespace platform {

namespace {

struct UidRange {
  unsigned long min = 1000;
  unsigned long max = 60000;
};

// Starts from the defaults, so a missing file or key leaves 1000 and 60000. Lines whose second
// word is not a number are skipped, and a repeated key takes its last value.
UidRange ReadUidRange(const std::string& loginDefsFile) {
  UidRange range;
  std::ifstream in(loginDefsFile);
  std::string line;
  while (std::getline(in, line)) {
    std::istringstream words(line);
    std::string key;
    unsigned long value = 0;
    if (!(words >> key) || key.empty() || key[0] == '#') continue;
    if (!(words >> value)) continue;
    if (key == "UID_MIN") range.min = value;
    if (key == "UID_MAX") range.max = value;
  }
  return range;
}

bool HasLoginShell(const char* shell) {
  const std::string s = shell ? shell : "";
  if (s.empty()) return true;  // the system's default shell
  const auto slash = s.rfind('/');
  // Only the last path component counts: /sbin/nologin and /usr/sbin/nologin both give "nologin".
  const std::string name = slash == std::string::npos ? s : s.substr(slash + 1);
  return name != "nologin" && name != "false";
}

struct ShadowState {
  bool locked = false;
  bool accountExpired = false;
  bool passwordCanExpire = false;
  bool passwordExpired = false;
};

// Shadow dates are days since 1970; -1 means the field is empty.
ShadowState FromShadow(const spwd& entry, long today) {
  ShadowState state;
  // Locking a password puts '!' in front of the stored hash, so the first character is enough.
  state.locked = entry.sp_pwdp && entry.sp_pwdp[0] == '!';
  // The expiry day itself already counts as expired; the -1 of an empty field is kept out by the
  // first test.
  state.accountExpired = entry.sp_expire >= 0 && entry.sp_expire <= today;
  // 99999 days is the conventional "never" of the shadow tools.
  state.passwordCanExpire = entry.sp_max >= 0 && entry.sp_max < 99999;
  // With a last change on day 19000 and a maximum of 90, day 19090 is still good and day 19091 is
  // expired. An empty last change (-1) does not count as expired.
  if (state.passwordCanExpire) {
    // A last change of 0 forces a new password at the next login.
    state.passwordExpired = entry.sp_lstchg == 0 || (entry.sp_lstchg > 0 && entry.sp_lstchg + entry.sp_max < today);
  }
  return state;
}

UserAccount MakeAccount(const passwd& entry, const std::map<std::string, ShadowState>& shadows) {
  UserAccount account;
  account.name = entry.pw_name;
  account.disabled = !HasLoginShell(entry.pw_shell);
  auto it = shadows.find(account.name);
  // An account without a shadow entry keeps the defaults, and only its shell can disable it.
  if (it != shadows.end()) {
    account.disabled = account.disabled || it->second.locked || it->second.accountExpired;
    account.passwordCanExpire = it->second.passwordCanExpire;
    account.passwordExpired = it->second.passwordExpired;
  }
  return account;
}

bool InRange(uid_t uid, const UidRange& range) { return uid >= range.min && uid <= range.max; }

struct FileCloser {
  void operator()(FILE* f) const {
    if (f) fclose(f);
  }
};
using File = std::unique_ptr<FILE, FileCloser>;

// Whole days since 1970 in UTC, the unit of the shadow dates.
long Today() { return static_cast<long>(std::time(nullptr) / 86400); }

}  // namespace

std::vector<UserAccount> EnumerateUserAccounts(const std::string& passwdFile, const std::string& shadowFile,
                                               const std::string& loginDefsFile, long today) {
  const UidRange range = ReadUidRange(loginDefsFile);
  std::map<std::string, ShadowState> shadows;
  if (File shadow{fopen(shadowFile.c_str(), "r")}) {
    while (spwd* entry = fgetspent(shadow.get())) shadows[entry->sp_namp] = FromShadow(*entry, today);
  }
  std::vector<UserAccount> accounts;
  if (File users{fopen(passwdFile.c_str(), "r")}) {
    // The entry points to storage that the next call overwrites, so MakeAccount copies what it
    // needs before the loop goes on.
    while (passwd* entry = fgetpwent(users.get())) {
      if (InRange(entry->pw_uid, range)) accounts.push_back(MakeAccount(*entry, shadows));
    }
  }
  return accounts;
}

std::vector<UserAccount> EnumerateUserAccounts() {
  // The name service's enumeration keeps one cursor per process.
  static std::mutex lock;
  std::lock_guard guard(lock);
  const UidRange range = ReadUidRange("/etc/login.defs");
  const long today = Today();
  std::map<std::string, ShadowState> shadows;
  setspent();
  while (spwd* entry = getspent()) shadows[entry->sp_namp] = FromShadow(*entry, today);
  endspent();
  std::vector<UserAccount> accounts;
  setpwent();
  while (passwd* entry = getpwent()) {
    if (InRange(entry->pw_uid, range)) accounts.push_back(MakeAccount(*entry, shadows));
  }
  endpwent();
  return accounts;
}

std::string UserNameOfId(unsigned long uid) {
  // The strings of the entry lie in this buffer, so it must outlive the copy into the returned
  // string.
  std::vector<char> buffer(16384);
  passwd entry{};
  passwd* found = nullptr;
  if (getpwuid_r(static_cast<uid_t>(uid), &entry, buffer.data(), buffer.size(), &found) != 0 || !found) return {};
  return found->pw_name ? found->pw_name : "";
}

std::string UserNameOfId(unsigned long uid, const std::string& passwdFile) {
  File users{fopen(passwdFile.c_str(), "r")};
  if (!users) return {};
  std::vector<char> buffer(16384);
  passwd entry{};
  passwd* found = nullptr;
  // Ends at the end of the file or at the first read error; where several entries share an id, the
  // first one wins.
  while (fgetpwent_r(users.get(), &entry, buffer.data(), buffer.size(), &found) == 0 && found)
    if (found->pw_uid == uid) return found->pw_name ? found->pw_name : "";
  return {};
}

unsigned long CurrentUserId() { return static_cast<unsigned long>(getuid()); }

}  // namespace platform

BOOL GetUserName(LPSTR buffer, LPDWORD size) {
  if (!size) {
    SetLastError(ERROR_INVALID_PARAMETER);
    return FALSE;
  }
  std::string name;
  // A variable that is set but empty is passed over like a missing one.
  for (const char* variable : {"USER", "LOGNAME"})
    if (const char* value = std::getenv(variable); value && *value) {
      name = value;
      break;
    }
  if (name.empty()) name = platform::UserNameOfId(platform::CurrentUserId());
  if (name.empty()) {
    SetLastError(ERROR_NONE_MAPPED);
    return FALSE;
  }
  const DWORD needed = static_cast<DWORD>(name.size() + 1);
  // A null buffer is a query for the size: for "anna" it gets 5, the terminator included.
  if (!buffer || *size < needed) {
    *size = needed;
    SetLastError(ERROR_INSUFFICIENT_BUFFER);
    return FALSE;
  }
  std::memcpy(buffer, name.c_str(), needed);
  *size = needed;
  return TRUE;
}

/*
 * Mirrors one brand's accounts between memory, numbered settings keys and the secret store. Load
 * fills the list and moves older password forms out of the settings; each later change edits the
 * list in memory and then calls Save, which rewrites all the keys. storedCount_ remembers how many
 * indices the settings hold, so that Save can remove the surplus. Passwords enter the secret store
 * through StoreWithConsent: with no consent callback during loading and after a sign-in, and with
 * a real question only in KeepPassword.
 */
#include "online/accounts/WLBAccountStore.h"

#include <algorithm>
#include <cctype>

#include "foundation/ini/CRVIniFile.h"
#include "online/accounts/WLBLoginValue.h"
#include "platform/base/NoCase.h"
#include "platform/secrets/SecretStore.h"

namespace wlb {

namespace {

// "WLBSPwd_" is probed with a value it never holds: its absence ends the list.
constexpr int kMissing = 2008;
// Two length bytes plus at most 255 bytes each of login and password, 512 in all.
constexpr size_t kMaxLoginValue = 2 + 255 + 255;

bool ReadBinary(CRVIniFile& settings, const char* section, const std::string& key, std::vector<uint8_t>& value) {
  DWORD size = 0;
  // The first call passes no buffer and only asks for the size, so an empty or oversized value is
  // refused before anything is allocated.
  if (!settings.GetBinary(section, key.c_str(), nullptr, &size, nullptr, 0) || size == 0 || size > kMaxLoginValue)
    return false;
  value.assign(size, 0);
  if (!settings.GetBinary(section, key.c_str(), value.data(), &size, nullptr, 0)) return false;
  value.resize(size);
  return true;
}

}  // namespace

WLBAccountStore::WLBAccountStore(CRVIniFile& settings, platform::SecretStore& secrets)
    : settings_(settings), secrets_(secrets) {}

// Lookup, storing and removal all build the name here. A change to its form would leave passwords
// already stored under names that nothing looks up.
std::string WLBAccountStore::SecretName(const std::string& brand, const std::string& login) {
  return "online-album/" + brand + "/" + platform::SecretStore::NamePart(login);
}

std::string WLBAccountStore::SecretFile() const { return secrets_.FilePath(); }

std::string WLBAccountStore::DefaultSyncUrl() const {
  const std::string own = settings_.GetString("Web", ("SyncURL_" + brand_).c_str(), "").GetString();
  return own.empty() ? std::string(settings_.GetString("Web", "SyncURL", "").GetString()) : own;
}

// For brand "X", prefix "WLBLog_" and index 0 this gives "WLBLog_X_0".
std::string WLBAccountStore::Key(const char* prefix, int index) const {
  return std::string(prefix) + brand_ + "_" + std::to_string(index);
}

void WLBAccountStore::Load(const std::string& brand) {
  // Set before anything is read, because Key, DefaultSyncUrl and the secret names are all built
  // from it.
  brand_ = brand;
  accounts_.clear();
  storedCount_ = 0;
  bool migrated = false;
  for (int i = 0; i < kMaxAccounts; ++i) {
    if (settings_.GetInt(kSection, Key("WLBSPwd_", i).c_str(), kMissing) == kMissing) break;
    storedCount_ = i + 1;
    std::vector<uint8_t> raw;
    LoginValue value;
    if (!ReadBinary(settings_, kSection, Key("WLBLog_", i), raw) || !ReadLoginValue(raw, brand_, value)) {
      // What follows an unreadable value stays as it is, and is not read.
      while (storedCount_ < kMaxAccounts &&
             settings_.GetInt(kSection, Key("WLBSPwd_", storedCount_).c_str(), kMissing) != kMissing)
        ++storedCount_;
      break;
    }
    TWLBAccount account;
    account.brand = brand_;
    account.login = value.login;
    account.savePassword = settings_.GetInt(kSection, Key("WLBSPwd_", i).c_str(), 0) != 0;
    // GetDefault searches the accounts read so far, so only the first flag counts: with flags at 1
    // and 3, account 3 loads as an ordinary one.
    account.isDefault = settings_.GetInt(kSection, Key("WLBDef_", i).c_str(), 0) != 0 && GetDefault() < 0;
    account.syncUrl = settings_.GetString(kSection, Key("WLBSyncURL_", i).c_str(), "").GetString();
    if (account.syncUrl.empty()) account.syncUrl = DefaultSyncUrl();
    account.myUrl = settings_.GetString(kSection, Key("WLBMyURL_", i).c_str(), "").GetString();
    if (account.savePassword)
      account.passwordKept = secrets_.Lookup(SecretName(brand_, account.login), account.password);
    if (value.scrambled) {
      // An older version's password leaves the settings; it is kept
      // elsewhere only as a signed-in one would be.
      migrated = true;
      // A password found in the secret store wins over the one in the settings. If the store does
      // not take it without consent, it stays in memory, and KeepPassword can ask after the next
      // sign-in.
      if (account.savePassword && !account.passwordKept && !value.password.empty()) {
        account.password = value.password;
        account.passwordKept = secrets_.StoreWithConsent(SecretName(brand_, account.login), value.password, nullptr);
      }
    }
    accounts_.push_back(std::move(account));
  }
  // Both conditions matter: a numbered list whose first value is unreadable also leaves accounts_
  // empty, and the Save in the migration would then remove its keys.
  if (accounts_.empty() && storedCount_ == 0) MigrateSingleLogin();
  // Rewrites every login value in the plain form, which is what takes the older passwords out of
  // the settings.
  if (migrated) Save();
}

void WLBAccountStore::MigrateSingleLogin() {
  const std::string key = "WLBLog_" + brand_;
  // A block read falls back to the pieces "<key>_0", "<key>_1", ... which
  // here are the indexed accounts' keys: only the key itself counts.
  if (settings_.GetString(kSection, key.c_str(), "").IsEmpty()) return;
  std::vector<uint8_t> raw;
  if (!ReadBinary(settings_, kSection, key, raw)) return;
  LoginValue value;
  if (ReadLoginValue(raw, brand_, value)) {
    TWLBAccount account;
    account.brand = brand_;
    account.login = value.login;
    account.password = value.password;
    account.isDefault = true;
    // The single value has no save flag beside it, so the presence of a password stands for the
    // choice.
    account.savePassword = !value.password.empty();
    if (account.savePassword)
      account.passwordKept = secrets_.StoreWithConsent(SecretName(brand_, account.login), value.password, nullptr);
    accounts_.push_back(std::move(account));
  }
  // A null value removes the key. Save comes after it so that its Flush covers the removal too.
  settings_.WriteString(kSection, key.c_str(), nullptr);
  Save();
}

void WLBAccountStore::RemoveKeys(int index) {
  // Has to name every prefix that Save writes. A "WLBSPwd_" key left behind would make Load take
  // the index for an existing account.
  for (const char* prefix : {"WLBLog_", "WLBSPwd_", "WLBDef_", "WLBSyncURL_", "WLBMyURL_"})
    settings_.WriteString(kSection, Key(prefix, index).c_str(), nullptr);
}

bool WLBAccountStore::Save() {
  bool ok = true;
  for (int i = 0; i < Count(); ++i) {
    const TWLBAccount& account = accounts_[static_cast<size_t>(i)];
    const std::vector<uint8_t> value = PlainLoginValue(account.login);
    // The write stands left of `&& ok` so that it still runs after an earlier one failed; the
    // other way round, the first failure would skip the rest.
    ok = settings_.WriteBinary(kSection, Key("WLBLog_", i).c_str(), value.data(), static_cast<DWORD>(value.size())) && ok;
    ok = settings_.WriteInt(kSection, Key("WLBDef_", i).c_str(), account.isDefault ? 1 : 0) && ok;
    ok = settings_.WriteInt(kSection, Key("WLBSPwd_", i).c_str(), account.savePassword ? 1 : 0) && ok;
    ok = settings_.WriteString(kSection, Key("WLBSyncURL_", i).c_str(), account.syncUrl.c_str()) && ok;
    ok = settings_.WriteString(kSection, Key("WLBMyURL_", i).c_str(), account.myUrl.c_str()) && ok;
    // UpdateAfterSignIn and KeepPassword only clear savePassword and rely on this line to erase
    // the stored secret.
    if (!account.savePassword || account.password.empty()) secrets_.Remove(SecretName(brand_, account.login));
  }
  // With five accounts stored and one deleted, indices 0 to 3 are rewritten and index 4 is
  // removed; otherwise the last account would be read twice at the next Load.
  for (int i = Count(); i < storedCount_; ++i) RemoveKeys(i);
  storedCount_ = Count();
  return settings_.Flush() && ok;
}

int WLBAccountStore::Find(const std::string& login) const {
  for (size_t i = 0; i < accounts_.size(); ++i)
    if (utf8::EqualNoCase(accounts_[i].login, login)) return static_cast<int>(i);
  return -1;
}

int WLBAccountStore::GetDefault() const {
  for (size_t i = 0; i < accounts_.size(); ++i)
    if (accounts_[i].isDefault) return static_cast<int>(i);
  return -1;
}

int WLBAccountStore::Add(TWLBAccount account) {
  // The length limit comes from the login value's single length byte; for a longer login
  // PlainLoginValue returns nothing to store.
  if (account.login.empty() || account.login.size() > 255 || Find(account.login) >= 0) return -1;
  account.brand = brand_;
  // Untried: its password is kept only once a sign-in succeeds with it.
  account.passwordKept = false;
  // The first account is made the default, and a new default takes the flag from the others before
  // it is appended, so at most one carries it.
  if (accounts_.empty()) account.isDefault = true;
  if (account.isDefault)
    for (TWLBAccount& other : accounts_) other.isDefault = false;
  accounts_.push_back(std::move(account));
  Save();
  return Count() - 1;
}

bool WLBAccountStore::Delete(int index) {
  if (index < 0 || index >= Count()) return false;
  // The secret goes first, as its name is built from the entry that is erased next. Deleting the
  // default account promotes no other: GetDefault then returns -1.
  secrets_.Remove(SecretName(brand_, accounts_[static_cast<size_t>(index)].login));
  accounts_.erase(accounts_.begin() + index);
  return Save();
}

bool WLBAccountStore::SetDefault(int index) {
  if (index < 0 || index >= Count()) return false;
  for (size_t i = 0; i < accounts_.size(); ++i) accounts_[i].isDefault = static_cast<int>(i) == index;
  return Save();
}

bool WLBAccountStore::UpdateAfterSignIn(int index, const std::string& password, bool save,
                                        const std::string& myUrl) {
  if (index < 0 || index >= Count()) return false;
  TWLBAccount& account = accounts_[static_cast<size_t>(index)];
  // Compared before the assignment below: a changed password no longer matches what the secret
  // store holds and has to be stored again.
  if (account.password != password) account.passwordKept = false;
  account.password = password;
  account.savePassword = save;
  if (!myUrl.empty()) account.myUrl = myUrl;
  // The null consent means that nobody is asked here, as TrySignIn may run this on a worker
  // thread. If the password is not kept, passwordKept stays false and KeepPassword takes over.
  if (save && !account.passwordKept && !password.empty())
    account.passwordKept = secrets_.StoreWithConsent(SecretName(brand_, account.login), password, nullptr);
  if (!save) account.passwordKept = false;
  return Save();
}

// Returns without asking when the password is not to be saved or is already kept. After a refusal
// the password remains in memory for this session, while Save records the changed choice.
bool WLBAccountStore::KeepPassword(int index, const std::function<bool()>& consent) {
  if (index < 0 || index >= Count()) return false;
  TWLBAccount& account = accounts_[static_cast<size_t>(index)];
  if (!account.savePassword || account.password.empty()) return false;
  if (account.passwordKept) return true;
  account.passwordKept = secrets_.StoreWithConsent(SecretName(brand_, account.login), account.password, consent);
  if (!account.passwordKept) {
    account.savePassword = false;
    Save();
  }
  return account.passwordKept;
}

}  // namespace wlb

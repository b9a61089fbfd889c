#pragma once
// The user's accounts at the online album service, per brand, in the
// installation settings' section "MyWeb" and the user's secret store:
// the settings keep the list (login, default, save choice and addresses
// under consecutive indices from 0), the secret store the passwords, keyed
// by brand and login. Saving renumbers the list, so that a deletion leaves
// no gap. A password is kept only after a sign-in the service took: in the
// secret service at once, in the store's unencrypted file only once the
// user agreed (KeepPassword); older settings' passwords are moved out of
// the settings under the same rule.

#include <functional>
#include <string>
#include <vector>

class CRVIniFile;
namespace platform {
class SecretStore;
}

namespace wlb {

struct TWLBAccount {
  std::string login;
  std::string password;  // empty until known; stored only with savePassword
  std::string brand;
  std::string syncUrl;
  std::string myUrl;
  bool isDefault = false;
  bool savePassword = false;
  // The secret store holds `password`: read from it, or kept after a
  // sign-in the service took.
  bool passwordKept = false;
};

class WLBAccountStore {
 public:
  static constexpr const char* kSection = "MyWeb";
  // More accounts than this are not read.
  static constexpr int kMaxAccounts = 200;

  WLBAccountStore(CRVIniFile& settings, platform::SecretStore& secrets);

  // Reads the accounts of `brand`, migrating what older versions stored.
  void Load(const std::string& brand);
  // Writes the list under indices 0..n-1, removes the keys of indices
  // beyond and flushes; false when the settings could not be written.
  bool Save();

  const std::string& Brand() const { return brand_; }
  const std::vector<TWLBAccount>& Accounts() const { return accounts_; }
  int Count() const { return static_cast<int>(accounts_.size()); }
  // Index of the account with that login (letter case ignored), or -1.
  int Find(const std::string& login) const;
  // Index of the first default account, or -1.
  int GetDefault() const;

  // Appends an account of this brand; -1 when the login exists already.
  int Add(TWLBAccount account);
  bool Delete(int index);
  bool SetDefault(int index);
  // After a successful sign-in: the password, the save choice and the
  // personal page the service named. A password to be saved goes to the
  // secret service when one runs; else it waits for KeepPassword.
  bool UpdateAfterSignIn(int index, const std::string& password, bool save, const std::string& myUrl);
  // Keeps the account's password where it is to be saved and is not kept
  // yet, in the store's file when `consent` agrees; without consent the
  // account is no longer one whose password is saved. True when kept.
  bool KeepPassword(int index, const std::function<bool()>& consent);

  // The installation's synchronisation address for this brand's accounts:
  // "Web"/"SyncURL_<brand>", else "Web"/"SyncURL"; empty when neither is set.
  std::string DefaultSyncUrl() const;

  // The file the secret store keeps secrets in where no service runs.
  std::string SecretFile() const;

  // The secret store's name for a login of `brand`.
  static std::string SecretName(const std::string& brand, const std::string& login);

 private:
  std::string Key(const char* prefix, int index) const;
  void RemoveKeys(int index);
  void MigrateSingleLogin();

  CRVIniFile& settings_;
  platform::SecretStore& secrets_;
  std::string brand_;
  std::vector<TWLBAccount> accounts_;
  // Indices present in the settings when they were last read or written.
  int storedCount_ = 0;
};

}  // namespace wlb

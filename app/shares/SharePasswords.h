#pragma once
// The passwords of the user's network shares between runs: in the user's
// secret store, under a name made of the share and the user name, and only
// once a connection with them succeeded. The desktop's secret service takes
// one at once; where none runs, the store's unencrypted file takes it only
// when the user agrees.

#include <string>

#include "platform/secrets/SecretStore.h"

class CUNCServerConnection;

class SharePasswords {
 public:
  explicit SharePasswords(platform::SecretStore& secrets) : m_secrets(secrets) {}

  // Empty for a share without a user name.
  static std::string SecretName(const CUNCServerConnection& share);

  // Gives a share with a user name and no password the one the store holds.
  void Read(CUNCServerConnection& share);
  // Hands an older version's password to the secret service, which alone
  // takes it without a question; true when it did.
  bool MoveToService(CUNCServerConnection& share);
  // Keeps the password of a share that connected with it, the file only
  // with `consent`; a password not kept is the run's only, an older
  // version's copy given up too. True when kept.
  bool Keep(CUNCServerConnection& share, const platform::SecretStore::FileConsent& consent);
  // Removes the password the store holds for `share`.
  void Forget(const CUNCServerConnection& share);

  const std::string& FilePath() const { return m_secrets.FilePath(); }

 private:
  platform::SecretStore& m_secrets;
};

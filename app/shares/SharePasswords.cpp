/*
 * Moves share passwords between a CUNCServerConnection and the secret store. Each operation first
 * builds the secret's name and does nothing when it is empty, and the share's PasswordPlace
 * records where its password ended up.
 */
#include "app/shares/SharePasswords.h"

#include "app/shares/CUNCServerConnection.h"

using Place = CUNCServerConnection::PasswordPlace;

std::string SharePasswords::SecretName(const CUNCServerConnection& share) {
  if (!share.HasUserName()) return {};
  // The path in one letter case: the share's own look-ups ignore it.
  CString path = share.GetSharePath().GetFullPathString();
  // Without this, "\\NAS\Data" and "\\nas\data" would get two secrets. The user name keeps its
  // case.
  path.MakeLower();
  return "network-share/" + platform::SecretStore::NamePart(share.GetUserName().GetString()) + "@" +
         platform::SecretStore::NamePart(path.GetString());
}

void SharePasswords::Read(CUNCServerConnection& share) {
  const std::string name = SecretName(share);
  std::string password;
  if (name.empty() || !share.GetPassword().IsEmpty() || !m_secrets.Lookup(name, password)) return;
  share.SetPassword(password.c_str());
  // Must follow SetPassword, which resets the place to RunOnly when the password changes.
  share.SetPasswordPlace(Place::SecretStore);
}

bool SharePasswords::MoveToService(CUNCServerConnection& share) {
  const std::string name = SecretName(share);
  if (name.empty() || share.GetPassword().IsEmpty() || share.GetPasswordPlace() != Place::OlderSettings) return false;
  // The null consent means there is no one to ask for the file.
  if (!m_secrets.StoreWithConsent(name, share.GetPassword().GetString(), nullptr)) return false;
  share.SetPasswordPlace(Place::SecretStore);
  return true;
}

bool SharePasswords::Keep(CUNCServerConnection& share, const platform::SecretStore::FileConsent& consent) {
  const std::string name = SecretName(share);
  if (name.empty() || share.GetPassword().IsEmpty() || !share.ConnectedWithItsLogin()) return false;
  // Already stored: SetPassword would have reset the place had the password changed since.
  if (share.GetPasswordPlace() == Place::SecretStore) return true;
  const bool kept = m_secrets.StoreWithConsent(name, share.GetPassword().GetString(), consent);
  share.SetPasswordPlace(kept ? Place::SecretStore : Place::RunOnly);
  return kept;
}

void SharePasswords::Forget(const CUNCServerConnection& share) {
  const std::string name = SecretName(share);
  if (!name.empty()) m_secrets.Remove(name);
}

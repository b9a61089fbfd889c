#pragma once
// The user's stored secrets (generated database passwords, account
// passwords): in the desktop's secret service through libsecret when one
// runs, else in a file that only the user may read or write (mode 0600, in
// a folder of mode 0700) in the user's configuration folder. The file holds
// them unencrypted: a password the user typed goes there only when the user
// agreed to that (StoreWithConsent). Secrets never go to a settings file.

#include <functional>
#include <string>

namespace platform {

class SecretStore {
 public:
  // The user's store: the secret service when it answers, the file
  // "lumira/secrets" of the user's configuration folder otherwise.
  static SecretStore& User();
  // A store in `filePath` (a Linux path) alone, without the secret service.
  explicit SecretStore(std::string filePath, bool useService = false);

  // Names are non-empty, without line breaks, tabs or "="; false for others
  // and when nothing could keep the secret.
  bool Store(const std::string& name, const std::string& secret);
  // Asked, outside any lock, when no secret service takes the secret: true
  // when the user agrees that it is kept unencrypted in FilePath().
  using FileConsent = std::function<bool()>;
  // As Store, but the file only with the user's consent; without it nothing
  // is kept, and no older copy stays in the file.
  bool StoreWithConsent(const std::string& name, const std::string& secret, const FileConsent& consent);
  // False when no secret of that name is stored.
  bool Lookup(const std::string& name, std::string& secret);
  // True when no secret of that name is stored afterwards.
  bool Remove(const std::string& name);

  const std::string& FilePath() const { return filePath_; }

  // `text` as a part of a name: "%", "=", tabs and line breaks (and the
  // other control bytes) as "%XX".
  static std::string NamePart(const std::string& text);

 private:
  std::string filePath_;
  bool useService_;
};

}  // namespace platform

#pragma once
// The user's stored secrets (generated database passwords): in the desktop's
// secret service through libsecret when one runs, else in a file that only
// the user may read or write (mode 0600, in a folder of mode 0700) in the
// user's configuration folder. Secrets never go to a settings file.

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
  // False when no secret of that name is stored.
  bool Lookup(const std::string& name, std::string& secret);
  // True when no secret of that name is stored afterwards.
  bool Remove(const std::string& name);

  const std::string& FilePath() const { return filePath_; }

 private:
  std::string filePath_;
  bool useService_;
};

}  // namespace platform

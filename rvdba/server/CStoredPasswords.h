#pragma once
// The passwords that server mode generates ("Password" of the database user,
// "Returnvalue" of the server's administrator): kept in the user's secret
// store, never in the machine-wide settings, which every user of the machine
// may read. Values that earlier versions left there (scrambled with the
// program's fixed key) are moved into the store when first read.

#include <string>

namespace rvdba {

class CStoredPasswords {
 public:
  // False when neither the store nor the old settings value holds one.
  static bool Read(const char* name, std::string& password);
  // False when the store could not keep it.
  static bool Write(const char* name, const std::string& password);
  // True when a stored password was removed.
  static bool Remove(const char* name);
};

}  // namespace rvdba

#pragma once
// The stored login value of an account: one byte n1, n1 bytes of login, one
// byte n2, n2 bytes of password. Earlier versions kept the password in it,
// every byte combined by exclusive or with a key made from the brand; this
// program keeps only the login there (n2 = 0, nothing scrambled) and the
// password in the secret store, and reads the older form once to move it.

#include <cstdint>
#include <string>
#include <vector>

namespace wlb {

// The start byte that the brand's characters are folded into.
inline constexpr uint8_t kLoginKeyStart = 0xA7;

uint8_t LoginKey(const std::string& brand);
// Login and password of at most 255 bytes each; empty when one is longer.
std::vector<uint8_t> ScrambledLoginValue(const std::string& login, const std::string& password,
                                         const std::string& brand);
std::vector<uint8_t> PlainLoginValue(const std::string& login);

struct LoginValue {
  std::string login;
  std::string password;  // only from the older, scrambled form
  bool scrambled = false;
};
// False when the lengths do not add up to the value's size or the login is
// empty.
bool ReadLoginValue(const std::vector<uint8_t>& value, const std::string& brand, LoginValue& out);

}  // namespace wlb

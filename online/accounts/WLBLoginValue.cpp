/*
 * Packs a login, with or without a password, into one length-prefixed byte string and takes it
 * apart again. Writer and reader must derive the same key from the brand.
 */
#include "online/accounts/WLBLoginValue.h"

namespace wlb {

// For brand "AB" the key goes from 0xA7 over 0xE6 to 0xA4.
uint8_t LoginKey(const std::string& brand) {
  uint8_t key = kLoginKeyStart;
  for (unsigned char c : brand) key ^= c;
  return key;
}

std::vector<uint8_t> ScrambledLoginValue(const std::string& login, const std::string& password,
                                         const std::string& brand) {
  if (login.size() > 255 || password.size() > 255) return {};
  const uint8_t key = LoginKey(brand);
  std::vector<uint8_t> value;
  value.push_back(static_cast<uint8_t>(login.size()));
  for (unsigned char c : login) value.push_back(static_cast<uint8_t>(c ^ key));
  value.push_back(static_cast<uint8_t>(password.size()));
  for (unsigned char c : password) value.push_back(static_cast<uint8_t>(c ^ key));
  return value;
}

std::vector<uint8_t> PlainLoginValue(const std::string& login) {
  if (login.size() > 255) return {};
  std::vector<uint8_t> value;
  value.push_back(static_cast<uint8_t>(login.size()));
  value.insert(value.end(), login.begin(), login.end());
  value.push_back(0);
  return value;
}

bool ReadLoginValue(const std::vector<uint8_t>& value, const std::string& brand, LoginValue& out) {
  out = LoginValue{};
  if (value.size() < 2) return false;
  const size_t n1 = value[0];
  // Checked before value[n1 + 1] is read, which would otherwise lie past the end.
  if (value.size() < n1 + 2) return false;
  const size_t n2 = value[n1 + 1];
  // The bytes 3, 'a', 'n', 'n', 0 pass: n1 is 3, n2 is 0, and 3 + 0 + 2 equals the size of 5.
  // Trailing bytes are refused.
  if (value.size() != n1 + n2 + 2 || n1 == 0) return false;
  // A non-empty password alone marks the scrambled form.
  out.scrambled = n2 > 0;
  const uint8_t key = out.scrambled ? LoginKey(brand) : 0;
  for (size_t i = 0; i < n1; ++i) out.login += static_cast<char>(value[1 + i] ^ key);
  for (size_t i = 0; i < n2; ++i) out.password += static_cast<char>(value[n1 + 2 + i] ^ key);
  return true;
}

}  // namespace wlb

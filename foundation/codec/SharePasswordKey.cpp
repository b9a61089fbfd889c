/*
 * Turns a share password into one line of Base64 text for the settings and back again. The key is
 * built once per process from the secret store's hex text and then stays masked; both directions
 * fetch it first and fail without it. Each holds the lock only around the scrambler call, which
 * unmasks the shared key for its duration. The zero fill added before scrambling is what the way
 * back uses to recognise a text made with this key.
 */
#include "foundation/codec/SharePasswordKey.h"

#include <algorithm>
#include <cstring>
#include <memory>
#include <mutex>
#include <random>
#include <string>
#include <vector>

#include "foundation/codec/CBase64Coder.h"
#include "foundation/codec/CCryptKey.h"
#include "foundation/codec/PasswordScrambler.h"
#include "platform/secrets/SecretStore.h"

namespace {

constexpr const char* kSecretName = "SharePasswordKey";
constexpr size_t kKeyLength = 48;
constexpr int kMaxBuffer = 2 * kMaxSharePasswordLength;

// Primes above 8 x the longest buffer (512 bytes, 4096 bits).
constexpr CCryptKey::StepTable kSteps = {4099, 4111, 4127, 4129, 4133, 4139, 4153, 4157, 4159, 4177, 4201,
                                         4211, 4217, 4219, 4229, 4231, 4241, 4243, 4253, 4259, 4261, 4271};

// Calls with one key must not overlap: the key is unmasked during each.
std::mutex g_sharePasswordKeyLock;

std::string SharePasswordKeyToHex(const std::vector<BYTE>& bytes) {
  static const char kDigits[] = "0123456789abcdef";
  std::string text;
  for (BYTE b : bytes) {
    text += kDigits[b >> 4];
    text += kDigits[b & 15];
  }
  return text;
}

// Accepts exactly the form SharePasswordKeyToHex writes: 96 digits for 48 bytes, letters in lower
// case. For example "a7" gives 10 * 16 + 7 = 167.
bool FromHex(const std::string& text, std::vector<BYTE>& bytes) {
  const auto digit = [](char c) {
    return c >= '0' && c <= '9' ? c - '0' : c >= 'a' && c <= 'f' ? c - 'a' + 10 : -1;
  };
  if (text.size() != 2 * kKeyLength) return false;
  bytes.clear();
  for (size_t i = 0; i < text.size(); i += 2) {
    const int high = digit(text[i]);
    const int low = digit(text[i + 1]);
    if (high < 0 || low < 0) return false;
    bytes.push_back(static_cast<BYTE>(high * 16 + low));
  }
  return true;
}

// The stored key string, or a new one kept in the store; empty when none
// can be kept.
std::vector<BYTE> KeyString() {
  platform::SecretStore& store = platform::SecretStore::User();
  std::string text;
  std::vector<BYTE> key;
  // A missing entry and one that FromHex refuses both lead on to a new key.
  if (store.Lookup(kSecretName, text) && FromHex(text, key)) return key;
  std::random_device random;
  key.resize(kKeyLength);
  for (BYTE& b : key) b = static_cast<BYTE>(random());
  // A key that could not be stored is not used: after the next start nothing could read back what
  // it had scrambled.
  if (!store.Store(kSecretName, SharePasswordKeyToHex(key))) return {};
  return key;
}

std::unique_ptr<CCryptKey> MakeKey() {
  std::vector<BYTE> key = KeyString();
  if (key.empty()) return nullptr;
  std::random_device random;
  // The strings the scrambler does not use only make the key harder to find
  // in memory; all stay masked while the key is not in use.
  BYTE mask = 0;
  while (mask == 0) mask = static_cast<BYTE>(random());
  // One block for the four unused strings, at offsets 0, 10, 19 and 23 with lengths 10, 9, 4 and
  // 4.
  std::vector<BYTE> others(10 + 9 + 4 + 4);
  for (BYTE& b : others) b = static_cast<BYTE>(random());
  auto result = std::make_unique<CCryptKey>(1, others.data(), others.data() + 10, key.data(), 4, mask, 10, 9,
                                            static_cast<int>(key.size()), CCryptKey::kScheme, others.data() + 19, 4,
                                            others.data() + 23, 4);
  // Wipes the clear copy; the key object holds its own.
  std::fill(key.begin(), key.end(), BYTE{0});
  // Given clear, kept masked.
  ToggleKeyMask(result.get());
  // The steps are primes above the 4096 bits of the longest buffer, so each is coprime with every
  // permitted bit count.
  result->SetSteps(&kSteps, kMaxBuffer);
  return result;
}

}  // namespace

CCryptKey* GetSharePasswordKey() {
  static std::once_flag made;
  static std::unique_ptr<CCryptKey> key;
  // Runs once even when MakeKey gives null, so a store that fails at first use leaves the process
  // without a key until it ends.
  std::call_once(made, [] { key = MakeKey(); });
  return key.get();
}

bool ScrambleSharePassword(LPCSTR password, CString& stored) {
  const size_t length = password ? std::strlen(password) : 0;
  CCryptKey* key = GetSharePasswordKey();
  if (!key || length == 0 || length > static_cast<size_t>(kMaxSharePasswordLength)) return false;
  // Twice the length is always even, as the scrambler requires, and the zero second half becomes
  // the check in UnscrambleSharePassword.
  std::vector<BYTE> buffer(2 * length, 0);
  std::memcpy(buffer.data(), password, length);
  {
    std::lock_guard<std::mutex> lock(g_sharePasswordKeyLock);
    if (!ScrambleBuffer(buffer.data(), static_cast<int>(buffer.size()), key)) return false;
  }
  CBase64Coder coder;
  coder.m_bLineBreaks = false;
  // An 8-character password makes 16 bytes, for which EncodedSize gives 4 * 5 + 5 = 25: 24
  // characters and the zero.
  std::vector<char> text(static_cast<size_t>(coder.EncodedSize(static_cast<int>(buffer.size()))));
  coder.Encode(buffer.data(), text.data(), static_cast<int>(buffer.size()));
  stored = text.data();
  return true;
}

bool UnscrambleSharePassword(LPCSTR stored, CString& password) {
  CCryptKey* key = GetSharePasswordKey();
  if (!key || !stored) return false;
  CBase64Coder coder;
  const int size = coder.DecodedSize(stored);
  // Also catches the -1 that DecodedSize returns for a bad character, before the size is used for
  // an allocation.
  if (size <= 0 || size > kMaxBuffer || size % 2) return false;
  std::vector<BYTE> buffer(static_cast<size_t>(size));
  if (coder.Decode(stored, buffer.data(), size) != size) return false;
  {
    std::lock_guard<std::mutex> lock(g_sharePasswordKeyLock);
    if (!UnscrambleBuffer(buffer.data(), size, key)) return false;
  }
  // The password fills the first half; the rest is the zero fill.
  const size_t half = buffer.size() / 2;
  const auto end = buffer.begin() + static_cast<std::ptrdiff_t>(half);
  // A password without a zero in the first half fills it entirely, and the length is then half the
  // buffer.
  const size_t length = static_cast<size_t>(std::find(buffer.begin(), end, BYTE{0}) - buffer.begin());
  bool filled = true;
  // Everything behind the password must be zero: "abc" comes back as 6 bytes of which the last 3
  // are zero. Another key or a damaged text will hardly ever produce that.
  for (size_t i = length; i < buffer.size(); ++i) filled = filled && buffer[i] == 0;
  if (!filled || length == 0) return false;
  password = std::string(reinterpret_cast<const char*>(buffer.data()), length).c_str();
  std::fill(buffer.begin(), buffer.end(), BYTE{0});
  return true;
}

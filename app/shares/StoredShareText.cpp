#include "app/shares/StoredShareText.h"

#include <algorithm>
#include <memory>
#include <mutex>
#include <random>
#include <vector>

#include "foundation/codec/CBase64Coder.h"
#include "foundation/codec/CCryptKey.h"
#include "foundation/codec/PasswordScrambler.h"
#include "platform/secrets/SecretStore.h"

namespace {

constexpr char kKeyName[] = "UNCPath share key";
constexpr size_t kKeyLength = 64;
// Share paths, user names and passwords are short; longer values are no
// value of ours.
constexpr size_t kMaxValueLength = 8192;
constexpr BYTE kMask = 0x5A;

std::mutex g_codingLock;

// The user's key text (hex digits), made and stored on first use.
bool KeyText(std::string& text) {
  platform::SecretStore& store = platform::SecretStore::User();
  if (store.Lookup(kKeyName, text) && text.size() == kKeyLength) return true;
  std::random_device random;
  static const char digits[] = "0123456789abcdef";
  text.clear();
  for (size_t i = 0; i < kKeyLength; ++i) text += digits[random() & 15];
  return store.Store(kKeyName, text);
}

// The scrambler's key holds its string masked while it is not in use.
bool MakeKey(std::unique_ptr<CCryptKey>& key) {
  std::string text;
  if (!KeyText(text)) return false;
  std::vector<BYTE> masked(text.begin(), text.end());
  for (BYTE& b : masked) b ^= kMask;
  const BYTE none[1] = {0};
  key = std::make_unique<CCryptKey>(18, none, none, masked.data(), 1, kMask, 0, 0, static_cast<int>(masked.size()),
                                    CCryptKey::kScheme);
  std::fill(text.begin(), text.end(), '\0');
  return true;
}

}  // namespace

std::string EncodeStoredText(const std::string& text) {
  if (text.empty() || text.size() > kMaxValueLength) return {};
  std::lock_guard lock(g_codingLock);
  std::unique_ptr<CCryptKey> key;
  if (!MakeKey(key)) return {};
  std::vector<BYTE> buffer(text.size() * 2, 0);
  std::copy(text.begin(), text.end(), buffer.begin());
  if (!ScrambleBuffer(buffer.data(), static_cast<int>(buffer.size()), key.get())) return {};
  CBase64Coder coder;
  // A settings value stays on one line.
  coder.m_bLineBreaks = false;
  std::string encoded(static_cast<size_t>(coder.EncodedSize(static_cast<int>(buffer.size()))), '\0');
  const int written = coder.Encode(buffer.data(), encoded.data(), static_cast<int>(buffer.size()));
  encoded.resize(written > 0 ? static_cast<size_t>(written - 1) : 0);
  return encoded;
}

std::string DecodeStoredText(const std::string& value) {
  if (value.empty() || value.size() > kMaxValueLength * 3) return {};
  std::lock_guard lock(g_codingLock);
  const CBase64Coder coder;
  size_t size = std::max<size_t>(value.size(), static_cast<size_t>(std::max(0, coder.DecodedSize(value.c_str()))));
  size += size % 2;
  std::vector<BYTE> buffer(size + 2, 0);
  const int decoded = coder.Decode(value.c_str(), buffer.data(), static_cast<int>(size));
  if (decoded <= 0) return {};
  std::unique_ptr<CCryptKey> key;
  if (!MakeKey(key) || !UnscrambleBuffer(buffer.data(), decoded, key.get())) return {};
  // A value coded here ends in as many zero bytes as its text has; anything
  // else was coded with another key and would decode to noise.
  const size_t half = static_cast<size_t>(decoded) / 2;
  for (size_t i = half; i < static_cast<size_t>(decoded); ++i)
    if (buffer[i] != 0) return {};
  return std::string(reinterpret_cast<const char*>(buffer.data()));
}

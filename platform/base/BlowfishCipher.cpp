#include "platform/base/BlowfishCipher.h"

#include <nettle/blowfish.h>

#include <utility>

namespace platform {
namespace {

void SwapWords(uint8_t* block) {
  std::swap(block[0], block[3]);
  std::swap(block[1], block[2]);
  std::swap(block[4], block[7]);
  std::swap(block[5], block[6]);
}

}  // namespace

bool BlowfishEcbLittleEndian(const uint8_t* key, size_t keyLength, uint8_t* data, size_t count, bool encipher) {
  if (key == nullptr || keyLength < BLOWFISH_MIN_KEY_SIZE || keyLength > BLOWFISH_MAX_KEY_SIZE) return false;
  blowfish_ctx context;
  // nettle reports a weak key but sets it up all the same; a stored file's
  // key is whatever its writer chose, so it is used as it is.
  blowfish_set_key(&context, keyLength, key);
  const size_t whole = count - count % BLOWFISH_BLOCK_SIZE;
  for (size_t at = 0; at < whole; at += BLOWFISH_BLOCK_SIZE) {
    uint8_t* block = data + at;
    SwapWords(block);
    if (encipher) {
      blowfish_encrypt(&context, BLOWFISH_BLOCK_SIZE, block, block);
    } else {
      blowfish_decrypt(&context, BLOWFISH_BLOCK_SIZE, block, block);
    }
    SwapWords(block);
  }
  return true;
}

}  // namespace platform

#include "platform/files/CryptoLibrary.h"

#include <openssl/crypto.h>

namespace platform {

void KeepCryptoLibraryToExit() {
  // Only the first initialisation decides whether the exit handler is
  // registered; later ones, from any library, no longer register it.
  OPENSSL_init_crypto(OPENSSL_INIT_NO_ATEXIT, nullptr);
}

}  // namespace platform

/*
 * Hashes a file in one pass of 64 KiB blocks and reports the digest with the number of bytes
 * hashed. The result is filled in only after reading and hashing have succeeded, so a false return
 * leaves the caller's digest as it was.
 */
#include "platform/files/FileDigest.h"

#include <openssl/evp.h>

#include <cstdio>
#include <memory>
#include <vector>

#include "platform/files/CryptoLibrary.h"
#include "platform/files/PathConversion.h"

namespace platform {

bool ReadFileDigest(const char* path, FileDigest& digest) {
  std::string linuxPath;
  if (!path || !ResolveLinuxPath(path, linuxPath)) return false;
  const std::unique_ptr<FILE, int (*)(FILE*)> file(std::fopen(linuxPath.c_str(), "rb"), &std::fclose);
  if (!file) return false;
  KeepCryptoLibraryToExit();
  const std::unique_ptr<EVP_MD_CTX, void (*)(EVP_MD_CTX*)> context(EVP_MD_CTX_new(), &EVP_MD_CTX_free);
  if (!context || EVP_DigestInit_ex(context.get(), EVP_md5(), nullptr) != 1) return false;
  std::vector<unsigned char> buffer(1 << 16);
  uint64_t size = 0;
  for (;;) {
    const size_t got = std::fread(buffer.data(), 1, buffer.size(), file.get());
    if (got > 0 && EVP_DigestUpdate(context.get(), buffer.data(), got) != 1) return false;
    size += got;
    // A short read means end of file or an error; ferror below tells them apart. An empty file
    // ends here at once with size 0.
    if (got < buffer.size()) break;
  }
  if (std::ferror(file.get())) return false;
  unsigned char sum[EVP_MAX_MD_SIZE];
  unsigned int length = 0;
  if (EVP_DigestFinal_ex(context.get(), sum, &length) != 1) return false;
  static const char kHex[] = "0123456789abcdef";
  digest.md5.clear();
  for (unsigned int i = 0; i < length; ++i) {
    // High half first: byte 0xAF becomes "af".
    digest.md5 += kHex[sum[i] >> 4];
    digest.md5 += kHex[sum[i] & 15];
  }
  digest.size = size;
  return true;
}

}  // namespace platform

#pragma once
// The container stream ("VQRL"): a 4-byte version (5 written; 5 and 64
// read), a base-128 length of the rest, a base-128 length of the signature
// block (0 when unsigned), the block, then the "META" chunk of frames. All
// numbers big-endian. Versions 6 to 63 are refused; the others are the
// older audio-signature layout, converted into frames on reading.
//
// Reads and writes report failure by throwing the message as a
// std::string, as the containers above expect.

#include <cstdint>
#include <istream>
#include <ostream>
#include <vector>

#include "libs/lentix/CMetaVec.h"

class IRsaObject;

class CContainerStream : public CMetaVec {
 public:
  CContainerStream() = default;

  int WriteStream(std::ostream& out);
  std::size_t WriteBuffer(std::vector<unsigned char>& out);
  int ReadStream(std::istream& in, IRsaObject* verifier);
  int ReadBuffer(const unsigned char* bytes, std::size_t length, IRsaObject* verifier);

  void attachSigner(IRsaObject* signer) { m_rsa = signer; }
  int32_t versionRead() const { return m_versionRead; }
  bool wasSigned() const { return !m_signature.empty() || !m_key.empty(); }

 private:
  void resetSignature();
  std::vector<unsigned char> buildStream();
  void readCurrent(const unsigned char* bytes, std::size_t length);
  void readLegacy(const unsigned char* bytes, std::size_t length, bool fromStream);

  IRsaObject* m_rsa = nullptr;
  unsigned char m_flag = 0;
  std::vector<unsigned char> m_key;
  std::vector<unsigned char> m_signature;
  int32_t m_versionRead = -1;
};

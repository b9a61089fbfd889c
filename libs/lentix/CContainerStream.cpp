#include "libs/lentix/CContainerStream.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <cstring>
#include <string>

#include "libs/lentix/CFeatureObject.h"
#include "libs/lentix/CLegacyStream.h"
#include "libs/lentix/IRsaObject.h"
#include "libs/lentix/LengthCoding.h"
#include "libs/lentix/RefusalLog.h"
#include "libs/lentix/zorm/ByteOrder.h"
#include "platform/kernel/DebugStream.h"

namespace {

constexpr uint32_t kVersion = 5;
constexpr std::size_t kReadStep = 1 << 16;

[[noreturn]] void Fail(const char* message) { throw std::string(message); }

// Reads up to n bytes (all the stream has when n is SIZE_MAX), growing the
// buffer only as bytes arrive.
std::size_t ReadUpTo(std::istream& in, std::vector<unsigned char>& buffer, std::size_t n) {
  std::size_t got = 0;
  while (got < n && in) {
    const std::size_t step = std::min(kReadStep, n - got);
    const std::size_t before = buffer.size();
    buffer.resize(before + step);
    in.read(reinterpret_cast<char*>(buffer.data() + before), static_cast<std::streamsize>(step));
    const auto read = static_cast<std::size_t>(in.gcount());
    buffer.resize(before + read);
    got += read;
    if (read < step) {
      break;
    }
  }
  return got;
}

// The decimal number that follows the first `letter` in a version text,
// truncated; 0 when there is none.
long NumberAfter(const std::string& text, char letter) {
  const std::size_t at = text.find(letter);
  if (at == std::string::npos) {
    return 0;
  }
  double value = 0;
  std::size_t from = at + 1;
  while (from < text.size() && (text[from] == ' ' || text[from] == '+')) {
    ++from;
  }
  const auto result = std::from_chars(text.data() + from, text.data() + text.size(), value);
  if (result.ec != std::errc() || !std::isfinite(value) || std::fabs(value) > 2e9) {
    return 0;
  }
  return static_cast<long>(value);
}

int32_t Truncated(float value) {
  if (!std::isfinite(value) || std::fabs(value) > 2e9f) {
    return 0;
  }
  return static_cast<int32_t>(value);
}

template <typename T>
void AddSfmFrame(CMetaVec& frames, const CLegacyStream& legacy, const std::vector<unsigned char>& data, bool isFloat) {
  CFeatureObject<T> object("SFM", static_cast<int16_t>(NumberAfter(legacy.versionText(), 'F')));
  object.setIntParam("sr", legacy.featPara().sr);
  object.setIntParam("lf", Truncated(legacy.featPara().lowerFrequency));
  object.setIntParam("uf", Truncated(legacy.featPara().upperFrequency));
  if (isFloat) {
    const std::string info = legacy.info() ? *legacy.info() : std::string("NO_INFO");
    if (info.find("VAD") != std::string::npos) {
      object.setIntParam("vad", 1);
    }
  }
  object.matrix().readBuffer(data.data(), data.size());
  const std::size_t size = object.streamSize();
  unsigned char* out = frames.addNew(7, "FeatObj", static_cast<uint32_t>(size));
  object.writeToBuffer(out, size);
}

}  // namespace

void CContainerStream::resetSignature() {
  m_flag = 0;
  m_key.clear();
  m_signature.clear();
}

std::vector<unsigned char> CContainerStream::buildStream() {
  if (count() == 0) {
    Fail("no data to write!");
  }
  resetSignature();
  std::vector<unsigned char> meta(chunkSize());
  writeChunk(meta.data());
  bool sign = false;
  if (m_rsa != nullptr) {
    if (!m_rsa->canSign()) {
      CDebugStream() << "Warning: RSA object loaded but without key for signing.Fingerprints won't be signed!"
                << std::endl;
    } else {
      sign = true;
      const unsigned char* key = nullptr;
      const uint32_t keyLength = m_rsa->signingKey(&key);
      m_key.assign(key, key + keyLength);
      if (m_rsa->beginSign() != 0) {
        Fail("cannot initialise rsa signing! Make sure you have the full lib!");
      }
      m_rsa->updateSign(meta.data(), static_cast<uint32_t>(meta.size()));
      m_rsa->updateSign(m_key.data(), static_cast<uint32_t>(m_key.size()));
      const unsigned char* signature = nullptr;
      uint32_t signatureLength = 0;
      if (m_rsa->finishSign(&signature, &signatureLength) != 0) {
        Fail("encryption failed!");
      }
      m_signature.assign(signature, signature + signatureLength);
      m_flag = '1';
    }
  }
  const auto keySize = static_cast<uint32_t>(m_key.size());
  const auto signatureSize = static_cast<uint32_t>(m_signature.size());
  const uint32_t l2 = sign ? static_cast<uint32_t>(1 + lentix::LengthSize(keySize) + keySize +
                                                   lentix::LengthSize(signatureSize) + signatureSize)
                           : 0;
  const auto l1 = static_cast<uint32_t>(lentix::LengthSize(l2) + l2 + meta.size());
  std::vector<unsigned char> out(8 + lentix::LengthSize(l1) + l1);
  unsigned char* p = out.data();
  std::memcpy(p, "VQRL", 4);
  zorm::PutBE32(p + 4, kVersion);
  p += 8;
  p += lentix::WriteLength(p, l1);
  p += lentix::WriteLength(p, l2);
  if (sign) {
    *p++ = m_flag;
    p += lentix::WriteLength(p, keySize);
    p = std::copy(m_key.begin(), m_key.end(), p);
    p += lentix::WriteLength(p, signatureSize);
    p = std::copy(m_signature.begin(), m_signature.end(), p);
  }
  std::copy(meta.begin(), meta.end(), p);
  return out;
}

int CContainerStream::WriteStream(std::ostream& out) {
  const std::vector<unsigned char> bytes = buildStream();
  out.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
  return 0;
}

std::size_t CContainerStream::WriteBuffer(std::vector<unsigned char>& out) {
  out = buildStream();
  return out.size();
}

int CContainerStream::ReadBuffer(const unsigned char* bytes, std::size_t length, IRsaObject* verifier) {
  const RefusalLog::Read read;
  m_rsa = verifier;
  clear();
  resetSignature();
  m_versionRead = -1;
  if (length < 8 || std::memcmp(bytes, "VQRL", 4) != 0) {
    Fail("stream mismatch!");
  }
  const uint32_t version = zorm::GetBE32(bytes + 4);
  if (version >= 6 && version <= 63) {
    Fail("incompatible file version!");
  }
  if (version < 5 || version > 64) {
    readLegacy(bytes, length, false);
  } else {
    readCurrent(bytes, length);
  }
  return 0;
}

int CContainerStream::ReadStream(std::istream& in, IRsaObject* verifier) {
  const RefusalLog::Read read;
  std::vector<unsigned char> bytes;
  if (ReadUpTo(in, bytes, 8) < 8 || std::memcmp(bytes.data(), "VQRL", 4) != 0) {
    m_rsa = verifier;
    clear();
    resetSignature();
    m_versionRead = -1;
    Fail("stream mismatch!");
  }
  const uint32_t version = zorm::GetBE32(bytes.data() + 4);
  if (version == 5 || version == 64) {
    // Exactly one stream: its length field says how far it runs.
    const std::size_t fieldAt = bytes.size();
    while (bytes.size() - fieldAt < 5 && ReadUpTo(in, bytes, 1) == 1 && (bytes.back() & 0x80) != 0) {
    }
    const unsigned char* cursor = bytes.data() + fieldAt;
    uint32_t rest = 0;
    if (lentix::ReadLength(&cursor, bytes.data() + bytes.size(), rest)) {
      ReadUpTo(in, bytes, rest);
    }
  } else if (version < 6 || version > 63) {
    // The older layout has no overall length: it runs to the end.
    ReadUpTo(in, bytes, SIZE_MAX);
  }
  m_rsa = verifier;
  clear();
  resetSignature();
  m_versionRead = -1;
  if (version >= 6 && version <= 63) {
    Fail("incompatible file version!");
  }
  if (version < 5 || version > 64) {
    readLegacy(bytes.data(), bytes.size(), true);
  } else {
    readCurrent(bytes.data(), bytes.size());
  }
  return 0;
}

void CContainerStream::readCurrent(const unsigned char* bytes, std::size_t length) {
  m_versionRead = static_cast<int32_t>(zorm::GetBE32(bytes + 4));
  const unsigned char* const end = bytes + length;
  const unsigned char* p = bytes + 8;
  uint32_t l1 = 0;
  uint32_t l2 = 0;
  if (!lentix::ReadLength(&p, end, l1)) {
    Fail("stream mismatch!");
  }
  const unsigned char* const streamEnd = p + l1;
  if (static_cast<std::size_t>(end - p) < l1) {
    Fail("stream mismatch!");
  }
  if (!lentix::ReadLength(&p, streamEnd, l2)) {
    Fail("stream mismatch!");
  }
  if (static_cast<std::size_t>(streamEnd - p) < l2) {
    Fail("stream mismatch!");
  }
  if (l2 == 0) {
    const auto metaLength = static_cast<std::size_t>(streamEnd - p);
    if (parseChunk(p, metaLength) != metaLength) {
      Fail("stream mismatch!");
    }
    return;
  }
  // The signature block: flag, key and signature, which must fill it.
  const unsigned char* const blockEnd = p + l2;
  m_flag = *p++;
  uint32_t keyLength = 0;
  uint32_t signatureLength = 0;
  if (!lentix::ReadLength(&p, blockEnd, keyLength) || static_cast<std::size_t>(blockEnd - p) < keyLength) {
    Fail("stream mismatch!");
  }
  m_key.assign(p, p + keyLength);
  p += keyLength;
  if (!lentix::ReadLength(&p, blockEnd, signatureLength) ||
      static_cast<std::size_t>(blockEnd - p) != signatureLength) {
    Fail("stream mismatch!");
  }
  m_signature.assign(p, p + signatureLength);
  p += signatureLength;
  const auto metaLength = static_cast<std::size_t>(streamEnd - p);
  const unsigned char* verifierKey = nullptr;
  const uint32_t verifierKeyLength = m_rsa != nullptr ? m_rsa->verificationKey(&verifierKey) : 0;
  if (verifierKeyLength > 0) {
    if (verifierKeyLength != keyLength || std::memcmp(verifierKey, m_key.data(), keyLength) != 0) {
      Fail("veryfication key dosn't fit to encryption key!");
    }
    if (m_rsa->beginVerify() != 0) {
      Fail("cannot initialise rsa checking! Make sure you have the full lib!");
    }
    m_rsa->updateVerify(p, static_cast<uint32_t>(metaLength));
    m_rsa->updateVerify(verifierKey, verifierKeyLength);
    if (m_rsa->check(m_signature.data(), signatureLength) != 0) {
      Fail("signature failed security verification");
    }
  }
  // Without a verifier the frames are read unchecked rather than dropped.
  if (parseChunk(p, metaLength) != metaLength) {
    Fail("file parsing error!");
  }
}

void CContainerStream::readLegacy(const unsigned char* bytes, std::size_t length, bool fromStream) {
  CLegacyStream legacy;
  if (!legacy.parse(bytes, length, fromStream, m_rsa)) {
    Fail("cannot parse wholestream!");
  }
  for (std::size_t i = 0; i < legacy.frames().count(); ++i) {
    add(legacy.frames()[i]);
  }
  m_versionRead = legacy.version();
  if (legacy.dataChunks().empty()) {
    LogRefusal("ERROR container subscript out of range (size=0)");
  } else {
    const std::vector<unsigned char>& data = legacy.dataChunks().front();
    if (data.size() >= 8) {
      const unsigned char* type = data.data() + 4;
      if (std::memcmp(type, "uchr", 4) == 0 || std::memcmp(type, "char", 4) == 0) {
        AddSfmFrame<unsigned char>(*this, legacy, data, false);
      } else if (std::memcmp(type, "flt", 3) == 0 || std::memcmp(type, "fil", 3) == 0) {
        AddSfmFrame<float>(*this, legacy, data, true);
      }
    }
  }
  unsigned char tuid[8];
  zorm::PutBE64(tuid, legacy.tuid());
  std::memcpy(addNew(4, "Tuid", 8), tuid, 8);
  zorm::PutBE32(addNew(4, "Cuid", 4), static_cast<uint32_t>(NumberAfter(legacy.versionText(), 'C')));
  removeAllNamed("dsig", 4);
}

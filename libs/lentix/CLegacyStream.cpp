/*
 * Decodes a legacy feature stream in two passes: parseHeader reads the sub-chunks of the header
 * chunk into the members, then parseTopLevel collects metadata frames from the bytes after it.
 * parse runs both and, given a verifier able to verify, compares a signature found among the
 * frames with the decoded fields. Nothing here clears the members, so a second stream parsed into
 * the same object must agree with the first in version text and identifier.
 */
#include "libs/lentix/CLegacyStream.h"

#include <cstring>

#include "libs/lentix/FeatureObjException.h"
#include "libs/lentix/IRsaObject.h"
#include "libs/lentix/LengthCoding.h"
#include "libs/lentix/RefusalLog.h"
#include "libs/lentix/zorm/ByteOrder.h"

namespace {

// A cursor over the header chunk; every step is checked against its end.
class Cursor {
 public:
  Cursor(const unsigned char* bytes, std::size_t pos, std::size_t end) : m_bytes(bytes), m_pos(pos), m_end(end) {}
  std::size_t pos() const { return m_pos; }
  // Relies on m_pos never passing m_end; otherwise the unsigned difference would wrap to a huge
  // value.
  std::size_t left() const { return m_end - m_pos; }
  const unsigned char* here() const { return m_bytes + m_pos; }
  bool skip(std::size_t n) {
    // Comparing with what is left, instead of adding n to the position, cannot overflow. A refused
    // step leaves the cursor where it was.
    if (left() < n) {
      return false;
    }
    m_pos += n;
    return true;
  }
  bool length(int version, uint32_t& value) {
    if (version <= 2) {
      if (left() < 4) {
        return false;
      }
      value = zorm::GetBE32(here());
      m_pos += 4;
      return true;
    }
    // ReadLength advances a local pointer, so the cursor moves only once a length has been read in
    // full.
    const unsigned char* p = here();
    if (!lentix::ReadLength(&p, m_bytes + m_end, value)) {
      return false;
    }
    m_pos = static_cast<std::size_t>(p - m_bytes);
    return true;
  }
  // The body of a chunk with a length, and its pad byte in the older
  // versions (a missing pad at the very end is forgiven).
  bool body(int version, uint32_t length, const unsigned char** start) {
    *start = here();
    if (!skip(length)) {
      return false;
    }
    // In these versions a body of 5 bytes takes up 6, and a body of 4 takes up 4.
    if (version <= 2 && (length & 1) != 0 && left() > 0) {
      ++m_pos;
    }
    return true;
  }

 private:
  const unsigned char* m_bytes;
  std::size_t m_pos;
  std::size_t m_end;
};

// Reads four bytes, so callers first make sure that many are left.
bool Is(const unsigned char* id, const char* name) { return std::memcmp(id, name, 4) == 0; }

}  // namespace

// Needs at least 8 bytes, which parse has checked. On success, end is the offset just past the
// header chunk.
bool CLegacyStream::parseHeader(const unsigned char* bytes, std::size_t length, std::size_t& end) {
  const uint32_t x = zorm::GetBE32(bytes + 4);
  std::size_t pos = 8;
  uint64_t chunkLength = 0;
  // This word is either a version or a length. A 3 means version 3, with the chunk length
  // following in ReadLength's form; a 200 means version 2 with a chunk of 200 bytes.
  if (x <= 4) {
    m_version = static_cast<int>(x);
    const unsigned char* p = bytes + pos;
    uint32_t value = 0;
    if (!lentix::ReadLength(&p, bytes + length, value)) {
      return false;
    }
    pos = static_cast<std::size_t>(p - bytes);
    chunkLength = value;
  } else {
    m_version = 2;
    chunkLength = x;
  }
  if (chunkLength > length - pos) {
    return false;
  }
  end = pos + static_cast<std::size_t>(chunkLength);
  Cursor cursor(bytes, pos, end);
  // One to three bytes left over at the end are too few for an id and are ignored.
  while (cursor.left() >= 4) {
    const unsigned char* id = cursor.here();
    if (Is(id, "META") || (std::memcmp(id, "ID3", 3) == 0)) {
      return true;
    }
    cursor.skip(4);
    uint32_t size = 0;
    const unsigned char* body = nullptr;
    if (Is(id, "VERS") || Is(id, "INFO")) {
      if (!cursor.length(m_version, size) || !cursor.body(m_version, size, &body)) {
        return false;
      }
      std::string text(reinterpret_cast<const char*>(body), size);
      if (Is(id, "VERS")) {
        // A repeated version text must equal the first one, whereas a repeated INFO is ignored and
        // the first kept.
        if (m_hasVersion && text != m_versionText) {
          LogRefusal("Error: stream version mismatch");
          return false;
        }
        m_versionText = std::move(text);
        m_hasVersion = true;
      } else if (!m_hasInfo) {
        m_info = std::move(text);
        m_hasInfo = true;
      }
    } else if (Is(id, "TUID")) {
      const std::size_t bytesOfId = m_version >= 3 ? 8 : 4;
      if (cursor.left() < bytesOfId) {
        return false;
      }
      // The older 4-byte form is sign-extended, so FFFFFFFF becomes a 64-bit value with all bits
      // set. A changed cast would alter identifiers that are compared and signed.
      const uint64_t tuid = m_version >= 3
                                ? zorm::GetBE64(cursor.here())
                                : static_cast<uint64_t>(static_cast<int64_t>(static_cast<int32_t>(zorm::GetBE32(cursor.here()))));
      cursor.skip(bytesOfId);
      // A zero identifier is logged and skipped without ending the parse; m_tuid keeps its value.
      if (tuid == 0) {
        LogRefusal("ERROR invalid TUID: use values > 0");
      } else if (m_tuid != 0 && tuid != m_tuid) {
        LogRefusal("Error: tuid mismatch");
        return false;
      } else {
        m_tuid = tuid;
      }
    } else if (Is(id, "FPAR")) {
      if (cursor.left() < 12) {
        return false;
      }
      // Unlike the other format errors, this one throws, and parse does not catch it.
      if (m_hasFeatPara) {
        LogRefusal("FeatPara member already instantiated");
        throw FeatureObjException("second FeatPara chunk in legacy stream");
      }
      m_featPara.lowerFrequency = zorm::GetBEFloat(cursor.here());
      m_featPara.upperFrequency = zorm::GetBEFloat(cursor.here() + 4);
      m_featPara.sr = static_cast<int32_t>(zorm::GetBE32(cursor.here() + 8));
      m_hasFeatPara = true;
      cursor.skip(12);
    } else if (Is(id, "FEAT")) {
      if (!cursor.length(m_version, size) || size < 4 || !cursor.body(m_version, size, &body)) {
        return false;
      }
      // The first four body bytes are left out, so a size of 10 stores 6 bytes. This chunk ends
      // the header: sub-chunks after it are not read.
      m_data.emplace_back(body + 4, body + size);
      return true;
    } else {
      LogRefusal("ERROR no sub chunk found!");
      return false;
    }
  }
  return true;
}

void CLegacyStream::parseTopLevel(const unsigned char* bytes, std::size_t length, std::size_t pos, bool fromStream) {
  // For version 4 read from a stream, nothing after the header chunk is looked at.
  if (m_version == 4 && fromStream) {
    return;
  }
  while (length - pos >= 4) {
    const unsigned char* id = bytes + pos;
    if (Is(id, "META")) {
      const unsigned char* p = id + 4;
      uint32_t frames = 0;
      if (!lentix::ReadLength(&p, bytes + length, frames)) {
        LogRefusal("ERROR parsing Meta Tags");
        return;
      }
      // The id, the length field and the frames together: with a one-byte length field and 20
      // bytes of frames, 4 + 1 + 20 = 25.
      const std::size_t chunk = static_cast<std::size_t>(p - id) + frames;
      CMetaVec chunkFrames;
      const std::size_t used = chunkFrames.parseChunk(id, length - pos, true);
      for (std::size_t i = 0; i < chunkFrames.count(); ++i) {
        m_frames.add(chunkFrames[i]);
      }
      // A mismatch is logged, but the frames already added stay. The walk goes on behind the chunk
      // if it lies within the data.
      if (used != chunk) {
        LogRefusal("ERROR parsing Meta Tags");
        if (chunk > length - pos) {
          return;
        }
      }
      pos += chunk;
    } else if (std::memcmp(id, "ID3", 3) == 0) {
      if (length - pos < 10) {
        return;
      }
      const unsigned char* header = id;
      // The ID3 size has seven bits in each byte: 0, 0, 2, 1 means 2 * 128 + 1 = 257. With the
      // 10-byte header the tag takes 267 bytes, or 277 when the flag announces a footer.
      const std::size_t body = (std::size_t{header[6] & 0x7Fu} << 21) | (std::size_t{header[7] & 0x7Fu} << 14) |
                               (std::size_t{header[8] & 0x7Fu} << 7) | std::size_t{header[9] & 0x7Fu};
      const std::size_t tag = 10 + body + ((header[5] & 0x10) != 0 ? 10 : 0);
      if (tag > length - pos) {
        return;
      }
      pos += tag;
    } else {
      return;
    }
  }
}

// The "dsig" frame: a byte that is skipped, then the signer's key and the
// signature, each with a base-128 length, both inside the frame's data.
bool CLegacyStream::verify(IRsaObject& verifier) const {
  const int index = m_frames.find("dsig", 4);
  // True means that no check failed, not that one took place: it is also the answer without a
  // frame or with a different key.
  if (index < 0) {
    return true;
  }
  const SMetaFrame& frame = m_frames[static_cast<std::size_t>(index)];
  const unsigned char* p = frame.data() + 1;
  const unsigned char* const end = frame.data() + frame.dataLength();
  uint32_t keyLength = 0;
  uint32_t signatureLength = 0;
  if (frame.dataLength() < 4 || !lentix::ReadLength(&p, end, keyLength) ||
      static_cast<std::size_t>(end - p) < keyLength) {
    LogRefusal("Error: bad md5 Signature");
    return false;
  }
  const unsigned char* const key = p;
  p += keyLength;
  if (!lentix::ReadLength(&p, end, signatureLength) || static_cast<std::size_t>(end - p) < signatureLength) {
    LogRefusal("Error: bad md5 Signature");
    return false;
  }
  const unsigned char* const signature = p;
  const unsigned char* verifierKey = nullptr;
  const uint32_t verifierKeyLength = verifier.verificationKey(&verifierKey);
  if (verifierKeyLength != keyLength || (keyLength > 0 && std::memcmp(verifierKey, key, keyLength) != 0)) {
    LogRefusal("Error: wrong public key - it's not the correspondent of the used encryption key. Cannot verify signature!");
    return true;
  }
  if (verifier.beginVerify() != 0) {
    LogRefusal("cannot initialise rsa checking! Make sure you have the full lib!");
    return false;
  }
  // The order and widths of these updates define the signed message and must match the signer's
  // exactly.
  unsigned char word[8];
  zorm::PutBE64(word, m_tuid);
  verifier.updateVerify(word, 8);
  verifier.updateVerify(reinterpret_cast<const unsigned char*>(m_info.data()), static_cast<uint32_t>(m_info.size()));
  verifier.updateVerify(reinterpret_cast<const unsigned char*>(m_versionText.data()),
                        static_cast<uint32_t>(m_versionText.size()));
  // The floats are hashed by their bit patterns, written big-endian, so the result does not depend
  // on the machine's byte order.
  uint32_t bits = 0;
  std::memcpy(&bits, &m_featPara.lowerFrequency, 4);
  zorm::PutBE32(word, bits);
  verifier.updateVerify(word, 4);
  std::memcpy(&bits, &m_featPara.upperFrequency, 4);
  zorm::PutBE32(word, bits);
  verifier.updateVerify(word, 4);
  zorm::PutBE32(word, static_cast<uint32_t>(m_featPara.sr));
  verifier.updateVerify(word, 4);
  verifier.updateVerify(verifierKey, verifierKeyLength);
  if (!m_data.empty()) {
    verifier.updateVerify(m_data.front().data(), static_cast<uint32_t>(m_data.front().size()));
  }
  if (verifier.check(signature, signatureLength) != 0) {
    LogRefusal("Error: signature failed security verification");
    return false;
  }
  return true;
}

bool CLegacyStream::parse(const unsigned char* bytes, std::size_t length, bool fromStream, IRsaObject* verifier) {
  std::size_t end = 0;
  // The length test must come first, because parseHeader reads the first 8 bytes unchecked. After
  // a failure, members decoded up to that point keep their values.
  if (length < 8 || !parseHeader(bytes, length, end)) {
    LogRefusal("ERROR bad stream or sub chunk format)");
    return false;
  }
  parseTopLevel(bytes, length, end, fromStream);
  // Verification runs last since it needs the frames from parseTopLevel. Trouble in the metadata
  // itself is only logged and does not make the parse fail.
  return verifier == nullptr || !verifier->canVerify() || verify(*verifier);
}

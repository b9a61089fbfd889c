/*
 * Manages one optional signature: copying duplicates it, loading builds a new one from a
 * CContainerStream, and saving fills such a stream and writes it out. An empty handle is a normal
 * state, in which saving writes nothing while the id methods and compare throw.
 */
#include "libs/lentix/CAudioSignMulti.h"

#include "libs/lentix/AudioSignException.h"
#include "libs/lentix/CContainerStream.h"

namespace {

const char* const kUninitialized = "Uninitialized CAudioSignMulti object";

}  // namespace

CAudioSignMulti::CAudioSignMulti(const CAudioSignMulti& other) {
  if (other.m_signature) {
    m_signature = std::make_unique<CSignDataMulti>(*other.m_signature, 0, 0, nullptr);
  }
}

CAudioSignMulti::CAudioSignMulti(std::istream& in, IRsaObject* verifier) {
  // On an empty stream peek also sets the end flag, so this test has to precede good(), which
  // would report the other error.
  if (in.peek() == std::char_traits<char>::eof()) {
    throw AudioSignException("no audio signature found in istream (EOF)");
  }
  if (!in.good()) {
    throw AudioSignException("could not open audio signature istream");
  }
  CContainerStream stream;
  stream.ReadStream(in, verifier);
  takeStream(stream);
}

CAudioSignMulti& CAudioSignMulti::operator=(const CAudioSignMulti& other) {
  // Without this test the drop below would destroy the very signature that is to be copied.
  if (&other == this) {
    return *this;
  }
  dropSignature();
  if (other.m_signature) {
    m_signature = std::make_unique<CSignDataMulti>(*other.m_signature, 0, 0, nullptr);
  }
  return *this;
}

void CAudioSignMulti::attach(std::unique_ptr<CSignDataMulti> signature) {
  if (signature.get() != m_signature.get()) {
    dropSignature();
    m_signature = std::move(signature);
  }
}

void CAudioSignMulti::setSignatureId(CSignatureID id) {
  if (!m_signature) {
    throw AudioSignException(kUninitialized);
  }
  if (!id.isValid()) {
    throw AudioSignException("Invalid CSignatureID");
  }
  m_signature->setTuid(id);
}

CSignatureID CAudioSignMulti::getSignatureId() const {
  if (!m_signature) {
    throw AudioSignException(kUninitialized);
  }
  return m_signature->getTuid();
}

int CAudioSignMulti::saveToStream(std::ostream& out) const {
  // Empty gives -1; otherwise the result is that of WriteStream.
  if (!m_signature) {
    return -1;
  }
  CContainerStream stream;
  m_signature->fillStream(stream, nullptr);
  return stream.WriteStream(out);
}

std::vector<unsigned char>& CAudioSignMulti::saveToBuffer(std::vector<unsigned char>& out) const {
  // With no signature, out is returned unchanged and not cleared.
  if (m_signature) {
    CContainerStream stream;
    m_signature->fillStream(stream, nullptr);
    stream.WriteBuffer(out);
  }
  return out;
}

void CAudioSignMulti::takeStream(const CContainerStream& stream) {
  dropSignature();
  m_signature = std::make_unique<CSignDataMulti>(stream, nullptr);
}

void CAudioSignMulti::load(std::istream& in, IRsaObject* verifier) {
  // eof() does not look ahead, so this sees only an end that an earlier read has run into.
  if (in.eof()) {
    throw AudioSignException("no audio signature found in istream (EOF)");
  }
  if (!in.good()) {
    throw AudioSignException("could not open audio signature istream");
  }
  CContainerStream stream;
  // Reading finishes before takeStream drops the old signature, so an exception here leaves the
  // handle as it was.
  stream.ReadStream(in, verifier);
  takeStream(stream);
}

int CAudioSignMulti::loadFromBuffer(const unsigned char* bytes, std::size_t length, IRsaObject* verifier) {
  CContainerStream stream;
  stream.ReadBuffer(bytes, length, verifier);
  takeStream(stream);
  return 0;
}

void CAudioSignMulti::compare(SCompareResult& result, const CAudioSignMulti& other) const {
  if (!m_signature || !other.m_signature) {
    throw AudioSignException(kUninitialized);
  }
  if (m_signature->getFloatFeature(nullptr) == nullptr || other.m_signature->getFloatFeature(nullptr) == nullptr) {
    throw AudioSignException("Active feature not set or type mismatch");
  }
  result = SCompareResult{255.0f, 0, 0, 0.0f};
}

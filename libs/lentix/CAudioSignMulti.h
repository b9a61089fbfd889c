#pragma once
// A handle that owns at most one signature and loads and saves it as a
// container stream.

#include <istream>
#include <memory>
#include <ostream>
#include <vector>

#include "libs/lentix/CSignDataMulti.h"

class IRsaObject;

struct SCompareResult {
  float distance = 0;
  int32_t first = 0;
  int32_t second = 0;
  float score = 0;
};

class CAudioSignMulti {
 public:
  CAudioSignMulti() = default;
  explicit CAudioSignMulti(std::unique_ptr<CSignDataMulti> signature) : m_signature(std::move(signature)) {}
  CAudioSignMulti(const CAudioSignMulti& other);
  CAudioSignMulti(std::istream& in, IRsaObject* verifier);
  CAudioSignMulti& operator=(const CAudioSignMulti& other);
  virtual ~CAudioSignMulti() = default;

  void attach(std::unique_ptr<CSignDataMulti> signature);
  void reset() { dropSignature(); }
  void swap(CAudioSignMulti& other) noexcept { m_signature.swap(other.m_signature); }
  bool isValid() const { return m_signature != nullptr; }
  CSignDataMulti* signature() const { return m_signature.get(); }

  void setSignatureId(CSignatureID id);
  CSignatureID getSignatureId() const;
  int saveToStream(std::ostream& out) const;
  std::vector<unsigned char>& saveToBuffer(std::vector<unsigned char>& out) const;
  void load(std::istream& in, IRsaObject* verifier);
  int loadFromBuffer(const unsigned char* bytes, std::size_t length, IRsaObject* verifier);
  virtual void compare(SCompareResult& result, const CAudioSignMulti& other) const;

 protected:
  // Builds the new signature from a read stream; the handle is empty when
  // that fails.
  void takeStream(const CContainerStream& stream);
  // Every replacement of the signature goes through here, so that a handle
  // which only borrows it can let go instead of deleting it.
  virtual void dropSignature() { m_signature.reset(); }

  std::unique_ptr<CSignDataMulti> m_signature;
};

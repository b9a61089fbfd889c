#pragma once
// An optional signer and verifier of container streams. Nothing in this
// system supplies one: streams are written unsigned, and a signed stream is
// read without checking its signature.

#include <cstdint>

class IRsaObject {
 public:
  virtual ~IRsaObject() = default;
  virtual bool canSign() const = 0;
  virtual bool canVerify() const = 0;
  virtual uint32_t signingKey(const unsigned char** key) const = 0;
  virtual uint32_t verificationKey(const unsigned char** key) const = 0;
  virtual int beginSign() = 0;
  virtual void updateSign(const unsigned char* bytes, uint32_t length) = 0;
  virtual int finishSign(const unsigned char** signature, uint32_t* length) = 0;
  virtual int beginVerify() = 0;
  virtual void updateVerify(const unsigned char* bytes, uint32_t length) = 0;
  virtual int check(const unsigned char* signature, uint32_t length) = 0;
};

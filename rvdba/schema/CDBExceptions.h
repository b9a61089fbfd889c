#pragma once
// The database exceptions that triggers and procedures raise; created when
// missing, an existing one is never changed.

#include "rvdba/schema/CNamedObject.h"
#include "rvdba/schema/CNamedObjects.h"

namespace rvdba {

class CDBException : public CNamedObject {
 public:
  CDBException(const char* name, const char* message) : CNamedObject(name), message_(message) {}
  void Create(fb::FbStatement& statement) override;
  const char* Message() const { return message_; }

 private:
  const char* message_;
};

class CDBExceptions : public CNamedObjects {
 public:
  static constexpr int kCount = 9;
  CDBExceptions();

 private:
  CDBException exceptions_[kCount];
};

}  // namespace rvdba

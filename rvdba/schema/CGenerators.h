#pragma once
// The generators that hand out id numbers; created when missing, a start
// value set only when the generator is new.

#include <cstdint>

#include "rvdba/schema/CNamedObject.h"
#include "rvdba/schema/CNamedObjects.h"

namespace rvdba {

class CGenerator : public CNamedObject {
 public:
  explicit CGenerator(const char* name, int64_t start = 0, bool setStart = false)
      : CNamedObject(name), start_(start), setStart_(setStart) {}
  void Create(fb::FbStatement& statement) override;

 private:
  int64_t start_;
  bool setStart_;
};

class CGenerators : public CNamedObjects {
 public:
  static constexpr int kCount = 16;
  CGenerators();

 private:
  CGenerator generators_[kCount];
};

}  // namespace rvdba

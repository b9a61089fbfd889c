#pragma once
// The media database's stored procedures. Missing ones are first created
// with empty bodies, so that procedures calling later ones (or themselves)
// compile, and then altered to their full text with their version record.

#include <memory>
#include <vector>

#include "rvdba/schema/CNamedObjects.h"
#include "rvdba/schema/CStoredProcedure.h"

namespace rvdba {

class CStoredProcedures : public CNamedObjects {
 public:
  static constexpr int kCount = 29;
  CStoredProcedures();
  ~CStoredProcedures() override;
  size_t CreateAll(fb::FbStatement& statement) override;

 private:
  std::vector<std::unique_ptr<CStoredProcedure>> procedures_;
};

}  // namespace rvdba

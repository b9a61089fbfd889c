#pragma once
// External function declarations. The engine as installed refuses external
// function modules, and a declared function would hide the built-in of the
// same name (BIN_AND, BIN_OR, ...), so the schema declares none: procedures
// and triggers call the built-ins. The kind stays so that the check order and
// the query over RDB$FUNCTIONS keep their place.

#include "rvdba/schema/CNamedObject.h"
#include "rvdba/schema/CNamedObjects.h"

namespace rvdba {

class CUserDefinedFunction : public CNamedObject {
 public:
  CUserDefinedFunction(const char* name, const char* declaration) : CNamedObject(name), declaration_(declaration) {}
  void Create(fb::FbStatement& statement) override;

 private:
  const char* declaration_;
};

class CUserDefinedFunctions : public CNamedObjects {
 public:
  CUserDefinedFunctions() : CNamedObjects("SELECT RDB$FUNCTION_NAME FROM RDB$FUNCTIONS") {}
};

}  // namespace rvdba

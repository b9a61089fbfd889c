#include "rvdba/schema/CUserDefinedFunctions.h"

#include <string>

#include "rvdba/client/FbStatement.h"

namespace rvdba {

void CUserDefinedFunction::Create(fb::FbStatement& statement) {
  if (Found()) return;
  statement.Prepare(std::string("DECLARE EXTERNAL FUNCTION ") + Name() + " " + declaration_);
  statement.Execute();
}

}  // namespace rvdba

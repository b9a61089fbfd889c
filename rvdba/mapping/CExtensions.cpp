/*
 * Lists T_Extension as reference-counted CExtension objects, one per Fetch, through a
 * CDBRowReader. Execute has to run first, since Fetch finds no row before it.
 */
#include "rvdba/mapping/CExtensions.h"

#include "rvdba/client/FbException.h"
#include "rvdba/client/FbStatement.h"
#include "rvdba/frame/CRVDBTrace.h"
#include "rvdba/frame/RVDBResult.h"
#include "rvdba/mapping/CExtension.h"

namespace rvdba {

uint32_t CExtensions::Execute() {
  // The CExtension row constructor reads these columns by position, so their order matters.
  return reader_.Execute("SELECT C_Extension,C_ExtensionID,C_extensionFlags,C_MediatypeFlags FROM T_Extension",
                         "CExtensions::Execute_intern: ");
}

uint32_t CExtensions::Fetch(IRVDBExtension** out) {
  if (!out) return RVDB_E_INVALIDARG;
  *out = nullptr;
  try {
    const fb::FbStatement* row = reader_.Next();
    // The end of the rows gives the same code as a failure, with a null object in both cases.
    if (!row) return RVDB_E_FAIL;
    auto* extension = new CExtension(*row);
    extension->AddRef();
    *out = extension;
    return RVDB_OK;
  } catch (const fb::FbException& error) {
    CRVDBTrace::Write(2, "CRead::Fetch", std::string(" ") + error.what());
    return RVDB_E_FAIL;
  } catch (const std::bad_alloc&) {
    return RVDB_E_FAIL;
  }
}

uint32_t RVDBCreateExtensions(IRVDBExtensions** out) {
  if (!out) return RVDB_E_INVALIDARG;
  return RVDBCreateObject<CExtensions>(out);
}

}  // namespace rvdba

/*
 * Marks an object found by name alone, ignoring the row's contents.
 */
#include "rvdba/schema/CNamedObject.h"

namespace rvdba {

void CNamedObject::MarkFound(fb::FbStatement&) { found_ = true; }

}  // namespace rvdba

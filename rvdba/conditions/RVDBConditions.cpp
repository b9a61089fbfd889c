/*
 * Provides the flat functions that create conditions and turn library exceptions into result
 * codes. Nearly all the work passes through the Create template, which clears the output,
 * constructs the object and records a failure with the connection's handler. RVDBCombineConditions
 * also chooses the resulting type from its two arguments.
 */
#include "rvdba/conditions/RVDBConditions.h"

#include "rvdba/conditions/CCategoryCnd.h"
#include "rvdba/conditions/CCombinedCondition.h"
#include "rvdba/conditions/CExtensionCnd.h"
#include "rvdba/conditions/CLocationCnd.h"
#include "rvdba/conditions/CMediatypeCondition.h"
#include "rvdba/conditions/CVisibilityCnd.h"
#include "rvdba/client/FbException.h"
#include "rvdba/frame/CRetryState.h"
#include "rvdba/frame/RVDBResult.h"
#include "rvdba/server/RVDBConnection.h"

namespace rvdba {

namespace {

// A factory whose construction may throw the library's exception: its code
// is the result, recorded by the connection's handler.
template <typename Impl, typename... Args>
uint32_t Create(IRVDBCondition** out, Args&&... args) {
  if (!out) return RVDB_E_INVALIDARG;
  *out = nullptr;
  try {
    return RVDBCreateObject<Impl>(out, std::forward<Args>(args)...);
  } catch (const fb::FbException& error) {
    // The state lives only for this call: the handler fills in its result, and nothing is retried.
    CRetryState state;
    HandleExceptionForThread(error, state);
    // A zero result would read as success, so it is replaced by the general failure code.
    return state.result ? state.result : RVDB_E_FAIL;
  }
}

}  // namespace

uint32_t RVDBCreateLocationCondition(IRVDBCondition** out, int directoryTypeMask, int location) {
  return Create<CLocationCnd>(out, directoryTypeMask, location);
}

uint32_t RVDBCreateExtensionCondition(IRVDBCondition** out, const char* extension) {
  // Checked here because a std::string must not be built from a null pointer, and that happens
  // before Create could clear out.
  if (!extension) {
    if (out) *out = nullptr;
    return RVDB_E_INVALIDARG;
  }
  return Create<CExtensionCnd>(out, std::string(extension));
}

uint32_t RVDBCreateMediatypeCondition(IRVDBCondition** out, int mask) { return Create<CMediatypeCondition>(out, mask); }

uint32_t RVDBCreateCategoryCondition(IRVDBCondition** out, int categoryId, int withSubcategories) {
  return Create<CCategoryCnd>(out, categoryId, withSubcategories);
}

uint32_t RVDBCreateVisibilityCondition(IRVDBCondition** out, int flagA, int flagB, int userSelector) {
  return Create<CVisibilityCnd>(out, flagA, flagB, userSelector);
}

uint32_t RVDBCombineConditions(IRVDBCondition** out, IRVDBCondition* first, IRVDBCondition* second, int orFlag) {
  CBaseCondition* a = CBaseCondition::From(first);
  CBaseCondition* b = CBaseCondition::From(second);
  // The cast gives null for any other kind of condition, so an extension condition paired with,
  // say, a location condition becomes a CCombinedCondition and orFlag applies.
  const auto* extensionA = dynamic_cast<CExtensionCnd*>(a);
  const auto* extensionB = dynamic_cast<CExtensionCnd*>(b);
  // Extension lists always merge with OR: a file has one extension.
  if (extensionA && extensionB) return Create<CExtensionCnd>(out, *extensionA, *extensionB);
  return Create<CCombinedCondition>(out, a, b, orFlag);
}

}  // namespace rvdba

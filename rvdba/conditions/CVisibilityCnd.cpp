/*
 * Builds the whole visibility predicate once, in the constructor, and leaves its output to the
 * base class.
 */
#include "rvdba/conditions/CVisibilityCnd.h"

#include "rvdba/frame/RVDBResult.h"
#include "rvdba/server/CDBAccessMap.h"

namespace rvdba {

namespace {

std::string VisibilityText(int flagA, int flagB, int userSelector) {
  std::string text;
  if (userSelector == 0) {
    // If the connection's user cannot be found, only files without a user remain.
    short user = 0;
    text = CDBAccessMap::Instance().GetUserID(user) == RVDB_OK
               ? " (C_RefUserID IS NULL OR C_RefUserID=" + std::to_string(user) + ")"
               : " C_RefUserID IS NULL";
  }
  // The masks add up the hidden bits: 2+8=10 for flag A, 1+8=9 for flag B, and 1+2+8=11 for both.
  const char* flags = flagA && flagB ? "bin_and(C_FileFlags,11)=0"
                      : flagA        ? "bin_and(C_FileFlags,10)=0"
                      : flagB        ? "bin_and(C_FileFlags,9)=0"
                                     : nullptr;
  // With no restriction at all, 1=1 keeps the predicate valid after WHERE or AND.
  if (!flags) return text.empty() ? "1=1" : text;
  // Without a user clause the flag test stands alone.
  return text.empty() ? std::string(" ") + flags : text + " AND " + flags;
}

}  // namespace

CVisibilityCnd::CVisibilityCnd(int flagA, int flagB, int userSelector)
    : CBaseCondition(VisibilityText(flagA, flagB, userSelector)) {}

}  // namespace rvdba

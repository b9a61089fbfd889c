/*
 * Creates the object that owns the bytes and hands it out with its creation reference, which the
 * receiver must release; if the object can't be allocated, out stays untouched.
 */
#include "plugins/IRvP_WmDevice/CRvPAttachedData.h"

#include <new>

int32_t CRvPAttachedData::HandOut(void** out, std::vector<uint8_t> data) {
  auto* object = new (std::nothrow) CRvPAttachedData(std::move(data));
  if (!object) return RVP_FAILED;
  *out = static_cast<IRvPAttachedData*>(object);
  return RVP_OK;
}

int32_t CRvPAttachedData::HandOut(void** out, const std::string& text) {
  auto* object = new (std::nothrow) CRvPAttachedData(text);
  if (!object) return RVP_FAILED;
  *out = static_cast<IRvPAttachedData*>(object);
  return RVP_OK;
}

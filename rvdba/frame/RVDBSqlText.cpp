#include "rvdba/frame/RVDBSqlText.h"

#include "rvdba/frame/CIBPPExtensionException.h"
#include "rvdba/frame/RVDBResult.h"

namespace rvdba {

std::string SqlQuote(std::string_view text) {
  std::string quoted;
  quoted.reserve(text.size() + 2);
  quoted += '\'';
  for (char c : text) {
    if (c == '\0') throw CIBPPExtensionException("SqlQuote", "text holds a NUL byte", RVDB_E_INVALIDARG);
    quoted += c;
    if (c == '\'') quoted += '\'';
  }
  quoted += '\'';
  return quoted;
}

}  // namespace rvdba

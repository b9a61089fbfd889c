#pragma once
// The one way a value from outside becomes part of a statement text where a
// parameter cannot stand (COMMENT ON, DDL): an SQL string literal with every
// apostrophe doubled. A NUL byte cannot be stored in a literal and is refused.

#include <string>
#include <string_view>

namespace rvdba {

// 'text' with apostrophes doubled; throws CIBPPExtensionException
// (RVDB_E_INVALIDARG) for text holding a NUL byte.
std::string SqlQuote(std::string_view text);

}  // namespace rvdba

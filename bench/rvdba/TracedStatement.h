#pragma once
// The statement trace writes a bound statement as its text, "  -- " and its
// values as SQL literals. A script tool such as isql-fb has no parameters,
// so a replay needs the literals back in the places of the text's "?".

#include <optional>
#include <string>

namespace rvdba::benchsupport {

// The traced statement with every placeholder outside quotes replaced by
// its value; nothing when the values do not match the placeholders.
std::optional<std::string> InlineTracedValues(const std::string& traced);

}  // namespace rvdba::benchsupport

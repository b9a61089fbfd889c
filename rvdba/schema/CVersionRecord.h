#pragma once
// The version record a versioned schema object keeps in its description. The
// system tables are read-only, so it is written with COMMENT ON as text:
// "RVDB:<record size>:<version>:<description>", the size always 104 as in the
// binary record this stands for.

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace rvdba {

struct CVersionRecord {
  static constexpr uint32_t kSize = 104;
  static constexpr size_t kMaxDescription = 95;

  uint32_t size = kSize;
  int32_t version = 0;
  std::string description;

  std::string Text() const;
  // None for text that is not a complete record (foreign or shorter ones).
  static std::optional<CVersionRecord> Parse(std::string_view text);
};

}  // namespace rvdba

#include "rvdba/schema/CVersionRecord.h"

#include <charconv>

namespace rvdba {

namespace {

template <typename T>
bool TakeNumber(std::string_view& text, T& value) {
  const auto colon = text.find(':');
  if (colon == std::string_view::npos) return false;
  const auto [end, error] = std::from_chars(text.data(), text.data() + colon, value);
  if (error != std::errc() || end != text.data() + colon || colon == 0) return false;
  text.remove_prefix(colon + 1);
  return true;
}

}  // namespace

std::string CVersionRecord::Text() const {
  return "RVDB:" + std::to_string(size) + ":" + std::to_string(version) + ":" +
         description.substr(0, kMaxDescription);
}

std::optional<CVersionRecord> CVersionRecord::Parse(std::string_view text) {
  constexpr std::string_view kTag = "RVDB:";
  if (text.substr(0, kTag.size()) != kTag) return std::nullopt;
  text.remove_prefix(kTag.size());
  CVersionRecord record;
  if (!TakeNumber(text, record.size) || !TakeNumber(text, record.version)) return std::nullopt;
  if (record.size < kSize) return std::nullopt;
  record.description = std::string(text);
  return record;
}

}  // namespace rvdba

/*
 * Builds SQL fragments whose values travel beside the text, and hands them to a statement. Joining
 * two fragments appends texts and values in the same order, so the nth question mark belongs to
 * the nth value; Bind relies on this.
 */
#include "rvdba/write/CBoundSql.h"

#include <charconv>

#include "rvdba/client/FbStatement.h"
#include "rvdba/frame/CIBPPExtensionException.h"
#include "rvdba/frame/RVDBResult.h"

namespace rvdba {

CBoundSql CBoundSql::Holding(Value value) {
  CBoundSql fragment("?");
  fragment.values_.push_back(std::move(value));
  return fragment;
}

CBoundSql CBoundSql::Param(const std::optional<std::string>& value) {
  if (!value) return CBoundSql("null");
  if (value->find('\0') != std::string::npos)
    throw CIBPPExtensionException("CBoundSql", "text holds a NUL byte", RVDB_E_INVALIDARG);
  return Holding(*value);
}

// Six significant digits in the C locale, as the statements always wrote them.
CBoundSql CBoundSql::Param(const std::optional<float>& value) {
  if (!value) return CBoundSql("null");
  char text[64];
  const auto result = std::to_chars(text, text + sizeof text, *value, std::chars_format::general, 6);
  // The value travels as short text: 0.1f is sent as "0.1", not with the longer digits of its
  // binary form.
  return Holding(std::string(text, result.ptr));
}

CBoundSql& CBoundSql::operator+=(const CBoundSql& more) {
  text_ += more.text_;
  values_.insert(values_.end(), more.values_.begin(), more.values_.end());
  return *this;
}

void CBoundSql::Bind(fb::FbStatement& statement) const {
  for (size_t i = 0; i < values_.size(); ++i) {
    // Statement parameters count from 1, the vector from 0.
    const int param = static_cast<int>(i) + 1;
    std::visit([&](const auto& value) { statement.Set(param, value); }, values_[i]);
  }
}

std::string CBoundSql::Describe() const {
  std::string text = text_;
  for (size_t i = 0; i < values_.size(); ++i) {
    text += i ? ", " : "  -- ";
    std::visit(
        [&](const auto& value) {
          if constexpr (std::is_same_v<std::decay_t<decltype(value)>, std::string>) {
            text += '\'';
            // Quotes are doubled as in an SQL literal: the values 5 and it's are shown as 5,
            // 'it''s'.
            for (char c : value) text += c == '\'' ? std::string("''") : std::string(1, c);
            text += '\'';
          } else
            text += std::to_string(value);
        },
        values_[i]);
  }
  return text;
}

}  // namespace rvdba

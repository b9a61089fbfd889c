#pragma once
// A statement text with its parameters in text order. Values from files and
// callers travel as parameters, never inside the text, so every file of a
// scan produces the same few texts and each is compiled once.

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

namespace rvdba {

namespace fb {
class FbStatement;
}

class CBoundSql {
 public:
  // Whole numbers as they are; a float as its text, which the engine turns
  // into the column's type exactly as it did the literal.
  using Value = std::variant<int64_t, std::string>;

  CBoundSql() = default;
  CBoundSql(const char* text) : text_(text) {}  // NOLINT: fragments read like text
  CBoundSql(std::string text) : text_(std::move(text)) {}  // NOLINT

  // "?" holding the value, or "null" without one. Text holding a NUL byte is
  // refused as a literal would be.
  template <typename T>
  static CBoundSql Param(const std::optional<T>& value) {
    if (!value) return CBoundSql("null");
    return Holding(static_cast<int64_t>(*value));
  }
  static CBoundSql Param(const std::optional<std::string>& value);
  static CBoundSql Param(const std::optional<float>& value);

  CBoundSql& operator+=(const CBoundSql& more);
  friend CBoundSql operator+(CBoundSql left, const CBoundSql& right) { return left += right; }

  bool empty() const { return text_.empty(); }
  const std::string& Text() const { return text_; }
  const std::vector<Value>& Values() const { return values_; }
  // Sets the statement's parameters 1..n from the values.
  void Bind(fb::FbStatement& statement) const;
  // The text followed by "  -- " and its values as SQL literals separated
  // by ", ", for the statement trace.
  std::string Describe() const;

 private:
  static CBoundSql Holding(Value value);

  std::string text_;
  std::vector<Value> values_;
};

}  // namespace rvdba

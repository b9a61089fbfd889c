#pragma once
// Reading and writing the library's text formats: white-space separated
// tokens, numbers in the C locale whatever the user's locale, and the
// writer's real format (six significant digits, "%g").

#include <cstdint>
#include <istream>
#include <string>

namespace hmm_mirvo {

// Reads tokens from a caller's stream; every failure throws HmmException,
// so a reader sees only whole values.
class TokenReader {
 public:
  explicit TokenReader(std::istream& in) : m_in(in) {}

  // The next token; throws at the end of the text. Tokens longer than
  // kMaxToken characters are refused.
  std::string token();
  // The next token, or false at the end of the text (the stream is then
  // put into the failed state).
  bool next(std::string& token);
  int32_t integer();
  // A 32-bit float, finite, stored as double.
  double real();
  // Throws when the rest of the stream (where it can be measured) is too
  // short to hold `count` more tokens.
  void requireTokens(std::int64_t count);

  static constexpr std::size_t kMaxToken = 4096;

 private:
  std::istream& m_in;
};

std::string formatReal(double value);

}  // namespace hmm_mirvo

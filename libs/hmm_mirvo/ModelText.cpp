#include "libs/hmm_mirvo/ModelText.h"

#include <charconv>
#include <cmath>

#include "libs/hmm_mirvo/HmmException.h"
#include "platform/base/CRT.h"

namespace hmm_mirvo {

namespace {

bool isBlank(int c) { return c == ' ' || c == '\t' || c == '\n' || c == '\r' || c == '\v' || c == '\f'; }

}  // namespace

bool TokenReader::next(std::string& token) {
  token.clear();
  std::streambuf* buffer = m_in.rdbuf();
  if (!m_in.good() || !buffer) {
    m_in.setstate(std::ios::failbit);
    return false;
  }
  using traits = std::char_traits<char>;
  int c = buffer->sgetc();
  while (c != traits::eof() && isBlank(c)) c = buffer->snextc();
  while (c != traits::eof() && !isBlank(c)) {
    if (token.size() >= kMaxToken) throw HmmException("token too long in text");
    token.push_back(static_cast<char>(c));
    c = buffer->snextc();
  }
  if (c == traits::eof()) m_in.setstate(std::ios::eofbit);
  if (token.empty()) {
    m_in.setstate(std::ios::failbit);
    return false;
  }
  return true;
}

std::string TokenReader::token() {
  std::string text;
  if (!next(text)) throw HmmException("text ends early");
  return text;
}

int32_t TokenReader::integer() {
  const std::string text = token();
  int32_t value = 0;
  const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
  if (error != std::errc() || end != text.data() + text.size()) throw HmmException("not an integer: " + text);
  return value;
}

double TokenReader::real() {
  const std::string text = token();
  float value = 0;
  const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
  if (error != std::errc() || end != text.data() + text.size() || !std::isfinite(value)) {
    throw HmmException("not a number: " + text);
  }
  return value;
}

void TokenReader::requireTokens(std::int64_t count) {
  std::streambuf* buffer = m_in.rdbuf();
  if (!buffer || !m_in.good()) return;
  const auto here = buffer->pubseekoff(0, std::ios::cur, std::ios::in);
  if (here == std::streampos(-1)) return;
  const auto end = buffer->pubseekoff(0, std::ios::end, std::ios::in);
  buffer->pubseekpos(here, std::ios::in);
  if (end == std::streampos(-1)) return;
  // Each token takes at least one character and one blank before it.
  if (static_cast<std::int64_t>(end - here) < 2 * count) throw HmmException("count larger than the text can hold");
}

std::string formatReal(double value) {
  char buffer[64];
  const auto result = std::to_chars(buffer, buffer + sizeof buffer, value, std::chars_format::general, 6);
  return std::string(buffer, result.ptr);
}

}  // namespace hmm_mirvo

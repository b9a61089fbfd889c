/*
 * Turns a traced statement back into plain SQL by cutting it at the values mark, splitting the
 * list behind it into literals and putting them, in order, in the places of the question marks.
 * Quotes are tracked in all three steps, so marks, commas and question marks inside strings are
 * left alone. A malformed list or a wrong count gives nullopt, never a half-filled statement.
 */
#include "bench/rvdba/TracedStatement.h"

#include <string_view>
#include <vector>

namespace rvdba::benchsupport {

namespace {

constexpr std::string_view kValuesMark = "  -- ";

// The literals of "1, 'it''s', 'a, b'" as they stand, quotes kept.
std::optional<std::vector<std::string>> SplitLiterals(std::string_view text) {
  std::vector<std::string> literals;
  size_t at = 0;
  while (at < text.size()) {
    size_t end = at;
    if (text[at] == '\'') {
      for (++end;; ++end) {
        if (end >= text.size()) return std::nullopt;
        if (text[end] != '\'') continue;
        // A doubled quote is an escaped one and does not end the literal.
        if (end + 1 < text.size() && text[end + 1] == '\'') {
          ++end;
          continue;
        }
        ++end;
        break;
      }
    } else {
      end = text.find(", ", at);
      if (end == std::string_view::npos) end = text.size();
    }
    literals.emplace_back(text.substr(at, end - at));
    if (end == text.size()) break;
    if (text.substr(end, 2) != ", ") return std::nullopt;
    at = end + 2;
  }
  return literals;
}

}  // namespace

std::optional<std::string> InlineTracedValues(const std::string& traced) {
  // The mark is found outside quotes so that a value holding it stays whole.
  bool quoted = false;
  size_t mark = std::string::npos;
  for (size_t i = 0; i < traced.size(); ++i) {
    // A doubled quote flips the state twice and so leaves it unchanged.
    if (traced[i] == '\'') quoted = !quoted;
    if (!quoted && traced.compare(i, kValuesMark.size(), kValuesMark) == 0) {
      mark = i;
      break;
    }
  }
  const std::string text = traced.substr(0, mark);
  std::vector<std::string> literals;
  if (mark != std::string::npos) {
    auto split = SplitLiterals(std::string_view(traced).substr(mark + kValuesMark.size()));
    if (!split) return std::nullopt;
    literals = std::move(*split);
  }
  std::string out;
  size_t next = 0;
  quoted = false;
  for (char c : text) {
    if (c == '\'') quoted = !quoted;
    if (c == '?' && !quoted) {
      if (next == literals.size()) return std::nullopt;
      out += literals[next++];
    } else {
      out += c;
    }
  }
  // Leftover values fail as well.
  if (next != literals.size()) return std::nullopt;
  return out;
}

}  // namespace rvdba::benchsupport

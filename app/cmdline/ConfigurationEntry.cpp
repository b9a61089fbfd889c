/*
 * Splits the text of a configuration entry into section, key and value by reading three tokens in
 * a row from one moving position.
 */
#include "app/cmdline/ConfigurationEntry.h"

namespace {

// Reads the next token from `pos`; false when the text ends first or a quote
// is its last character.
bool NextToken(const std::string& text, size_t& pos, std::string& token) {
  while (pos < text.size() && text[pos] == ' ') ++pos;
  if (pos >= text.size()) return false;
  if (text[pos] == '"') {
    if (pos + 1 >= text.size()) return false;
    // Without a closing quote the token runs to the end of the text. Two quotes in a row give an
    // empty token, which still counts as read.
    const size_t end = text.find('"', pos + 1);
    token = text.substr(pos + 1, end == std::string::npos ? std::string::npos : end - pos - 1);
    pos = end == std::string::npos ? text.size() : end + 1;
    return true;
  }
  const size_t end = text.find(' ', pos);
  token = text.substr(pos, end == std::string::npos ? std::string::npos : end - pos);
  pos = end == std::string::npos ? text.size() : end;
  return true;
}

}  // namespace

bool ParseConfigurationEntry(const std::string& text, ConfigurationEntry& entry) {
  size_t pos = 0;
  ConfigurationEntry read;
  if (!NextToken(text, pos, read.section) || !NextToken(text, pos, read.key) || !NextToken(text, pos, read.value))
    return false;
  // Copied only now, so a failed parse leaves the caller's entry untouched.
  entry = read;
  return true;
}

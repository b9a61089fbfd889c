// Feeds arbitrary text to the parser of the link list that the maker's
// script answers, and checks that every bound holds for what it keeps.

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>

#include "app/weblinks/CIniFormatParser.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  CIniFormatParser parser;
  parser.Parse(std::string(reinterpret_cast<const char*>(data), size));
  if (parser.Sections().size() > CIniFormatParser::kMaxSections) std::abort();
  for (const auto& [section, keys] : parser.Sections()) {
    if (keys.size() > CIniFormatParser::kMaxKeys || section.size() > CIniFormatParser::kMaxLine) std::abort();
    for (const auto& [key, value] : keys)
      if (key.empty() || key.find('=') != std::string::npos || value.find('\n') != std::string::npos) std::abort();
  }
  return 0;
}

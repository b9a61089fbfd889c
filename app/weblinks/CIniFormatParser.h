#pragma once
// The link list as the maker's script answers it: "[section]" lines and
// "key=value" lines. A line split at several "=" takes the text between the
// last two as its key. The list comes from the network: its size, its
// sections, its keys and its lines are bounded, and what lies beyond a
// bound is dropped.

#include <map>
#include <string>

class CIniFormatParser {
 public:
  static constexpr size_t kMaxText = 64 * 1024;
  static constexpr size_t kMaxLine = 2048;
  static constexpr size_t kMaxSections = 64;
  static constexpr size_t kMaxKeys = 512;

  using Keys = std::map<std::string, std::string>;

  // Replaces the content by the parsed text; false when a bound was hit
  // (what came before it is kept).
  bool Parse(const std::string& text);
  const std::map<std::string, Keys>& Sections() const { return m_sections; }
  // The keys of `section`, or null.
  const Keys* Section(const std::string& section) const;
  // Writes the keys of `section` into the ini file (drive form); false
  // when the section is missing or a value could not be written.
  bool WriteTo(const char* iniPath, const std::string& section) const;

 private:
  std::map<std::string, Keys> m_sections;
};

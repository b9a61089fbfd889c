#pragma once
// An ini file held as its lines, so that a change to one key rewrites that
// line only and every other line, comment and blank stays as it was.
// Section and key names compare without regard to case; the first of two
// sections or keys of the same name is the one that counts.

#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace platform {

class IniDocument {
 public:
  static IniDocument Parse(std::string_view text);
  std::string Serialize() const;

  std::vector<std::string> SectionNames() const;
  bool HasSection(std::string_view section) const;
  // The key names of a section, in file order.
  std::vector<std::string> Keys(std::string_view section) const;
  // The section's lines that are not comments or blank, as stored ("key=value").
  std::vector<std::string> SectionLines(std::string_view section) const;
  // The value as stored, blanks around it cut; nullopt when the key is missing.
  std::optional<std::string> Value(std::string_view section, std::string_view key) const;

  // Sets a value, adding the key at the end of the section and the section
  // at the end of the file when missing.
  void Set(std::string_view section, std::string_view key, std::string_view value);
  bool RemoveKey(std::string_view section, std::string_view key);
  bool RemoveSection(std::string_view section);
  // Makes the section hold exactly these "key=value" lines.
  void ReplaceSection(std::string_view section, const std::vector<std::string>& lines);
  void AddSection(std::string_view section);

 private:
  struct Line {
    std::string raw;
    std::string key;    // empty for comments and blank lines
    std::string value;
  };
  struct Section {
    std::string name;
    std::string header;
    std::vector<Line> lines;
  };

  Section* Find(std::string_view section);
  const Section* Find(std::string_view section) const;
  Section& FindOrAdd(std::string_view section);
  static Line MakeEntry(std::string_view key, std::string_view value);

  std::string bom_;
  std::string newline_ = "\n";
  std::vector<Line> preamble_;
  std::vector<Section> sections_;
};

}  // namespace platform

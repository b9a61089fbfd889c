#pragma once
// A file in the desktop's key-file format (desktop entries, mimeapps.list):
// [groups] of key=value lines. Keys are compared exactly; comments, blank
// lines and entries this program does not touch are written back as they
// stood, so that editing one value keeps everything else of the file.

#include <string>
#include <vector>

class CDesktopEntryFile {
 public:
  // Replaces the content by the parsed text; never fails.
  void Parse(const std::string& text);
  std::string Text() const;

  // The file at `path` (drive form); a missing file reads as empty. False
  // only when an existing file cannot be read.
  bool Load(const std::string& path);
  // Written to a temporary file and renamed over the old one.
  bool Save(const std::string& path) const;

  // The raw value, as stored; false when the key is missing.
  bool Get(const std::string& group, const std::string& key, std::string& value) const;
  // Replaces the value, or adds the key at the end of its group (a missing
  // group is added at the end of the file).
  void Set(const std::string& group, const std::string& key, const std::string& value);
  // Removes the key's line; the file's other lines stay as they stood.
  void Remove(const std::string& group, const std::string& key);
  // The keys of a group, in file order.
  std::vector<std::string> Keys(const std::string& group) const;

  // The escapes of the format for string values: a leading blank, line
  // breaks, tabs and backslashes; a value never spans two lines.
  static std::string EscapeString(const std::string& text);
  // The items of a list value ("a;b;" gives a and b).
  static std::vector<std::string> SplitList(const std::string& value);
  static std::string JoinList(const std::vector<std::string>& items);

 private:
  struct Line {
    std::string group;  // the group the line belongs to
    std::string key;    // empty for headers, comments and blank lines
    std::string text;   // the whole line as written
  };
  std::vector<Line> m_lines;
};

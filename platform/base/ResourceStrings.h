#pragma once
// The string part of the resource table: one UTF-8 file of "id<TAB>text"
// lines beside the program ("strings.txt"). In a text, "\n", "\t" and "\\"
// stand for a line break, a tab and a backslash. Lines that do not start
// with a number are comments. The file is read on first use; a test or a
// program with its resources elsewhere sets another path first.

#include <map>
#include <mutex>
#include <optional>
#include <string>

#include "platform/base/WinTypes.h"

class ResourceStrings {
 public:
  static ResourceStrings& Instance();

  // Linux path of the table; the next lookup reads it again.
  void SetPath(const std::string& linuxPath);
  std::string GetPath() const;

  std::optional<std::string> Find(UINT id);

  // Parses the text of a table; the latest line wins for a repeated id.
  static std::map<UINT, std::string> Parse(const std::string& content);

 private:
  ResourceStrings() = default;
  std::string PathLocked() const;
  void LoadLocked();

  mutable std::mutex m_mutex;
  std::string m_path;
  bool m_loaded = false;
  std::map<UINT, std::string> m_strings;
};

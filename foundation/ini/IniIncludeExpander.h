#pragma once
// The expansion of "$include<name>" lines while a settings or skin file loads.

#include <cstddef>
#include <map>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "foundation/ini/CRVIniFileReader.h"

// Expands the include lines of one file's lines into `out`. A few lines
// that include their own file expand exponentially with the depth, so the
// expansion has a budget: the text it yields (each line with the room its
// entry takes), the include lines it visits (each with the work of finding
// its file), and the bytes of the files it reads all count; past the budget
// the load fails.
class IncludeExpander {
 public:
  explicit IncludeExpander(std::string folder) : m_folder(std::move(folder)) {}

  // False when the budget ran out.
  bool Expand(const std::vector<std::string_view>& lines, int level, std::vector<std::string_view>& out);

 private:
  static constexpr size_t kLineCost = sizeof(std::string_view);
  static constexpr size_t kIncludeCost = 1024;

  bool Spend(size_t amount);
  // Each distinct file is read once per load; including it again reuses it.
  const std::vector<std::string_view>* Lines(const std::string& path);

  struct File {
    bool ok = false;
    std::string data;
    std::vector<std::string_view> lines;  // views into data
  };
  std::string m_folder;
  std::map<std::string, File> m_files;
  size_t m_budget = CRVIniFileReader::kMaxExpandedBytes;
  bool m_exhausted = false;
};

#pragma once
// The files a script has read, kept so that a mail it sends can say which
// of them its text quotes: the viewer who agrees to a mail must know that
// it carries the contents of their files, not only what the script wrote.

#include <cstddef>
#include <string>
#include <vector>

namespace script {

class ReadTrail {
 public:
  // `name` as the viewer knows the file; `text` what the script got.
  void Note(const std::string& name, const std::string& text);
  // The files whose text `message` holds a piece of (a run of at least
  // kQuoteLength bytes, or all of a shorter message), and, when more was
  // read than is kept, every file read.
  std::vector<std::string> QuotedIn(const std::string& message) const;

  static constexpr size_t kQuoteLength = 12;
  static constexpr size_t kKeptBytes = 64u << 20;

 private:
  struct Entry {
    std::string name;
    std::string text;
  };
  std::vector<Entry> entries_;
  std::vector<std::string> forgotten_;
  size_t keptBytes_ = 0;
};

}  // namespace script

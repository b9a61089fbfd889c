// Feeds arbitrary bytes to the tooltip mark-up scanner, with hooks that
// accept every link, and checks that the stored text never grows beyond
// the input: tip texts come from skins and translations, and a cut
// multi-byte character, an unclosed tag or a stray ">" must never make the
// scanner read outside the text.

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <vector>

#include "skin/controls/tooltip/TooltipMarkupScanner.h"

namespace {

class AcceptingScanner : public TooltipMarkupScanner {
 protected:
  void OnStyleTag(const std::string& section) override { Check(section); }
  void OnStaticTag(const std::string& section) override { Check(section); }
  bool OnTextLink(const std::string& section, const std::string& label) override {
    Check(section);
    return !label.empty() || section.size() % 2 == 0;
  }
  bool OnGraphicLink(const std::string& section, const std::string& label) override {
    Check(section);
    return label.size() % 2 == 1;
  }

 private:
  static void Check(const std::string& section) {
    if (section.size() > kMaxSectionLength) std::abort();
  }
};

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  // An exact copy, so that a read past the end is a heap overflow.
  std::vector<char> text(data, data + size);
  AcceptingScanner scanner;
  const std::string stored = scanner.Parse(text.data(), text.size());
  if (stored.size() > size) std::abort();
  return 0;
}

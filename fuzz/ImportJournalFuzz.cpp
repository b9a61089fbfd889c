// Feeds arbitrary bytes to the reader of the import journal, the record a
// killed import leaves in the user's data folder. A damaged record must be
// refused, never crash, hang or read past its text; the settings of a
// record that is read write back as the text it began with, and every copy
// it gives back is one it names.

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <string_view>

#include "acquire/import/ImportJournal.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const std::string_view text(reinterpret_cast<const char*>(data), size);
  ImportJournal::Record record;
  if (!ImportJournal::Decode(text, record)) return 0;
  const std::string head = ImportJournal::Encode(record.settings);
  if (text.substr(0, head.size()) != head) std::abort();
  for (const ImportJournal::Copy& copy : record.undone)
    if (copy.target.empty() || text.find(copy.target) == std::string_view::npos) std::abort();
  return 0;
}

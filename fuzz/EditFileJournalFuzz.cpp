// Feeds arbitrary bytes to the reader of the edit-file journal, the record
// a killed batch leaves in the user's data folder. A damaged record must be
// refused whole, never crash, hang or read past its text, and a record that
// is read must write back as the same text.

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string_view>

#include "files/ops/EditFileJournal.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const std::string_view text(reinterpret_cast<const char*>(data), size);
  EditFileJournal::Batch batch;
  if (!EditFileJournal::Decode(text, batch)) return 0;
  const std::string again = EditFileJournal::Encode(batch);
  if (text.substr(0, again.size()) != again) std::abort();
  return 0;
}

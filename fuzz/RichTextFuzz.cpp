// Feeds arbitrary bytes to the rich text reader as a text element's
// content, writes the document it read and reads that again: the reader
// must stay inside its bytes and bounded in depth, and every run inside
// the text it built.

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>

#include "player/RichText.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  if (size > (size_t{1} << 20)) return 0;
  std::string rtf = "{\\rtf1 ";
  rtf.append(reinterpret_cast<const char*>(data), size);
  TextDocument doc;
  if (ReadRichText(rtf.data(), rtf.size(), CharFormat{}, &doc) != S_OK) return 0;
  for (const TextRun& run : doc.runs) {
    if (run.start + run.length > doc.text.size() || run.paragraph >= doc.paragraphs.size()) std::abort();
  }
  const std::string written = WriteRichText(doc);
  TextDocument again;
  if (ReadRichText(written.data(), written.size(), CharFormat{}, &again) != S_OK) std::abort();
  return 0;
}

// Feeds arbitrary bytes to the rich text reader as a text element's
// content, writes the document it read and reads that again, then lays
// it out in a box of the width the first byte gives: the reader must stay
// inside its bytes and bounded in depth, every run inside the text it
// built, and the lines' runs inside the box and in the text's order.

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>

#include "programs/player/FontRegistry.h"
#include "programs/player/RichText.h"
#include "programs/player/TextLayout.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  if (size < 1 || size > (size_t{1} << 16)) return 0;
  static FontRegistry fonts;
  const LONG box = 8 + data[0] * 2;
  std::string rtf = "{\\rtf1 ";
  rtf.append(reinterpret_cast<const char*>(data) + 1, size - 1);
  TextDocument doc;
  if (ReadRichText(rtf.data(), rtf.size(), CharFormat{}, &doc) != S_OK) return 0;
  for (const TextRun& run : doc.runs) {
    if (run.start + run.length > doc.text.size() || run.paragraph >= doc.paragraphs.size()) std::abort();
  }
  const std::string written = WriteRichText(doc);
  TextDocument again;
  if (ReadRichText(written.data(), written.size(), CharFormat{}, &again) != S_OK) std::abort();
  // One face for all, so that the registry parses one font, not one per name.
  for (TextRun& run : doc.runs) {
    run.format.face = "DejaVu Sans";
    run.format.height = run.format.width = 1 + run.format.height % 96;
  }
  if (!MeasureRuns(&doc, &fonts)) return 0;
  for (int pass = 0; pass < 2; ++pass) {
    if (LayoutTextRuns(&doc, box, 1.0f) != S_OK) std::abort();
    LinePlacement(&doc, box, 1.0f);
    size_t next = 0;
    for (const TextRun& run : doc.runs) {
      if (run.start != next && (run.kind & kRunKinds) == 0) std::abort();
      next = run.start + run.length;
    }
    if (next != doc.text.size()) std::abort();
    StripGeneratedRuns(&doc);
  }
  ReleaseRunFonts(&doc, &fonts);
  return 0;
}

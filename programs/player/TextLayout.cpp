#include "programs/player/TextLayout.h"

#include <algorithm>
#include <cmath>
#include <strings.h>

#include "platform/base/Utf8.h"
#include "programs/player/FontRegistry.h"
#include "programs/player/GlyphEngine.h"

namespace {

constexpr LONG kTabStep = 12288;  // 48 pixels in 1/256 pixel
constexpr HRESULT kNoRuns = 12;

LONG TwipsToUnits(LONG twips, float scale) { return static_cast<LONG>(std::lround(twips * 256.0 / 15.0 * scale)); }

bool IsText(const TextRun& run) { return (run.kind & kRunKinds) == 0; }
bool EndsLine(const TextRun& run) { return (run.kind & (kRunBreak | kRunGeneratedBreak)) != 0; }

LONG Measure(const TextDocument& doc, const TextRun& run, size_t from, size_t to) {
  if (run.font == nullptr || to <= from) return 0;
  TextExtent size;
  MeasureText(run.font, doc.text.data() + from, to - from, run.format, &size, nullptr);
  return size.width;
}

const ParaFormat& ParagraphOf(const TextDocument& doc, const TextRun& run) {
  static const ParaFormat kPlain;
  return run.paragraph < doc.paragraphs.size() ? doc.paragraphs[run.paragraph] : kPlain;
}

LONG Available(const TextDocument& doc, const TextRun& run, bool firstLine, LONG boxWidth, float scale) {
  const ParaFormat& p = ParagraphOf(doc, run);
  LONG indent = TwipsToUnits(p.leftIndent, scale) + TwipsToUnits(p.rightIndent, scale);
  if (firstLine) indent += TwipsToUnits(p.firstIndent, scale);
  return boxWidth * 256 - indent;
}

// The run cut at `at` (bytes into the text) into the part before, an
// optional skipped run of the blanks from `at` to `resume`, a generated
// break and the rest; the index of the run that starts the next line.
size_t SplitForWrap(TextDocument* doc, size_t index, size_t at, size_t resume) {
  TextRun whole = doc->runs[index];
  const size_t end = whole.start + whole.length;
  std::vector<TextRun> parts;
  TextRun before = whole;
  before.length = at - whole.start;
  before.width = Measure(*doc, before, before.start, at);
  if (before.length > 0) parts.push_back(before);
  if (resume > at) {
    TextRun blanks = whole;
    blanks.kind |= kRunSkipped;
    blanks.start = at;
    blanks.length = resume - at;
    blanks.width = 0;
    parts.push_back(blanks);
  }
  TextRun lineBreak = whole;
  lineBreak.kind = kRunGeneratedBreak | kRunBreak;
  lineBreak.start = resume;
  lineBreak.length = 0;
  lineBreak.width = 0;
  parts.push_back(lineBreak);
  if (end > resume) {
    // The rest's width from the whole one's: measuring the rest again at
    // every line would cost a long paragraph its length once per line.
    TextRun rest = whole;
    rest.start = resume;
    rest.length = end - resume;
    rest.width = std::max<LONG>(0, whole.width - Measure(*doc, whole, whole.start, resume));
    parts.push_back(rest);
  }
  doc->runs.erase(doc->runs.begin() + static_cast<long>(index));
  doc->runs.insert(doc->runs.begin() + static_cast<long>(index), parts.begin(), parts.end());
  return index + parts.size() - (end > resume ? 1 : 0);
}

constexpr size_t kNoWrap = static_cast<size_t>(-1);

LONG LineX(const TextDocument& doc, size_t lineStart, size_t end) {
  LONG x = 0;
  for (size_t k = lineStart; k < end; ++k) {
    if (!(doc.runs[k].kind & kRunSkipped)) x += doc.runs[k].width;
  }
  return x;
}

// The blanks around `b` in the run: where the text before them ends and
// where the next line's text starts.
void BlankSpan(const std::string& text, const TextRun& run, size_t b, size_t* first, size_t* resume) {
  *first = b;
  while (*first > run.start && text[*first - 1] == ' ') --*first;
  *resume = b + 1;
  while (*resume < run.start + run.length && text[*resume] == ' ') ++*resume;
}

// Breaks the line whose last run `index` passes `available` at the last
// blank whose text before it still fits, or inside a word wider than the
// line; the index of the first run of the next line, or kNoWrap when the
// run fits after all. Only the part of the line up to the overflow is
// measured, so a long paragraph costs its length once per line.
size_t WrapRun(TextDocument* doc, size_t index, size_t lineStart, LONG available) {
  const std::string& text = doc->text;
  const TextRun& run = doc->runs[index];
  const LONG x = LineX(*doc, lineStart, index);
  std::vector<MeasuredChar> chars;
  MeasureText(run.font, text.data() + run.start, run.length, run.format, nullptr, &chars, available - x);
  LONG width = x;
  size_t blank = kNoWrap;
  size_t fitting = 0;  // characters that fit
  for (size_t c = 0; c < chars.size(); ++c) {
    const size_t at = run.start + chars[c].offset;
    if (text[at] == ' ' && !(index == lineStart && at == run.start)) blank = at;
    width += chars[c].advance;
    if (width > available) break;
    fitting = c + 1;
  }
  // Measuring stops only past the limit, so a run still inside it fits whole.
  if (width <= available) return kNoWrap;
  for (size_t j = index + 1; blank == kNoWrap && j-- > lineStart;) {
    if (j == index) continue;
    const TextRun& earlier = doc->runs[j];
    if ((earlier.kind & kRunKinds) != 0) continue;
    for (size_t b = earlier.start + earlier.length; b-- > earlier.start;) {
      if (text[b] == ' ' && !(j == lineStart && b == earlier.start)) {
        size_t first = 0, resume = 0;
        BlankSpan(text, earlier, b, &first, &resume);
        if (first == earlier.start && j == lineStart) break;
        return SplitForWrap(doc, j, first, resume);
      }
    }
  }
  if (blank != kNoWrap) {
    size_t first = 0, resume = 0;
    BlankSpan(text, run, blank, &first, &resume);
    if (!(first == run.start && index == lineStart)) return SplitForWrap(doc, index, first, resume);
  }
  // One word wider than the line: as many characters as fit, at least one.
  if (chars.empty()) return kNoWrap;
  const size_t last = std::max<size_t>(fitting, 1) - 1;
  const size_t cut = chars[last].offset + std::max<size_t>(1, utf8::SequenceLength(text.data() + run.start + chars[last].offset,
                                                                                   text.data() + run.start + run.length));
  if (cut >= run.length) return kNoWrap;
  return SplitForWrap(doc, index, run.start + cut, run.start + cut);
}

}  // namespace

bool MeasureRuns(TextDocument* document, FontRegistry* fonts) {
  if (document == nullptr || fonts == nullptr) return false;
  for (TextRun& run : document->runs) {
    if (run.font == nullptr) {
      for (const OpenedFont& opened : document->fonts) {
        if (strcasecmp(opened.face.c_str(), run.format.face.c_str()) == 0) run.font = opened.font;
      }
    }
    if (run.font == nullptr) {
      run.font = fonts->OpenFont(run.format.face);
      if (run.font == nullptr) return false;
      document->fonts.push_back(OpenedFont{run.format.face, run.font});
    }
    float metrics[3];
    FontVerticalMetrics(*run.font, run.format, metrics);
    run.ascent = metrics[0];
    run.descent = metrics[1];
    run.lineGap = metrics[2];
    run.width = IsText(run) ? Measure(*document, run, run.start, run.start + run.length) : 0;
  }
  return true;
}

void ReleaseRunFonts(TextDocument* document, FontRegistry* fonts) {
  if (document == nullptr || fonts == nullptr) return;
  for (const OpenedFont& opened : document->fonts) fonts->ReleaseFont(opened.font);
  document->fonts.clear();
  for (TextRun& run : document->runs) run.font = nullptr;
}

void StripGeneratedRuns(TextDocument* document) {
  if (document == nullptr) return;
  std::vector<TextRun> kept;
  std::vector<size_t> joined;
  for (TextRun& run : document->runs) {
    if (run.kind & kRunGeneratedBreak) continue;
    run.kind &= ~kRunSkipped;
    // Neighbours a wrap cut apart join again, so a new width wraps afresh.
    if (!kept.empty() && IsText(run) && IsText(kept.back()) && kept.back().start + kept.back().length == run.start &&
        kept.back().paragraph == run.paragraph && kept.back().font == run.font &&
        kept.back().format.effects == run.format.effects && kept.back().format.colour == run.format.colour &&
        kept.back().format.height == run.format.height && kept.back().format.face == run.format.face &&
        kept.back().format.width == run.format.width) {
      kept.back().length += run.length;
      if (joined.empty() || joined.back() != kept.size() - 1) joined.push_back(kept.size() - 1);
      continue;
    }
    kept.push_back(run);
  }
  for (size_t k : joined) kept[k].width = Measure(*document, kept[k], kept[k].start, kept[k].start + kept[k].length);
  document->runs = std::move(kept);
}

LONG TabWidth(LONG x, LONG boxWidth, float scale) {
  const LONG step = std::max<LONG>(1, static_cast<LONG>(std::lround(kTabStep * scale)));
  LONG stop = (x / step + 1) * step;
  stop = std::min<LONG>(stop, boxWidth * 256);
  return std::max<LONG>(0, stop - x);
}

LONG AlignLine(const ParaFormat& p, bool notFirstLine, LONG boxWidth, LONG lineWidth, float scale) {
  const LONG start = TwipsToUnits(p.leftIndent + (notFirstLine ? 0 : p.firstIndent), scale);
  const LONG right = boxWidth * 256 - TwipsToUnits(p.rightIndent, scale);
  switch (p.alignment) {
    case kAlignRight: return right - lineWidth;
    case kAlignCentre: return start + ((right - start - lineWidth) >> 1);
    default: return start;
  }
}

HRESULT LayoutTextRuns(TextDocument* doc, LONG boxWidth, float scale) {
  if (doc == nullptr) return E_INVALIDARG;
  LONG x = 0;
  bool firstLine = true;
  size_t lineStart = 0;
  // Every wrap moves at least one character to the next line, so the
  // number of runs stays below three per character.
  for (size_t i = 0; i < doc->runs.size(); ++i) {
    TextRun& run = doc->runs[i];
    if (run.kind & kRunSkipped) continue;
    if (run.kind & (kRunTab | kRunListNumber)) {
      run.width = TabWidth(x, boxWidth, scale);
      x += run.width;
      continue;
    }
    if (EndsLine(run)) {
      x = 0;
      firstLine = (run.kind & kRunParagraphEnd) != 0;
      lineStart = i + 1;
      continue;
    }
    if (!IsText(run)) continue;
    const LONG available = Available(*doc, run, firstLine, boxWidth, scale);
    if (x + run.width <= available) {
      x += run.width;
      continue;
    }
    const size_t next = WrapRun(doc, i, lineStart, available);
    if (next == kNoWrap || next <= lineStart) {
      x += doc->runs[i].width;
      continue;
    }
    x = 0;
    firstLine = false;
    lineStart = next;
    i = next - 1;
  }
  return S_OK;
}

HRESULT LinePlacement(TextDocument* doc, LONG boxWidth, float scale) {
  if (doc == nullptr) return E_INVALIDARG;
  if (doc->runs.empty()) return kNoRuns;
  float top = 0;
  bool firstLine = true;
  size_t begin = 0;
  while (begin < doc->runs.size()) {
    size_t end = begin;
    while (end < doc->runs.size() && !EndsLine(doc->runs[end])) ++end;
    const size_t last = std::min(end, doc->runs.size() - 1);
    float ascent = 0, descent = 0, gap = 0;
    LONG width = 0;
    for (size_t k = begin; k <= last; ++k) {
      const TextRun& run = doc->runs[k];
      if (run.kind & kRunSkipped) continue;
      ascent = std::max(ascent, run.ascent);
      descent = std::max(descent, run.descent);
      gap = std::max(gap, run.lineGap);
      width += run.width;
    }
    const ParaFormat& para = ParagraphOf(*doc, doc->runs[begin]);
    LONG x = AlignLine(para, !firstLine, boxWidth, width, scale);
    for (size_t k = begin; k <= last; ++k) {
      TextRun& run = doc->runs[k];
      run.lineAscent = ascent;
      run.lineDescent = descent;
      run.lineGapMax = gap;
      run.x = x;
      run.top = top + (ascent - run.ascent);
      if (!(run.kind & kRunSkipped)) x += run.width;
    }
    top += ascent + descent + gap + static_cast<float>(para.lineSpacing) * scale;
    firstLine = (doc->runs[last].kind & kRunParagraphEnd) != 0 || !EndsLine(doc->runs[last]);
    begin = last + 1;
  }
  return S_OK;
}

/*
 * Breaks a document's runs into lines and gives each run its place. MeasureRuns comes first, since
 * it supplies the fonts, widths and metrics; LayoutTextRuns then inserts generated breaks, and
 * LinePlacement turns the lines into positions. Before a layout at another width,
 * StripGeneratedRuns takes the earlier wraps out again. Horizontal values are in 1/256 pixel,
 * while box widths come in whole pixels. The passes share their results through the runs
 * themselves.
 */
#include "player/TextLayout.h"

#include <algorithm>
#include <cmath>

#include "player/FontRegistry.h"
#include "player/GlyphEngine.h"

namespace {

constexpr LONG kTabStep = 12288;  // 48 pixels in 1/256 pixel
// A positive HRESULT passes SUCCEEDED, so a caller that cares about an empty document has to
// compare the value.
constexpr HRESULT kNoRuns = 12;

// At 96 pixels per inch, 15 of the 1440 twips in an inch make a pixel: 720 twips at scale 1 are 48
// pixels, or 12288 units.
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

// A box of 100 pixels is 25600 units; a left indent of 150 twips takes 2560 and leaves 23040. A
// negative first-line indent widens the first line.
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
  // Worked on as a copy, because the erase and insert below move the elements of doc->runs.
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
  // Assigning the kind drops flags such as the paragraph end, so the next line does not get the
  // first-line indent. The generated flag is what StripGeneratedRuns looks for.
  lineBreak.kind = kRunGeneratedBreak | kRunBreak;
  lineBreak.start = resume;
  lineBreak.length = 0;
  lineBreak.width = 0;
  parts.push_back(lineBreak);
  if (end > resume) {
    TextRun rest = whole;
    rest.start = resume;
    rest.length = end - resume;
    rest.width = Measure(*doc, rest, resume, end);
    parts.push_back(rest);
  }
  doc->runs.erase(doc->runs.begin() + static_cast<long>(index));
  doc->runs.insert(doc->runs.begin() + static_cast<long>(index), parts.begin(), parts.end());
  // "one two" at index 2, cut at its blank, becomes four runs at 2 to 5, and 2 + 4 - 1 = 5 is
  // "two". With no rest there are three parts, and 5 is whatever follows the break.
  return index + parts.size() - (end > resume ? 1 : 0);
}

constexpr size_t kNoWrap = static_cast<size_t>(-1);

// Breaks the line whose last run `index` passes `available`; the index
// of the first run of the next line, or kNoWrap when the run fits after all.
size_t WrapRun(TextDocument* doc, size_t index, size_t lineStart, LONG available) {
  const std::string& text = doc->text;
  // Looks backwards from the overflowing run for the last blank whose preceding text still fits.
  // An earlier run of the line may hold it, so a word made of several runs moves down whole. In
  // UTF-8 a blank byte is never part of a longer character, so the search can go by bytes.
  for (size_t j = index + 1; j-- > lineStart;) {
    const TextRun& run = doc->runs[j];
    if (!IsText(run) || (run.kind & kRunSkipped)) continue;
    LONG x = 0;
    for (size_t k = lineStart; k < j; ++k) {
      if (!(doc->runs[k].kind & kRunSkipped)) x += doc->runs[k].width;
    }
    for (size_t b = run.start + run.length; b-- > run.start;) {
      if (text[b] != ' ') continue;
      if (j == lineStart && b == run.start) break;
      if (x + Measure(*doc, run, run.start, b) > available) continue;
      // The neighbouring blanks are taken in too, so that none of them ends this line or starts
      // the next.
      size_t first = b;
      while (first > run.start && text[first - 1] == ' ') --first;
      size_t resume = b + 1;
      while (resume < run.start + run.length && text[resume] == ' ') ++resume;
      // Blanks at the very start of the line would leave nothing before the break, so they are no
      // place to wrap.
      if (first == run.start && j == lineStart) continue;
      return SplitForWrap(doc, j, first, resume);
    }
  }
  // One word wider than the line: as many characters as fit, at least one.
  const TextRun& run = doc->runs[index];
  LONG x = 0;
  for (size_t k = lineStart; k < index; ++k) {
    if (!(doc->runs[k].kind & kRunSkipped)) x += doc->runs[k].width;
  }
  std::vector<MeasuredChar> chars;
  MeasureText(run.font, text.data() + run.start, run.length, run.format, nullptr, &chars);
  // Starting with the first character accepted guarantees progress in a box of any width. With
  // advances of 3000 and 7000 units available, the sums are 3000, 6000 and 9000, so the cut falls
  // after two characters.
  size_t cut = chars.size() > 1 ? chars[1].offset : run.length;
  for (size_t c = 0; c < chars.size(); ++c) {
    x += chars[c].advance;
    if (x > available) break;
    cut = c + 1 < chars.size() ? chars[c + 1].offset : run.length;
  }
  if (cut >= run.length) return kNoWrap;
  return SplitForWrap(doc, index, run.start + cut, run.start + cut);
}

}  // namespace

// Opens fonts just for runs that lack one, so it can be repeated to measure again. The first run
// without a font ends it with false, and later runs are left unmeasured. Tabs get width 0 here, as
// theirs depends on where they fall in the line.
bool MeasureRuns(TextDocument* document, FontRegistry* fonts) {
  if (document == nullptr || fonts == nullptr) return false;
  for (TextRun& run : document->runs) {
    if (run.font == nullptr) run.font = fonts->OpenFont(run.format.face);
    if (run.font == nullptr) return false;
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
  for (TextRun& run : document->runs) {
    fonts->ReleaseFont(run.font);
    run.font = nullptr;
  }
}

void StripGeneratedRuns(TextDocument* document) {
  if (document == nullptr) return;
  std::vector<TextRun> kept;
  for (TextRun& run : document->runs) {
    if (run.kind & kRunGeneratedBreak) continue;
    // The blanks hidden at a wrap count as text again; their stored width is 0, which is why a
    // joined run is measured afresh.
    run.kind &= ~kRunSkipped;
    // Neighbours a wrap cut apart join again, so a new width wraps afresh.
    if (!kept.empty() && IsText(run) && IsText(kept.back()) && kept.back().start + kept.back().length == run.start &&
        kept.back().paragraph == run.paragraph && kept.back().font == run.font &&
        kept.back().format.effects == run.format.effects && kept.back().format.colour == run.format.colour &&
        kept.back().format.height == run.format.height && kept.back().format.face == run.format.face &&
        kept.back().format.width == run.format.width) {
      kept.back().length += run.length;
      kept.back().width = Measure(*document, kept.back(), kept.back().start, kept.back().start + kept.back().length);
      continue;
    }
    kept.push_back(run);
  }
  document->runs = std::move(kept);
}

// Goes to the next stop strictly after x: from 15000 to 24576, a width of 9576, and from exactly
// 12288 a full step. The box edge limits the stop, and past the edge the width is 0. The step is
// at least 1, so a tiny scale cannot cause a division by zero.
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
    // Centres between the indents: in 25600 units without indents, a line of 5600 starts at 10000.
    // A line wider than the space sticks out on both sides.
    case kAlignCentre: return start + ((right - start - lineWidth) >> 1);
    default: return start;
  }
}

// Fills lines greedily: x is the width used so far, and a run that passes the available width is
// handed to WrapRun.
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
      // The first-line indent comes back after a paragraph end, but not after a plain line break.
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
    // WrapRun may rebuild doc->runs, so `run` must not be used after this call; the code below
    // goes through the index again.
    const size_t next = WrapRun(doc, i, lineStart, available);
    if (next == kNoWrap || next <= lineStart) {
      x += doc->runs[i].width;
      continue;
    }
    x = 0;
    firstLine = false;
    lineStart = next;
    // The loop's increment lands on `next`. The cut can lie in an earlier run than i, so the runs
    // moved to the new line are walked again with x at 0.
    i = next - 1;
  }
  return S_OK;
}

// Takes two passes over each line, since a run's place depends on the largest ascent and the full
// width of its line.
HRESULT LinePlacement(TextDocument* doc, LONG boxWidth, float scale) {
  if (doc == nullptr) return E_INVALIDARG;
  if (doc->runs.empty()) return kNoRuns;
  float top = 0;
  bool firstLine = true;
  size_t begin = 0;
  while (begin < doc->runs.size()) {
    size_t end = begin;
    while (end < doc->runs.size() && !EndsLine(doc->runs[end])) ++end;
    // The break belongs to the line it ends, so an empty line still gets its height from it; the
    // last line may have none.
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
      // Puts the runs on one baseline: with ascents 20 and 12 in a line at top 0, the tops are 0
      // and 8, and both baselines lie at 20.
      run.top = top + (ascent - run.ascent);
      if (!(run.kind & kRunSkipped)) x += run.width;
    }
    top += ascent + descent + gap + static_cast<float>(para.lineSpacing) * scale;
    firstLine = (doc->runs[last].kind & kRunParagraphEnd) != 0 || !EndsLine(doc->runs[last]);
    begin = last + 1;
  }
  return S_OK;
}

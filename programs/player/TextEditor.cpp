/*
 * Turns caret positions into runs and bytes of a TextDocument and edits the document through them.
 * TextUnits lists the positions; SplitAt, Delete and Text work from that list, and Length counts
 * by the same rules without building it. Insertions and format changes go through SplitAt when
 * they need a run boundary, and Renumber then restores the run starts after the text has grown or
 * shrunk. A list of units describes the runs as they were when it was made, so it is read anew
 * after a split or an insertion.
 */
#include "programs/player/TextEditor.h"

#include <algorithm>
#include <strings.h>

#include "platform/base/Utf8.h"

namespace {

bool IsEnd(const TextRun& run) { return (run.kind & kRunEnd) != 0; }
bool IsLayoutBreak(const TextRun& run) { return (run.kind & kRunGeneratedBreak) != 0; }

// Counts as TextUnits does: a byte that starts no valid sequence is one position, so the index
// moves on at least one byte and the loop ends on malformed text too.
size_t CountUnits(const std::string& text) {
  size_t count = 0;
  for (size_t i = 0; i < text.size(); ++count) {
    i += std::max<size_t>(1, utf8::SequenceLength(text.data() + i, text.data() + text.size()));
  }
  return count;
}

}  // namespace

std::vector<TextUnit> TextUnits(const TextDocument& doc) {
  std::vector<TextUnit> units;
  for (size_t r = 0; r < doc.runs.size(); ++r) {
    const TextRun& run = doc.runs[r];
    // Runs behind the end marker have no positions, so the caret cannot get past it.
    if (IsEnd(run)) break;
    // List numbers and breaks made by the layout are skipped. A caret position therefore stays the
    // same when the text wraps at another width.
    if (IsLayoutBreak(run) || (run.kind & kRunListNumber)) continue;
    if (run.kind & (kRunTab | kRunBreak)) {
      units.push_back(TextUnit{r, 0, 0});
      continue;
    }
    // Text, and the blanks a wrap set aside.
    const size_t end = std::min(run.start + run.length, doc.text.size());
    // Bytes are cut at the end of the run as well as of the text, so a unit never reaches into the
    // next run. A run "aé" gives two units, {r, 0, 1} and {r, 1, 2}.
    for (size_t at = run.start; at < end;) {
      const size_t bytes = std::max<size_t>(1, utf8::SequenceLength(doc.text.data() + at, doc.text.data() + end));
      units.push_back(TextUnit{r, at - run.start, bytes});
      at += bytes;
    }
  }
  return units;
}

// The order of the steps decides when a change names several properties: size goes before width,
// and automatic colour before a colour of its own, so the later and more specific one wins.
void ApplyCharFormat(const CharFormat& change, CharFormat* f) {
  const DWORD m = change.mask;
  for (DWORD bit = 1; bit <= 0x8000; bit <<= 1) {
    if ((kMaskEffects & bit) && (m & bit)) {
      f->mask |= bit;
      f->effects = (f->effects & ~bit) | (change.effects & bit);
    }
  }
  // Automatic and explicit colour exclude each other; taking one clears the mask and effect bits
  // of the other, here and in the colour step below.
  if (m & kEffectAutoColour) {
    f->mask &= ~(kMaskColour | kEffectAutoColour);
    f->effects &= ~(kEffectColour | kEffectAutoColour);
    f->mask |= kEffectAutoColour;
    f->effects |= change.effects & kEffectAutoColour;
  }
  // A new size also resets the width, so a change of size alone leaves no old proportion behind.
  // With size 400 and width 200 both masked, the next step puts the width back to 200.
  if (m & kMaskSize) {
    f->height = f->width = change.height;
    f->mask |= kMaskSize;
  }
  if (m & kMaskWidth) {
    f->width = change.width;
    f->mask |= kMaskWidth;
  }
  if (m & kMaskColour) {
    f->colour = change.colour & 0xFFFFFF;
    f->mask = (f->mask & ~kEffectAutoColour) | kMaskColour;
    f->effects = (f->effects & ~kEffectAutoColour) | kEffectColour;
  }
  if (m & kMaskKerning) {
    f->kerning = change.kerning;
    f->mask |= kMaskKerning;
  }
  // Face and charset travel as a pair: either mask bit copies both, and an empty face changes
  // neither. The name is held to 31 bytes.
  if ((m & (kMaskFace | kMaskCharset)) && !change.face.empty()) {
    f->face = change.face.substr(0, 31);
    f->charset = change.charset;
    f->mask |= kMaskFace | kMaskCharset;
  }
}

// The first run that counts gives the values and a full mask; each later run only takes bits away.
// Heights 200 and 240 leave 200 in the result but clear kMaskSize, so a caller must look at the
// mask before using a value. Without such a run the output is left untouched.
bool CommonCharFormat(const TextDocument& doc, size_t first, size_t last, CharFormat* out) {
  bool found = false;
  last = std::min(last, doc.runs.size());
  for (size_t r = first; r < last; ++r) {
    const TextRun& run = doc.runs[r];
    if (IsEnd(run) || IsLayoutBreak(run)) continue;
    const CharFormat& f = run.format;
    if (!found) {
      *out = f;
      out->mask = kMaskAll;
      found = true;
      continue;
    }
    if (f.height != out->height) out->mask &= ~kMaskSize;
    if (f.width != out->width) out->mask &= ~kMaskWidth;
    // Equal colour values are not enough: a run that has its own colour and one that has not
    // differ in kEffectColour, and count as different.
    if (f.colour != out->colour || ((f.effects ^ out->effects) & kEffectColour)) out->mask &= ~kMaskColour;
    if (f.kerning != out->kerning) out->mask &= ~kMaskKerning;
    if (f.charset != out->charset) out->mask &= ~kMaskCharset;
    if (strcasecmp(f.face.c_str(), out->face.c_str()) != 0) out->mask &= ~kMaskFace;
    // The XOR holds the effect bits in which this run differs from the first, and those bits leave
    // the mask.
    out->mask &= ~((f.effects ^ out->effects) & (kMaskEffects | kEffectAutoColour));
  }
  return found;
}

// Must skip and count the same runs as TextUnits, since its result is used to clamp positions that
// are then looked up in that list.
size_t TextEditor::Length() const {
  size_t count = 0;
  for (const TextRun& run : doc_->runs) {
    if (IsEnd(run)) break;
    if (IsLayoutBreak(run) || (run.kind & kRunListNumber)) continue;
    if (run.kind & (kRunTab | kRunBreak)) {
      ++count;
      continue;
    }
    const size_t end = std::min(run.start + run.length, doc_->text.size());
    if (run.start < end) count += CountUnits(doc_->text.substr(run.start, end - run.start));
  }
  return count;
}

// A document without an end marker gives the run count, so callers compare the index with the size
// before they read that run.
size_t TextEditor::EndRun() const {
  for (size_t r = 0; r < doc_->runs.size(); ++r) {
    if (IsEnd(doc_->runs[r])) return r;
  }
  return doc_->runs.size();
}

// Starts are summed from the lengths alone. Whoever changes the text must change the run's length
// by the same bytes first, or every later run points at the wrong text.
void TextEditor::Renumber() {
  size_t at = 0;
  for (TextRun& run : doc_->runs) {
    run.start = at;
    at += run.length;
  }
}

// A cut in "abcdef" at position 2 leaves a run of length 2 and inserts one with start 2 and length
// 4, and the index of the second is returned. The text itself is not touched, so no renumbering is
// needed.
size_t TextEditor::SplitAt(size_t at) {
  const std::vector<TextUnit> units = TextUnits(*doc_);
  if (at >= units.size()) return EndRun();
  const TextUnit u = units[at];
  // Tabs, breaks and the first character of a run already lie on a boundary; cutting there would
  // leave an empty run.
  if (u.bytes == 0 || u.offset == 0) return u.run;
  TextRun tail = doc_->runs[u.run];
  tail.start += u.offset;
  tail.length -= u.offset;
  doc_->runs[u.run].length = u.offset;
  doc_->runs.insert(doc_->runs.begin() + static_cast<long>(u.run) + 1, tail);
  return u.run + 1;
}

// Follows the choice InsertText makes without a format: the character before the caret first, then
// what stands at the caret, then the run before the end marker. In a document of nothing but the
// end marker, the marker's own format is used. A change to one of the two needs the same change in
// the other.
CharFormat TextEditor::FormatAt(size_t at) const {
  const std::vector<TextUnit> units = TextUnits(*doc_);
  at = std::min(at, units.size());
  if (at > 0 && units[at - 1].bytes > 0) return doc_->runs[units[at - 1].run].format;
  if (at < units.size()) return doc_->runs[units[at].run].format;
  const size_t end = EndRun();
  if (end > 0 && end <= doc_->runs.size()) return doc_->runs[end - 1].format;
  return end < doc_->runs.size() ? doc_->runs[end].format : CharFormat{};
}

size_t TextEditor::InsertText(size_t at, const std::string& input, const CharFormat* format) {
  at = std::min(at, Length());
  // The limit counts stored bytes. The input is cut to what is left before it is taken apart,
  // through FitLength so that the cut follows whole sequences.
  const size_t room = kMaxTextBytes > doc_->text.size() ? kMaxTextBytes - doc_->text.size() : 0;
  const std::string text = input.substr(0, utf8::FitLength(input.data(), input.size(), room));
  size_t i = 0;
  while (i < text.size()) {
    const size_t mark = text.find_first_of("\t\r\n", i);
    const std::string chars = text.substr(i, mark == std::string::npos ? std::string::npos : mark - i);
    if (!chars.empty()) {
      const std::vector<TextUnit> units = TextUnits(*doc_);
      size_t r = 0;
      size_t byteAt = 0;
      // Plain typing extends a neighbouring text run and so makes no new ones; a given format
      // always gets a run of its own, even if it equals the neighbour's.
      if (format == nullptr && at > 0 && units[at - 1].bytes > 0) {
        const TextUnit& before = units[at - 1];
        r = before.run;
        byteAt = doc_->runs[r].start + before.offset + before.bytes;
      } else if (format == nullptr && at < units.size() && units[at].bytes > 0) {
        r = units[at].run;
        byteAt = doc_->runs[r].start + units[at].offset;
      } else {
        // A run of its own before a tab, a break or the end marker.
        r = SplitAt(at);
        const size_t count = doc_->runs.size();
        TextRun run;
        // At the end of the text the new run copies the one before it, elsewhere the one it is put
        // in front of. Kind, length and width are then cleared, and paragraph and start come from
        // the run at the insertion point, so that it belongs to the paragraph it stands in.
        if (r > 0 && (r >= count || IsEnd(doc_->runs[r]))) run = doc_->runs[r - 1];
        else if (r < count) run = doc_->runs[r];
        run.kind = 0;
        run.length = 0;
        run.width = 0;
        run.paragraph = r < count ? doc_->runs[r].paragraph : run.paragraph;
        run.start = r < count ? doc_->runs[r].start : doc_->text.size();
        if (format != nullptr) {
          // The copied font belongs to the old face and must not be used with another one.
          if (strcasecmp(format->face.c_str(), run.format.face.c_str()) != 0) run.font = nullptr;
          run.format = *format;
        }
        doc_->runs.insert(doc_->runs.begin() + static_cast<long>(r), run);
        byteAt = run.start;
      }
      // Text, run length and starts change together here; the next piece of the input looks up its
      // byte position from the starts.
      doc_->text.insert(byteAt, chars);
      doc_->runs[r].length += chars.size();
      Renumber();
      at += CountUnits(chars);
    }
    if (mark == std::string::npos) break;
    if (text[mark] == '\t') {
      at = InsertTab(at);
      i = mark + 1;
    } else {
      at = InsertParagraphBreak(at);
      // A "\r\n" pair makes one break, so "a\r\nb" advances the caret by 3.
      i = mark + ((text[mark] == '\r' && mark + 1 < text.size() && text[mark + 1] == '\n') ? 2 : 1);
    }
  }
  return at;
}

// Marks hold no text: a run of length 0 is put in, with the format of the run before it.
size_t TextEditor::InsertMark(size_t at, DWORD kind) {
  at = std::min(at, Length());
  const size_t r = SplitAt(at);
  const size_t count = doc_->runs.size();
  TextRun mark;
  if (r > 0) mark = doc_->runs[r - 1];
  else if (r < count) mark = doc_->runs[r];
  const size_t paragraph = r < count ? doc_->runs[r].paragraph : mark.paragraph;
  mark.kind = kind;
  mark.length = 0;
  mark.width = 0;
  mark.paragraph = paragraph;
  mark.start = r < count ? doc_->runs[r].start : doc_->text.size();
  doc_->runs.insert(doc_->runs.begin() + static_cast<long>(r), mark);
  // The break stays in the paragraph it ends, and everything behind it moves one paragraph on.
  // Breaking "abcd" after "ab" in paragraph 0 leaves "ab" and the break in 0, while "cd" and the
  // end marker go to 1, a copy of 0.
  if (kind & kRunParagraphEnd) {
    if (doc_->paragraphs.size() <= paragraph) doc_->paragraphs.resize(paragraph + 1);
    doc_->paragraphs.insert(doc_->paragraphs.begin() + static_cast<long>(paragraph) + 1, doc_->paragraphs[paragraph]);
    for (size_t k = r + 1; k < doc_->runs.size(); ++k) ++doc_->runs[k].paragraph;
  }
  Renumber();
  return at + 1;
}

size_t TextEditor::InsertTab(size_t at) { return InsertMark(at, kRunTab); }

size_t TextEditor::InsertParagraphBreak(size_t at) { return InsertMark(at, kRunBreak | kRunParagraphEnd); }

// Leaves the run starts alone, since a mark has no bytes. The erased run's index then names the
// run behind it, where the renumbering of paragraphs begins.
void TextEditor::DeleteMark(size_t run, bool formatOfLater) {
  const auto runAt = doc_->runs.begin() + static_cast<long>(run);
  const size_t paragraph = doc_->runs[run].paragraph;
  const bool endsParagraph = (doc_->runs[run].kind & kRunParagraphEnd) != 0;
  doc_->runs.erase(runAt);
  // A tab, or a break with no paragraph after it, joins nothing.
  if (!endsParagraph || paragraph + 1 >= doc_->paragraphs.size()) return;
  if (formatOfLater) doc_->paragraphs[paragraph] = doc_->paragraphs[paragraph + 1];
  doc_->paragraphs.erase(doc_->paragraphs.begin() + static_cast<long>(paragraph) + 1);
  for (size_t r = run; r < doc_->runs.size(); ++r) {
    if (doc_->runs[r].paragraph > paragraph) --doc_->runs[r].paragraph;
  }
}

size_t TextEditor::Delete(size_t from, size_t to, bool formatOfLater) {
  // The positions are read once and the range removed from its end, a
  // run's characters at a time: what lies before a removal keeps its run
  // and its offset, so a large cut costs one pass, not one per character.
  const std::vector<TextUnit> units = TextUnits(*doc_);
  to = std::min(to, units.size());
  for (size_t i = to; i > from;) {
    const TextUnit last = units[i - 1];
    if (last.bytes == 0) {
      DeleteMark(last.run, formatOfLater);
      --i;
      continue;
    }
    // Gathers the characters of the range that lie in the same run, to remove them with one erase.
    // Taking positions 1 to 4 out of "abcdef" gives offset 1 and 3 bytes.
    size_t first = i - 1;
    while (first > from && units[first - 1].run == last.run) --first;
    TextRun& run = doc_->runs[last.run];
    const size_t offset = units[first].offset;
    const size_t bytes = last.offset + last.bytes - offset;
    doc_->text.erase(run.start + offset, bytes);
    run.length -= bytes;
    // A run emptied by the cut is dropped; indices of the runs before it, which the remaining
    // units use, stay valid.
    if (run.length == 0) doc_->runs.erase(doc_->runs.begin() + static_cast<long>(last.run));
    i = first;
  }
  // Starts behind a removal are out of date during the loop, which is harmless because it only
  // goes towards the front.
  Renumber();
  return std::min(from, to);
}

std::string TextEditor::Text(size_t from, size_t to) const {
  const std::vector<TextUnit> units = TextUnits(*doc_);
  std::string out;
  for (size_t i = from; i < std::min(to, units.size()); ++i) {
    const TextUnit& u = units[i];
    const TextRun& run = doc_->runs[u.run];
    if (u.bytes > 0) out.append(doc_->text, run.start + u.offset, u.bytes);
    else out += (run.kind & kRunTab) ? "\t" : "\r\n";
  }
  return out;
}

void TextEditor::SetCharFormat(size_t from, size_t to, const CharFormat& change) {
  to = std::min(to, Length());
  if (from >= to) return;
  // The front must be cut first: the second cut only inserts behind that index, so `first` stays
  // right. In the other order the cut at `from` would shift `last`.
  const size_t first = SplitAt(from);
  const size_t last = SplitAt(to);
  for (size_t r = first; r < last && r < doc_->runs.size(); ++r) {
    TextRun& run = doc_->runs[r];
    if (IsEnd(run)) continue;
    const std::string face = run.format.face;
    ApplyCharFormat(change, &run.format);
    if (strcasecmp(face.c_str(), run.format.face.c_str()) != 0) run.font = nullptr;
  }
}

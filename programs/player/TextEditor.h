#pragma once
// Editing a text document at caret positions. A position counts the
// characters (whole UTF-8 sequences), tabs and line breaks before it, so
// it names the same place whether or not the lines are laid out: layout
// only cuts text runs and adds breaks of its own, which are no positions.
// Edits are made on the document without its layout; the text and the
// runs stay in step (every run starts where the one before it ends).

#include <string>
#include <vector>

#include "platform/base/WinTypes.h"
#include "programs/player/TextModel.h"

// One position's character: `bytes` of the run from `offset`; a tab or a
// line break has 0 bytes.
struct TextUnit {
  size_t run = 0;
  size_t offset = 0;
  size_t bytes = 0;
};

// The positions of a document, laid out or not; the end marker ends them.
std::vector<TextUnit> TextUnits(const TextDocument& document);

// The properties of a format that a change sets: the effect bits named in
// the mask, and the valued ones (size, width, colour, kerning, charset,
// face) by their own mask bits.
constexpr DWORD kMaskKerning = 0x200;
constexpr DWORD kMaskWidth = 0x400;
constexpr DWORD kMaskFace = 0x800;
constexpr DWORD kMaskColour = 0x1000;
constexpr DWORD kMaskSize = 0x2000;
constexpr DWORD kMaskCharset = 0x4000;
constexpr DWORD kMaskEffects = 0x1 | 0x2 | 0x4 | 0x8 | 0x10 | 0x20 | 0x80 | 0x100 | 0x8000;
constexpr DWORD kMaskAll = 0xFFFF;

// The masked properties of `change` given to `format`.
void ApplyCharFormat(const CharFormat& change, CharFormat* format);
// The format common to the runs [first, last) of text, tabs and breaks:
// the first one's values, its mask keeping only what every run agrees on.
// False without such a run.
bool CommonCharFormat(const TextDocument& document, size_t first, size_t last, CharFormat* format);

class TextEditor {
 public:
  // Edits stop at this many bytes of text.
  static constexpr size_t kMaxTextBytes = size_t{1} << 20;

  explicit TextEditor(TextDocument* document) : doc_(document) {}

  // Positions before the end marker.
  size_t Length() const;
  // Inserts UTF-8 text; "\t" makes tabs and "\r\n", "\r" or "\n" line
  // breaks that end paragraphs. Without `format` the text takes the
  // format of the run before the caret (after a break: of the run after
  // it). The caret position behind the inserted text; `at` when nothing
  // fitted.
  size_t InsertText(size_t at, const std::string& text, const CharFormat* format = nullptr);
  size_t InsertTab(size_t at);
  // A paragraph break; the new paragraph keeps the format of the one it
  // was cut from.
  size_t InsertParagraphBreak(size_t at);
  // Removes the positions [from, to). A removed paragraph break joins two
  // paragraphs into one of the format of the paragraph after it when
  // `formatOfLater`, else of the one before it. Returns from.
  size_t Delete(size_t from, size_t to, bool formatOfLater = true);
  // The text of [from, to): tabs as "\t", breaks as "\r\n".
  std::string Text(size_t from, size_t to) const;
  // The format the characters typed at `at` take.
  CharFormat FormatAt(size_t at) const;
  // The masked properties of `change` given to the runs of [from, to).
  void SetCharFormat(size_t from, size_t to, const CharFormat& change);
  // The run index before which `at` lies, a text run cut there first.
  size_t SplitAt(size_t at);
  // Every run starts where the one before it ends.
  void Renumber();

 private:
  size_t EndRun() const;
  // Removes a tab or break run; a paragraph break joins its paragraphs.
  void DeleteMark(size_t run, bool formatOfLater);
  size_t InsertMark(size_t at, DWORD kind);

  TextDocument* doc_;
};

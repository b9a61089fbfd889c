#pragma once
// The text of a TEXT element: its characters (UTF-8) split into runs of one
// character format, the formats of its paragraphs, and what line layout
// adds to every run (width, metrics, place).

#include <string>
#include <vector>

#include "platform/base/WinTypes.h"
#include "platform/gdi/TrueTypeFont.h"

using lumira::gdi::TrueTypeFont;

enum CharEffect : DWORD {
  kEffectBold = 0x1,
  kEffectItalic = 0x2,
  kEffectUnderline = 0x4,
  kEffectStrikeout = 0x8,
  kEffectSubscript = 0x10,
  kEffectSuperscript = 0x20,
  kEffectAutoColour = 0x40,
  kEffectAllCaps = 0x80,
  kEffectAllLower = 0x100,
  kEffectColour = 0x1000,
  kEffectSmallCaps = 0x8000,
};

// Kinds of runs kept in the same word as the effects.
enum RunKind : DWORD {
  kRunTab = 0x10000,
  kRunBreak = 0x20000,
  kRunGeneratedBreak = 0x40000,
  kRunSkipped = 0x80000,
  kRunEnd = 0x100000,
  kRunParagraphEnd = 0x200000,
  kRunListNumber = 0x400000,
};
constexpr DWORD kRunKinds = kRunTab | kRunBreak | kRunGeneratedBreak | kRunSkipped | kRunEnd | kRunParagraphEnd |
                            kRunListNumber;

struct CharFormat {
  DWORD mask = 0;
  DWORD effects = 0;
  LONG height = 11;  // points
  LONG width = 11;   // points; equal to height unless stretched
  DWORD colour = 0;  // 0x00RRGGBB
  LONG charset = 0;
  LONG kerning = 0;  // font units after every character
  std::string face = "Arial";
  float m11 = 1, m12 = 0, m21 = 0, m22 = 1;
  float originX = 0, originY = 0;  // 1/256 pixel
};

enum TextAlignment : int { kAlignLeft = 0, kAlignRight = 1, kAlignCentre = 2, kAlignJustified = 3 };

struct ParaFormat {
  int alignment = kAlignLeft;
  LONG firstIndent = 0;  // twips
  LONG leftIndent = 0;
  LONG rightIndent = 0;
  LONG lineSpacing = 0;  // pixels
};

struct TextRun {
  DWORD kind = 0;  // RunKind bits; the characters' effects are in format
  size_t start = 0;   // bytes into the document's text
  size_t length = 0;
  size_t paragraph = 0;
  CharFormat format;
  TrueTypeFont* font = nullptr;  // resolved when the runs are measured
  LONG width = 0;                // 1/256 pixel
  float ascent = 0, descent = 0, lineGap = 0;
  float lineAscent = 0, lineDescent = 0, lineGapMax = 0;
  LONG x = 0;     // 1/256 pixel from the text box's left edge
  float top = 0;  // pixels from the text box's top edge
};

struct OpenedFont {
  std::string face;
  TrueTypeFont* font = nullptr;
};

struct TextDocument {
  std::string text;
  std::vector<TextRun> runs;
  std::vector<ParaFormat> paragraphs;
  // One font of the registry per face; runs (and the runs a wrap splits
  // off) point into it and hand nothing back themselves.
  std::vector<OpenedFont> fonts;
};

// Appends characters as a run of one format in the last paragraph.
inline void AppendTextRun(TextDocument* doc, const std::string& text, const CharFormat& format) {
  if (text.empty()) return;
  TextRun run;
  run.start = doc->text.size();
  run.length = text.size();
  run.paragraph = doc->paragraphs.empty() ? 0 : doc->paragraphs.size() - 1;
  run.format = format;
  doc->text += text;
  doc->runs.push_back(run);
}

// Appends a tab, break or end run; a paragraph end starts a new paragraph
// of `next`'s format, after the ended one took `ended`'s.
inline void AppendMarkRun(TextDocument* doc, DWORD kind, const CharFormat& format, const ParaFormat& ended,
                          const ParaFormat& next) {
  TextRun run;
  run.kind = kind;
  run.start = doc->text.size();
  run.paragraph = doc->paragraphs.empty() ? 0 : doc->paragraphs.size() - 1;
  run.format = format;
  doc->runs.push_back(run);
  if (kind & kRunParagraphEnd) {
    if (!doc->paragraphs.empty()) doc->paragraphs.back() = ended;
    doc->paragraphs.push_back(next);
  }
}

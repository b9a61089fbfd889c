/*
 * Turns RTF into a TextDocument of formatted runs and turns such a document back into RTF.
 * ReadRichText builds a Reader whose Run walks the bytes once: braces save and restore the group
 * state, control words go to Word, and text goes through Byte or Character into pending_. Flush
 * has to empty pending_ into a run before the format changes, because the run takes the format
 * that holds at that moment. 8-bit text passes through an EightBitDecoder, which may hold a lead
 * byte between calls. WriteRichText collects faces and colours first, since the runs name them by
 * index.
 */
#include "programs/player/RichText.h"

#include <algorithm>
#include <cstring>
#include <memory>
#include <strings.h>
#include <vector>

#include "platform/base/CodePage.h"
#include "platform/base/Utf8.h"
#include "programs/player/PlayerText.h"

namespace {

constexpr int kMaxDepth = 64;
constexpr size_t kMaxTableEntries = 256;
constexpr size_t kMaxWordChars = 32;
// Caps a parameter while its digits are read: 16777216 × 10 + 9 still fits 32 bits, so a long row
// of digits cannot overflow.
constexpr LONG kMaxParameter = 1 << 24;
constexpr LONG kSymbolCharset = 2;

struct FontEntry {
  std::string face;
  LONG charset = 0;
};

// Where the text of the current group goes: into the document, into one of the two tables, or
// nowhere.
enum Destination : int { kBody = 0, kFontTable, kColourTable, kSkipped };

// What "{" saves and "}" brings back. The destination is part of it, so a font table or a skipped
// group ends by itself when its brace closes.
struct GroupState {
  CharFormat format;
  int destination = kBody;
  int unicodeSkip = 1;
  LONG fontNumber = -1;
};

// Reads one text and is then done with. It keeps pointers into the caller's bytes and to the
// caller's document, so both must outlive it.
class Reader {
 public:
  Reader(const char* rtf, size_t length, const CharFormat& defaults, TextDocument* doc)
      : at_(rtf), end_(rtf + length), defaults_(defaults), doc_(doc) {}

  HRESULT Run();

 private:
  void Flush();
  void AddMark(DWORD kind);
  void Word(const std::string& word, bool hasParameter, LONG parameter);
  void Byte(unsigned char byte);
  void Character(char32_t c);
  LONG CurrentCharset() const;
  void FontTableText(char c);

  const char* at_;
  const char* end_;
  CharFormat defaults_;
  TextDocument* doc_;
  std::vector<GroupState> stack_;
  GroupState state_;
  ParaFormat paragraph_;
  std::string pending_;
  // Kept while bytes of one character set follow each other, so that a
  // double-byte character may come as two \\'xx.
  std::unique_ptr<EightBitDecoder> decoder_;
  LONG decoderCharset_ = 0;
  std::vector<FontEntry> fonts_;
  // Runs parallel to fonts_: entry k holds the number that \f uses for fonts_[k]. The numbers need
  // not be consecutive, so they are searched and not used as an index.
  std::vector<LONG> fontNumbers_;
  std::vector<DWORD> colours_;
  DWORD red_ = 0, green_ = 0, blue_ = 0;
  bool colourGiven_ = false;
  int skipChars_ = 0;
};

void Reader::Flush() {
  AppendTextRun(doc_, pending_, state_.format);
  pending_.clear();
}

void Reader::AddMark(DWORD kind) {
  Flush();
  AppendMarkRun(doc_, kind, state_.format, paragraph_, paragraph_);
}

LONG Reader::CurrentCharset() const { return state_.format.charset; }

void Reader::Character(char32_t c) {
  if (skipChars_ > 0) {
    --skipChars_;
    return;
  }
  if (state_.destination != kBody) return;
  utf8::Append(pending_, c);
}

void Reader::Byte(unsigned char byte) {
  if (skipChars_ > 0) {
    --skipChars_;
    return;
  }
  if (state_.destination == kFontTable) {
    FontTableText(static_cast<char>(byte));
    return;
  }
  if (state_.destination != kBody) return;
  // A change of character set needs a new decoder. A lead byte still waiting in the old one is
  // dropped with it.
  if (!decoder_ || decoderCharset_ != CurrentCharset()) {
    decoderCharset_ = CurrentCharset();
    decoder_ = std::make_unique<EightBitDecoder>(decoderCharset_);
  }
  decoder_->Feed(byte, &pending_);
}

void Reader::FontTableText(char c) {
  // Name bytes that come before any \f word have no entry to go to.
  if (fonts_.empty() || fontNumbers_.size() != fonts_.size()) return;
  if (c == ';') return;  // ends the entry's name
  // Names are kept to 31 bytes; what follows is dropped.
  if (fonts_.back().face.size() < 31) fonts_.back().face += c;
}

// Applies one control word. The tables take their words first, then the words that open another
// destination, and what is left counts in body text alone.
void Reader::Word(const std::string& word, bool has, LONG value) {
  CharFormat& f = state_.format;
  auto effect = [&](DWORD bit) {
    // A word with the parameter 0 turns its effect off.
    if (has && value == 0) f.effects &= ~bit;
    else f.effects |= bit;
  };
  if (state_.destination == kFontTable) {
    if (word == "f" && fonts_.size() < kMaxTableEntries) {
      fonts_.push_back(FontEntry{});
      fontNumbers_.push_back(value);
    } else if (word == "fcharset" && !fonts_.empty()) {
      fonts_.back().charset = value;
    }
    return;
  }
  if (state_.destination == kColourTable) {
    // The parts gather in red_, green_ and blue_ until the ";" in Run stores the entry.
    // colourGiven_ tells a black entry from an empty one.
    if (word == "red") red_ = static_cast<DWORD>(std::clamp<LONG>(value, 0, 255)), colourGiven_ = true;
    if (word == "green") green_ = static_cast<DWORD>(std::clamp<LONG>(value, 0, 255)), colourGiven_ = true;
    if (word == "blue") blue_ = static_cast<DWORD>(std::clamp<LONG>(value, 0, 255)), colourGiven_ = true;
    return;
  }
  if (word == "fonttbl") { state_.destination = kFontTable; return; }
  if (word == "colortbl") { state_.destination = kColourTable; return; }
  if (word == "stylesheet" || word == "info" || word == "pict" || word == "header" || word == "footer" ||
      word == "listtable" || word == "listoverridetable" || word == "generator") {
    state_.destination = kSkipped;
    return;
  }
  if (state_.destination != kBody) return;
  if (word == "par") { AddMark(kRunBreak | kRunParagraphEnd); return; }
  if (word == "line") { AddMark(kRunBreak); return; }
  if (word == "tab") { AddMark(kRunTab); return; }
  if (word == "u") {
    // RTF writes the code as a signed 16-bit number, so the value passes through int16_t and back:
    // -4064 becomes 61472, which is U+F020.
    const char32_t c = static_cast<char32_t>(static_cast<uint16_t>(static_cast<int16_t>(value)));
    Character(c);
    // Set after Character, which would otherwise count the new character itself as fallback.
    skipChars_ = state_.unicodeSkip;
    return;
  }
  if (word == "uc") { state_.unicodeSkip = static_cast<int>(std::clamp<LONG>(value, 0, 8)); return; }
  // Character format words end the run that was being gathered.
  Flush();
  if (word == "b") effect(kEffectBold);
  else if (word == "i") effect(kEffectItalic);
  else if (word == "ul") effect(kEffectUnderline);
  else if (word == "ulnone") f.effects &= ~kEffectUnderline;
  else if (word == "strike") effect(kEffectStrikeout);
  else if (word == "caps") effect(kEffectAllCaps);
  else if (word == "scaps") effect(kEffectSmallCaps);
  else if (word == "super") { f.effects &= ~kEffectSubscript; effect(kEffectSuperscript); }
  else if (word == "sub") { f.effects &= ~kEffectSuperscript; effect(kEffectSubscript); }
  else if (word == "nosupersub") f.effects &= ~(kEffectSubscript | kEffectSuperscript);
  else if (word == "plain") f = defaults_;
  else if (word == "fs" && has && value > 0) f.height = f.width = std::max<LONG>(1, value / 2);
  else if (word == "cf" && has) {
    // Entry 0 is the automatic colour, so \cf0 and numbers past the table turn the explicit colour
    // off. With "{\colortbl;\red255\green0\blue0;}" the table is {0, 0xFF0000}, and \cf1 picks
    // 0xFF0000.
    if (value > 0 && static_cast<size_t>(value) < colours_.size()) {
      f.colour = colours_[static_cast<size_t>(value)];
      f.effects |= kEffectColour;
    } else {
      f.effects &= ~kEffectColour;
      f.effects |= kEffectAutoColour;
    }
  } else if (word == "f" && has) {
    for (size_t k = 0; k < fonts_.size(); ++k) {
      if (fontNumbers_[k] == value) {
        // A table entry without a name leaves the face as it was, but its character set still
        // applies.
        if (!fonts_[k].face.empty()) f.face = fonts_[k].face;
        f.charset = fonts_[k].charset;
        break;
      }
    }
  } else if (word == "pard") paragraph_ = ParaFormat{};
  else if (word == "ql") paragraph_.alignment = kAlignLeft;
  else if (word == "qr") paragraph_.alignment = kAlignRight;
  else if (word == "qc") paragraph_.alignment = kAlignCentre;
  else if (word == "qj") paragraph_.alignment = kAlignJustified;
  else if (word == "li") paragraph_.leftIndent = value;
  else if (word == "ri") paragraph_.rightIndent = value;
  else if (word == "fi") paragraph_.firstIndent = value;
  // The paragraph being written takes the new settings at once, even when its text came before the
  // word. Run pushes a paragraph before the first word, so back() has an element.
  doc_->paragraphs.back() = paragraph_;
}

// Returns E_FAIL for a text that does not start as RTF or nests too deeply; in the second case the
// document already holds the part read so far. Text that simply stops early is closed off and
// accepted.
HRESULT Reader::Run() {
  // The length is tested first, so the comparison stays inside the buffer.
  if (end_ - at_ < 5 || std::strncmp(at_, "{\\rtf", 5) != 0) return E_FAIL;
  *doc_ = TextDocument{};
  doc_->paragraphs.push_back(ParaFormat{});
  state_.format = defaults_;
  state_.destination = kBody;
  bool started = false;
  while (at_ < end_) {
    const char c = *at_++;
    if (c == '{') {
      // The outermost brace is not saved. Its "}" therefore finds the stack empty and ends the
      // reading, and what follows it is ignored.
      if (started) {
        if (stack_.size() >= kMaxDepth) return E_FAIL;
        stack_.push_back(state_);
      }
      started = true;
      continue;
    }
    if (c == '}') {
      // The text has to become a run before the saved format replaces the one it was written in.
      Flush();
      if (stack_.empty()) break;
      state_ = stack_.back();
      stack_.pop_back();
      continue;
    }
    // Raw line ends merely lay out the RTF source; \par and \line make the real breaks.
    if (c == '\r' || c == '\n' || c == 0) continue;
    if (c != '\\') {
      if (state_.destination == kColourTable) {
        // A colour entry ends with ";"; an empty first entry is "auto".
        if (c == ';' && colours_.size() < kMaxTableEntries) {
          colours_.push_back(colourGiven_ ? (red_ << 16) | (green_ << 8) | blue_ : 0);
          red_ = green_ = blue_ = 0;
          colourGiven_ = false;
        }
        continue;
      }
      Byte(static_cast<unsigned char>(c));
      continue;
    }
    if (at_ >= end_) break;
    const char n = *at_;
    if (n == '\\' || n == '{' || n == '}') {
      ++at_;
      Byte(static_cast<unsigned char>(n));
      continue;
    }
    if (n == '\'') {
      ++at_;
      // A \'xx cut off at the end of the text ends the reading, so at_[0] and at_[1] are within
      // the buffer.
      if (end_ - at_ < 2) break;
      auto hex = [](char h) -> int {
        if (h >= '0' && h <= '9') return h - '0';
        if (h >= 'a' && h <= 'f') return h - 'a' + 10;
        if (h >= 'A' && h <= 'F') return h - 'A' + 10;
        return -1;
      };
      const int hi = hex(at_[0]), lo = hex(at_[1]);
      at_ += 2;
      // \'e4 gives 14 × 16 + 4 = 228. With a bad digit both characters are consumed and nothing is
      // added.
      if (hi >= 0 && lo >= 0) Byte(static_cast<unsigned char>(hi * 16 + lo));
      continue;
    }
    if (n == '*') {
      ++at_;
      // \* marks a group that a reader may pass over. Inside a table the destination stays, so the
      // table goes on being read.
      state_.destination = state_.destination == kBody ? kSkipped : state_.destination;
      continue;
    }
    if (n == '~') {
      ++at_;
      Character(0xA0);
      continue;
    }
    // A backslash before a line end means the same as \par.
    if (n == '\r' || n == '\n') {
      ++at_;
      Word("par", false, 0);
      continue;
    }
    if (!((n >= 'a' && n <= 'z') || (n >= 'A' && n <= 'Z'))) {
      ++at_;  // other control symbols (\-, \_, \|, \:) add nothing here
      continue;
    }
    std::string word;
    while (at_ < end_ && ((*at_ >= 'a' && *at_ <= 'z') || (*at_ >= 'A' && *at_ <= 'Z'))) {
      // Letters past the limit are consumed but not kept, so the reading stays in step with the
      // text.
      if (word.size() < kMaxWordChars) word += *at_;
      ++at_;
    }
    bool negative = false, has = false;
    LONG value = 0;
    if (at_ < end_ && *at_ == '-') {
      negative = true;
      ++at_;
    }
    while (at_ < end_ && *at_ >= '0' && *at_ <= '9') {
      has = true;
      value = std::min<LONG>(kMaxParameter, value * 10 + (*at_ - '0'));
      ++at_;
    }
    if (negative) value = -value;
    // One space belongs to the word as its delimiter; a second one is text. WriteRichText relies
    // on this when it puts a space before each text run.
    if (at_ < end_ && *at_ == ' ') ++at_;
    Word(word, has, value);
  }
  // Also reached when the input broke off, so an accepted document ends with its end mark.
  AddMark(kRunEnd);
  doc_->paragraphs.back() = paragraph_;
  return S_OK;
}

void AppendEscaped(std::string* out, const std::string& text) {
  const char* p = text.data();
  const char* end = p + text.size();
  while (p < end) {
    size_t length = 0;
    const char32_t c = utf8::Decode(p, end, &length);
    // Moves on by at least one byte even when nothing was decoded, so the loop ends on malformed
    // UTF-8 too.
    p += std::max<size_t>(length, 1);
    if (c == '\\' || c == '{' || c == '}') {
      *out += '\\';
      *out += static_cast<char>(c);
    } else if (c >= 0x20 && c < 0x80) {
      *out += static_cast<char>(c);
    } else if (c == '\t') {
      *out += "\\tab ";
    } else {
      // Latin-1 characters as \'xx; others as \u with "?" for readers
      // that do not know the word.
      const WCHAR wide = static_cast<WCHAR>(c);
      char narrow = 0;
      BOOL defaulted = FALSE;
      if (c < 0x10000 && WideCharToMultiByte(1252, 0, &wide, 1, &narrow, 1, nullptr, &defaulted) == 1 && !defaulted) {
        static const char kHex[] = "0123456789abcdef";
        // Unsigned, because a negative char would give a negative index into kHex. 0xE4 gives "e"
        // and then "4".
        const auto b = static_cast<unsigned char>(narrow);
        *out += "\\'";
        *out += kHex[b >> 4];
        *out += kHex[b & 15];
      } else if (c < 0x10000) {
        *out += "\\u" + std::to_string(static_cast<int16_t>(static_cast<uint16_t>(c))) + "?";
      }
    }
  }
}

}  // namespace

std::string EscapeRichText(const std::string& text) {
  std::string out;
  AppendEscaped(&out, text);
  return out;
}

// Falls back to code page 1252 when the character set is unknown or stands for the system's own
// page, so the result does not depend on the machine.
EightBitDecoder::EightBitDecoder(LONG charset) : charset_(charset) {
  if (CharsetToCodePage(static_cast<DWORD>(charset), &codePage_) != S_OK || codePage_ == CP_ACP) codePage_ = 1252;
  doubleByte_ = codePage_ == 932 || codePage_ == 936 || codePage_ == 949 || codePage_ == 950 || codePage_ == 1361;
}

// Appends what one byte completes, which may be nothing. A byte that cannot stand alone waits in
// lead_ when the page is double-byte, and is dropped otherwise.
void EightBitDecoder::Feed(unsigned char byte, std::string* out) {
  auto convert = [&](const char* bytes, int count) {
    WCHAR wide[2] = {0, 0};
    // Accepts exactly one UTF-16 unit; a null or the replacement character counts as a failure.
    if (MultiByteToWideChar(codePage_, 0, bytes, count, wide, 2) != 1 || wide[0] == 0 || wide[0] == 0xFFFD) return false;
    utf8::Append(*out, wide[0]);
    return true;
  };
  // The pair is tried before the ASCII test because a trail byte may lie below 0x80: in Shift-JIS
  // 0x83 0x41 is U+30A2, not an "A". When the pair is no character, the lead is forgotten and the
  // byte is read on its own.
  if (lead_ >= 0) {
    const char pair[2] = {static_cast<char>(lead_), static_cast<char>(byte)};
    lead_ = -1;
    if (convert(pair, 2)) return;
  }
  if (byte < 0x80) {
    *out += static_cast<char>(byte);
  } else if (charset_ == kSymbolCharset) {
    utf8::Append(*out, 0xF000 + byte);
  } else {
    const char single = static_cast<char>(byte);
    if (!convert(&single, 1) && doubleByte_) lead_ = byte;
  }
}

std::string EightBitToUtf8(const std::string& text, LONG charset) {
  EightBitDecoder decoder(charset);
  std::string out;
  for (unsigned char byte : text) decoder.Feed(byte, &out);
  return out;
}

HRESULT ReadRichText(const char* rtf, size_t length, const CharFormat& defaults, TextDocument* document) {
  if (rtf == nullptr || document == nullptr) return E_INVALIDARG;
  if (length > kMaxRichTextBytes) return E_FAIL;
  Reader reader(rtf, length, defaults, document);
  return reader.Run();
}

// Writes the tables first and then each run with its full format. Breaks made by the layout and
// the end mark are left out; reading adds its own end mark.
std::string WriteRichText(const TextDocument& doc) {
  std::vector<std::string> faces;
  std::vector<DWORD> colours;
  for (const TextRun& run : doc.runs) {
    if (std::find(faces.begin(), faces.end(), run.format.face) == faces.end()) faces.push_back(run.format.face);
    if ((run.format.effects & kEffectColour) &&
        std::find(colours.begin(), colours.end(), run.format.colour & 0xFFFFFF) == colours.end()) {
      colours.push_back(run.format.colour & 0xFFFFFF);
    }
  }
  std::string out = "{\\rtf1\\ansi\\deff0{\\fonttbl";
  for (size_t k = 0; k < faces.size(); ++k) {
    out += "{\\f" + std::to_string(k) + "\\fnil ";
    AppendEscaped(&out, faces[k]);
    out += ";}";
  }
  out += "}{\\colortbl;";
  for (DWORD c : colours) {
    out += "\\red" + std::to_string(c >> 16) + "\\green" + std::to_string((c >> 8) & 255) + "\\blue" +
           std::to_string(c & 255) + ";";
  }
  out += "}\n";
  // Matches no paragraph, so the first run written states its paragraph format.
  size_t paragraph = static_cast<size_t>(-1);
  for (const TextRun& run : doc.runs) {
    if (run.kind & (kRunGeneratedBreak | kRunEnd)) continue;
    if (run.paragraph != paragraph && run.paragraph < doc.paragraphs.size()) {
      paragraph = run.paragraph;
      const ParaFormat& p = doc.paragraphs[paragraph];
      out += "\\pard";
      if (p.alignment == kAlignRight) out += "\\qr";
      if (p.alignment == kAlignCentre) out += "\\qc";
      if (p.alignment == kAlignJustified) out += "\\qj";
      if (p.leftIndent != 0) out += "\\li" + std::to_string(p.leftIndent);
      if (p.rightIndent != 0) out += "\\ri" + std::to_string(p.rightIndent);
      if (p.firstIndent != 0) out += "\\fi" + std::to_string(p.firstIndent);
      out += " ";
    }
    const CharFormat& f = run.format;
    // Every run states its whole format, so a break keeps the size of the
    // line it ends.
    out += "\\plain\\f" + std::to_string(std::find(faces.begin(), faces.end(), f.face) - faces.begin());
    // \fs counts half points, so height 12 becomes \fs24, which Word halves again.
    out += "\\fs" + std::to_string(f.height * 2);
    if (f.effects & kEffectBold) out += "\\b";
    if (f.effects & kEffectItalic) out += "\\i";
    if (f.effects & kEffectUnderline) out += "\\ul";
    if (f.effects & kEffectStrikeout) out += "\\strike";
    if (f.effects & kEffectAllCaps) out += "\\caps";
    if (f.effects & kEffectSmallCaps) out += "\\scaps";
    if (f.effects & kEffectSuperscript) out += "\\super";
    if (f.effects & kEffectSubscript) out += "\\sub";
    if (f.effects & kEffectColour) {
      // One is added because the table written above starts with the empty automatic entry: the
      // first collected colour is \cf1.
      out += "\\cf" + std::to_string(std::find(colours.begin(), colours.end(), f.colour & 0xFFFFFF) - colours.begin() + 1);
    }
    if (run.kind & kRunParagraphEnd) {
      out += "\\par\n";
    } else if (run.kind & kRunBreak) {
      out += "\\line ";
    } else if (run.kind & kRunTab) {
      out += "\\tab ";
    } else {
      out += " ";
      AppendEscaped(&out, doc.text.substr(run.start, run.length));
    }
  }
  out += "}";
  return out;
}

/*
 * Walks the mark-up once from left to right, remembering the positions of the open tag, its ">"
 * and a possible second "<". Text before a tag is decoded into the output, while a finished tag
 * goes to the inline or link handler, which looks up its INI value and calls a virtual hook. The
 * input is not copied: m_text points to the caller's buffer during Parse only, so the private
 * helpers depend on that call and one scanner cannot run two parses at once.
 */
#include "skin/controls/tooltip/TooltipMarkupScanner.h"

#include <algorithm>
#include <cstring>

#include "platform/base/CRT.h"
#include "platform/base/NoCase.h"
#include "platform/base/Utf8.h"

namespace {

constexpr size_t kNone = static_cast<size_t>(-1);

}  // namespace

std::string TooltipMarkupScanner::Parse(const char* text, size_t length) {
  std::string out;
  if (!text) return out;
  m_text = text;
  m_length = length;
  size_t pending = 0;  // start of plain text not yet appended
  size_t open = kNone, openClose = kNone, second = kNone;
  for (size_t i = 0; i < length; ++i) {
    char c = text[i];
    if (c == '<') {
      if (open == kNone) {
        DecodeText(out, pending, i);
        open = i;
        pending = i;  // an unclosed tag stays plain text
      } else {
        second = i;
      }
    } else if (c == '>' && open != kNone) {
      if (second == kNone) {
        // A tag that starts with "/" while no other is open stands alone, so it is handled at once
        // and leaves no text.
        if (open + 1 < length && text[open + 1] == '/') {
          ApplyInlineTag(open, i);
          pending = i + 1;
          open = openClose = kNone;
        } else if (openClose == kNone) {
          openClose = i;
        }
        // A further ">" after the recorded one is plain text of the tag.
      } else if (second + 1 < length && text[second + 1] == '/') {
        // The closing tag's name is not compared, so any "</...>" ends the open link.
        if (openClose != kNone) ApplyLinkTag(out, open, openClose, second, i);
        pending = i + 1;
        open = openClose = second = kNone;
      } else if (openClose != kNone) {
        // The second tag replaces the open one; the first and its text go.
        open = second;
        pending = second;
        openClose = second = kNone;
      } else {
        openClose = i;
      }
    }
  }
  // Whatever is still pending, including an unclosed tag, is written as text.
  DecodeText(out, pending, length);
  m_text = nullptr;
  m_length = 0;
  return out;
}

// Appends [first, end): "&x;" escapes keep only x, whole UTF-8 sequences
// are copied as far as they lie inside the segment.
void TooltipMarkupScanner::DecodeText(std::string& out, size_t first, size_t end) const {
  size_t i = first;
  while (i < end) {
    unsigned char c = static_cast<unsigned char>(m_text[i]);
    // Escapes are not translated: "&lt;" gives "lt" and "&;" gives nothing. An "&" with no
    // semicolon later in the segment is kept.
    if (c == '&') {
      const void* semicolon = std::memchr(m_text + i + 1, ';', end - i - 1);
      if (semicolon) {
        size_t stop = static_cast<size_t>(static_cast<const char*>(semicolon) - m_text);
        out.append(m_text + i + 1, stop - i - 1);
        i = stop + 1;
        continue;
      }
      out.push_back('&');
      ++i;
      continue;
    }
    const size_t take = std::max<size_t>(1, utf8::SequenceLength(m_text + i, m_text + end));
    out.append(m_text + i, take);
    i += take;
  }
}

// The value of INI="..." inside the tag [open, close]: at most 62 characters,
// its closing quote before the tag's ">".
bool TooltipMarkupScanner::FindIniAttribute(size_t open, size_t close, std::string& section) const {
  static constexpr char kKey[] = "INI=\"";
  const size_t keyLength = sizeof kKey - 1;
  for (size_t i = open; i + keyLength <= close; ++i) {
    if (std::memcmp(m_text + i, kKey, keyLength) != 0) continue;
    size_t valueStart = i + keyLength;
    // One byte more than the longest value is searched, to leave room for the quote: 62 characters
    // pass, 63 do not.
    size_t limit = valueStart + kMaxSectionLength + 1;
    if (limit > close) limit = close;
    const void* quote = std::memchr(m_text + valueStart, '"', limit - valueStart);
    if (!quote) return false;
    size_t valueEnd = static_cast<size_t>(static_cast<const char*>(quote) - m_text);
    section.assign(m_text + valueStart, valueEnd - valueStart);
    return true;
  }
  return false;
}

// Names match by prefix and in any case, while the INI key is case-sensitive. Unknown tags, or
// ones without a usable value, have no effect.
void TooltipMarkupScanner::ApplyInlineTag(size_t open, size_t close) {
  const char* name = m_text + open + 1;
  size_t available = close - open - 1;
  std::string section;
  if (ascii::StartsWithNoCase(std::string_view(name, available), "/TT_STYLE")) {
    if (FindIniAttribute(open, close, section)) OnStyleTag(section);
  } else if (ascii::StartsWithNoCase(std::string_view(name, available), "/TT_STATIC")) {
    if (FindIniAttribute(open, close, section)) OnStaticTag(section);
  }
}

void TooltipMarkupScanner::ApplyLinkTag(std::string& out, size_t open, size_t openClose, size_t labelEnd,
                                        size_t close) {
  (void)close;
  std::string label;
  DecodeText(label, openClose + 1, labelEnd);
  std::string section;
  // Without a usable INI value the label stays as plain text. With one, the label goes to the
  // hook, and if the hook refuses or the kind is unknown, nothing is written.
  if (!FindIniAttribute(open, openClose, section)) {
    out += label;
    return;
  }
  const char* kind = m_text + open + 1;
  size_t available = openClose - open - 1;
  if (ascii::StartsWithNoCase(std::string_view(kind, available), "TL")) {
    if (OnTextLink(section, label)) out.push_back(kTextLinkMark);
  } else if (ascii::StartsWithNoCase(std::string_view(kind, available), "GL")) {
    if (OnGraphicLink(section, label)) out.push_back(kGraphicLinkMark);
  }
}

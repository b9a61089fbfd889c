/*
 * Turns the payload of a text frame into UTF-8 strings and back. The first payload byte names the
 * encoding and the bytes after it are the text, so the getters and SetText must agree on that
 * layout. The year frame overrides GetText alone; GetTexts calls it virtually below version 2.4
 * and so gives the shortened year there.
 */
#include "thumbs/tags/ID3V2TextFrame.h"

#include <algorithm>

#include "thumbs/tags/ID3V2Header.h"
#include "thumbs/tags/ID3V2Text.h"
#include "thumbs/tags/ID3V2YearFrame.h"

ID3V2TextFrame::ID3V2TextFrame(ID3V2Header* header, const char* id, const std::string& text)
    : ID3V2Frame(header, id) {
  // During construction this runs the SetText of this class, even when a derived frame is being
  // built.
  SetText(text);
}

std::string ID3V2TextFrame::GetText() const {
  const BYTE* data = nullptr;
  size_t size = 0;
  if (!GetPayload(&data, &size) || size == 0) return {};
  return ID3V2::DecodeText(data[0], data + 1, size - 1);
}

std::vector<std::string> ID3V2TextFrame::GetTexts() const {
  const BYTE* data = nullptr;
  size_t size = 0;
  if (!GetPayload(&data, &size) || size == 0) return {};
  if (!GetHeader() || GetHeader()->version < 4) {
    std::string text = GetText();
    return text.empty() ? std::vector<std::string>{} : std::vector<std::string>{std::move(text)};
  }
  const BYTE encoding = data[0];
  // UTF-16 texts end in two zero bytes on an even offset, the others in one.
  const size_t unit = encoding == 1 || encoding == 2 ? 2 : 1;
  std::vector<std::string> texts;
  // With encoding 3 and the six bytes 3 'a' 'b' 0 'c' 0, the first pass ends at 3 and gives "ab",
  // the next starts at 4 and gives "c". A last text without a terminator runs to the end of the
  // payload.
  for (size_t start = 1; start < size;) {
    size_t end = start;
    while (end + unit <= size && !(data[end] == 0 && (unit == 1 || data[end + 1] == 0))) end += unit;
    std::string text = ID3V2::DecodeText(encoding, data + start, std::min(end, size) - start);
    if (!text.empty()) texts.push_back(std::move(text));
    start = end + unit;
  }
  return texts;
}

void ID3V2TextFrame::SetText(const std::string& text) {
  std::string bytes;
  // A frame without a header is encoded as for version 2.3.
  const BYTE encoding = ID3V2::EncodeText(text, GetHeader() ? GetHeader()->version : 3, bytes);
  std::string data(1, static_cast<char>(encoding));
  data += bytes;
  SetData(reinterpret_cast<const BYTE*>(data.data()), static_cast<DWORD>(data.size()));
}

std::string ID3V2YearFrame::GetText() const {
  const std::string text = ID3V2TextFrame::GetText();
  return text.size() < 4 ? std::string() : text.substr(0, 4);
}

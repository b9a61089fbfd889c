#include "thumbs/tags/ID3V2TextFrame.h"

#include "thumbs/tags/ID3V2Header.h"
#include "thumbs/tags/ID3V2Text.h"
#include "thumbs/tags/ID3V2YearFrame.h"

ID3V2TextFrame::ID3V2TextFrame(ID3V2Header* header, const char* id, const std::string& text)
    : ID3V2Frame(header, id) {
  SetText(text);
}

std::string ID3V2TextFrame::GetText() const {
  const BYTE* data = nullptr;
  size_t size = 0;
  if (!GetPayload(&data, &size) || size == 0) return {};
  return ID3V2::DecodeText(data[0], data + 1, size - 1);
}

void ID3V2TextFrame::SetText(const std::string& text) {
  std::string bytes;
  const BYTE encoding = ID3V2::EncodeText(text, GetHeader() ? GetHeader()->version : 3, bytes);
  std::string data(1, static_cast<char>(encoding));
  data += bytes;
  SetData(reinterpret_cast<const BYTE*>(data.data()), static_cast<DWORD>(data.size()));
}

std::string ID3V2YearFrame::GetText() const {
  const std::string text = ID3V2TextFrame::GetText();
  return text.size() < 4 ? std::string() : text.substr(0, 4);
}

/*
 * Reads and builds the data of a comment frame, working on the payload that the base class frees
 * of flag prefixes.
 */
#include "thumbs/tags/ID3V2CommentFrame.h"

#include "thumbs/tags/ID3V2Header.h"
#include "thumbs/tags/ID3V2Text.h"

ID3V2CommentFrame::ID3V2CommentFrame(ID3V2Header* header, const std::string& text) : ID3V2Frame(header, "COMM") {
  SetText(text);
}

std::string ID3V2CommentFrame::GetText() const {
  const BYTE* data = nullptr;
  size_t size = 0;
  // Encoding byte and a 3-byte language come first.
  if (!GetPayload(&data, &size) || size < 5) return {};
  const BYTE encoding = data[0];
  // The description starts at byte 4 and ends with a terminator that depends on the encoding; the
  // text is what remains.
  const size_t description = ID3V2::SkipTerminated(encoding, data + 4, size - 4);
  return ID3V2::DecodeText(encoding, data + 4 + description, size - 4 - description);
}

void ID3V2CommentFrame::SetText(const std::string& text) {
  std::string bytes;
  // The tag's version takes part in choosing the encoding; without a header, 2.3 is assumed.
  const BYTE encoding = ID3V2::EncodeText(text, GetHeader() ? GetHeader()->version : 3, bytes);
  std::string data(1, static_cast<char>(encoding));
  data.append(3, '\0');
  // The empty description is just its terminator, which must match the encoding byte or the text
  // would be read from the wrong place.
  data += ID3V2::Terminator(encoding);
  data += bytes;
  SetData(reinterpret_cast<const BYTE*>(data.data()), static_cast<DWORD>(data.size()));
}

#pragma once
// A COMM frame: encoding, language, a short description and the text.

#include "thumbs/tags/ID3V2Frame.h"

class ID3V2CommentFrame : public ID3V2Frame {
 public:
  using ID3V2Frame::ID3V2Frame;
  ID3V2CommentFrame(ID3V2Header* header, const std::string& text);

  // The text after the description; empty for short or unreadable data.
  std::string GetText() const;
  // Stores the text with no language and an empty description.
  void SetText(const std::string& text);
};

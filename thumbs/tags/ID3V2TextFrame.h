#pragma once
// A text frame ("T…" except TXXX): an encoding byte and the text. Texts
// come back as UTF-8; new texts are stored as ISO-8859-1 when they can be,
// else as UTF-16 with a byte-order mark (version 2.3) or UTF-8 (2.4).

#include <string>
#include <vector>

#include "thumbs/tags/ID3V2Frame.h"

class ID3V2TextFrame : public ID3V2Frame {
 public:
  using ID3V2Frame::ID3V2Frame;
  ID3V2TextFrame(ID3V2Header* header, const char* id, const std::string& text);

  // The first text of the frame; empty without data.
  virtual std::string GetText() const;
  // Every text of a version 2.4 frame (they stand apart, each ended by the
  // encoding's terminator); the first text else.
  std::vector<std::string> GetTexts() const;
  virtual void SetText(const std::string& text);
};

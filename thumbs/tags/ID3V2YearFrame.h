#pragma once
// A year frame (TYER, TDRC): the first four characters of its text.

#include "thumbs/tags/ID3V2TextFrame.h"

class ID3V2YearFrame : public ID3V2TextFrame {
 public:
  using ID3V2TextFrame::ID3V2TextFrame;
  // Empty when the text is shorter than 4 characters.
  std::string GetText() const override;
};

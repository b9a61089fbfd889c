#pragma once
// A keyed set of texts, each drawn in its own format per visual state.

class CDC;
class IRVTextFormat;
struct RECT;

class IRVMultipleTextFormat {
 public:
  virtual ~IRVMultipleTextFormat() = default;
  // Takes ownership of `format` (a slot outside 0..3 deletes it and answers
  // false); false for a null format.
  virtual bool SetFormat(unsigned key, int slot, IRVTextFormat* format) = 0;
  virtual bool SetText(unsigned key, const char* text) = 0;
  virtual bool Draw(CDC* dc, const RECT* rect, int slot) = 0;
  // A new copy owned by the caller; null when allocation fails.
  virtual IRVMultipleTextFormat* Clone() = 0;
};

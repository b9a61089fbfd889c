#pragma once
// How one text is drawn: drawn by the format, copied through Clone.

class CDC;
class CString;
struct RECT;

class IRVTextFormat {
 public:
  virtual ~IRVTextFormat() = default;
  // The result of DrawText; 0 without a device context or rectangle. The
  // rectangle may be changed by the format.
  virtual int Draw(CDC* dc, CString& text, RECT* rect) = 0;
  // A new copy owned by the caller; null when allocation fails.
  virtual IRVTextFormat* Clone() = 0;
};

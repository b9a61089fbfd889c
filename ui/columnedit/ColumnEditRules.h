#pragma once
// The in-place editor's decisions that need no window: reading a year or
// track number, and when a change of many files asks first.

#include "platform/base/WinTypes.h"

namespace column_edit {

// The number of a year or track field: decimal digits only (surrounding
// blanks allowed), 0 to 9999. A leading zero never turns the text octal.
bool ReadSmallNumber(const char* text, int* value);

// Message id of the "This change concerns %i files. Continue?" question.
constexpr UINT kManyFilesQuestion = 62377;

struct BatchQuestion {
  bool ask;
  // The id the answer may be remembered under; 0 when the box must ask
  // every time (above 40 files, or an emptied value).
  UINT rememberId;
};

BatchQuestion DecideBatchQuestion(int files, bool emptyValue);

}  // namespace column_edit

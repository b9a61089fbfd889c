#pragma once
// The pieces of one ";"-separated list value while it is parsed.

#include "platform/base/CStringArray.h"

class CCSVLine : public CStringArray {
 public:
  CCSVLine() = default;
  ~CCSVLine() override;

  // Splits `text` at every ";"; each piece loses leading white space and
  // leading and trailing double quotes.
  void Parse(LPCSTR text);
};

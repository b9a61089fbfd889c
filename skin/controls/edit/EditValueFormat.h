#pragma once
// A number edit's value as text and back, always in the C locale, with a
// format from skin files checked by IsValueFormat first.

#include <string>

#include "skin/render/ValueFormat.h"

// The value written with a format IsValueFormat accepted; "%.2f" otherwise.
std::string FormatEditValue(const char* format, double value);
// Reads a number at the start of `text` (leading blanks allowed, as "%lf");
// false when none is there.
bool ParseEditValue(const char* text, double* value);

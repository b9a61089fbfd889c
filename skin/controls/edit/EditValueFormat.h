#pragma once
// The printf format of a number edit comes from skin files, so it is outside
// input: only a text with exactly one floating conversion (%f, %e, %g in
// either case, with flags, width and precision; "%%" anywhere) is accepted,
// and values are always written and read in the C locale.

#include <string>

// True when `format` is a safe format for one double.
bool IsValueFormat(const char* format);
// The value written with a format IsValueFormat accepted; "%.2f" otherwise.
std::string FormatEditValue(const char* format, double value);
// Reads a number at the start of `text` (leading blanks allowed, as "%lf");
// false when none is there.
bool ParseEditValue(const char* text, double* value);

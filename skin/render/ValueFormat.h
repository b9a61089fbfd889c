#pragma once
// The printf format of a shown number comes from skin files, so it is
// outside input: only a text with exactly one floating conversion (%f, %e,
// %g in either case, with flags, width and precision below 100; "%%"
// anywhere) of at most 511 bytes is accepted. Number edits and their value
// tables both check with it.

// True when `format` is a safe format for one double.
bool IsValueFormat(const char* format);

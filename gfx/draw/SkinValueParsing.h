#pragma once
// Values of skin files: symbolic flag expressions, rectangles and colours.

class CRVStringAndIntTable;

// The OR of the names in `text` when there is a table, else `defaultValue`.
int ParseFlags(const CRVStringAndIntTable* table, const char* text, int defaultValue);
// Four base-10 integers separated by commas or blanks; missing ones read 0.
bool ParseRect(const char* text, int out[4]);

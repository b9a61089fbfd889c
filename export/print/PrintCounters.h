#pragma once
// The usage counters of photo printing (category "PRINT", accumulating).

class CCRMInt;

namespace photo_print {
constexpr unsigned kPrintCategory = 25;
// One counter per name, made on first use and kept for the run.
CCRMInt& PrintCounter(const char* name);
}  // namespace photo_print

#pragma once
// Reads the first decimal number found anywhere in a text, as font records
// and similar free-form settings values write it ("-12px", "size 700").

#include "platform/base/WinTypes.h"

// Finds the first decimal digit, takes the run of digits that starts there
// and negates it when the byte directly before the run is '-'. Returns false,
// leaving `value` alone, when the text holds no digit. Runs that do not fit
// in 32 bits saturate at the signed limits rather than wrap.
bool ParseFirstNumber(LPCSTR text, LONG& value);

#pragma once
// The byte size as lists and listings show it: bytes, KB, or MB with one
// decimal, whole MB from 1,000 MB on (1 KB = 1,024 bytes, 1 MB = 1,024 KB).

#include <cstddef>
#include <cstdint>

#include "platform/base/CString.h"

void FormatFileSize(int64_t size, CString& text);
// Always terminates `buffer` (size > 0).
void FormatFileSizeToBuffer(int64_t size, char* buffer, size_t bufferSize);

// The size in its largest whole unit of 1,024 with three significant digits
// ("1.5 MB", "1 kB", "1.02e+03 MB" just below a gigabyte, "999 Byte(s)"), as
// the file information shows it; with `withExactCount` and from 1,000 bytes
// on, the exact count follows in groups of three joined by the thousands
// separator of the user's locale (" (1,572,864 Bytes)"). Negative sizes
// count as 0.
void FormatFileSizeInUnits(int64_t size, CString& text, bool withExactCount);

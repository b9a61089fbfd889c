#pragma once
// The byte size as lists and listings show it: bytes, KB, or MB with one
// decimal, whole MB from 1,000 MB on (1 KB = 1,024 bytes, 1 MB = 1,024 KB).

#include <cstddef>
#include <cstdint>

#include "platform/base/CString.h"

void FormatFileSize(int64_t size, CString& text);
// Always terminates `buffer` (size > 0).
void FormatFileSizeToBuffer(int64_t size, char* buffer, size_t bufferSize);

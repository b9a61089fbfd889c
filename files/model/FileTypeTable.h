#pragma once
// The static extension table: the one place where the program knows which
// extension makes which media type. Every walk goes from the first entry to
// the last and stops after FileTypeTableSize entries.

#include "platform/base/WinTypes.h"

struct TFileTypeEntry {
  const char* extension;  // lower case, with its dot
  DWORD type;             // media type code
  DWORD flagA;            // carried for the file-type registration
  DWORD textNumber;       // string number of the kind's display name
  DWORD flags;            // FileTypeListed, FileTypeFlagB
  const char* progId;
  const char* description;
};

// Offered to the user: open-dialog filters, media-file tests, type tests.
constexpr DWORD FileTypeListed = 0x001;
// Carried for the file-type registration.
constexpr DWORD FileTypeFlagB = 0x100;

constexpr int FileTypeTableSize = 111;
extern const TFileTypeEntry FileTypeTable[FileTypeTableSize];

// English text of a kind's string number (0 when the number is not one of
// the table's texts or of the filter headings).
const char* GetFileTypeText(DWORD textNumber);

#pragma once
// Whether an opened picture matches an EXIF search: the text of the chosen
// field, or of any field for tag id -1, contains the search text without
// regard to case.

#include "platform/base/CString.h"

class CExifFile;

bool ExifSearchMatch(const CExifFile& file, int tagId, const CString& searchText);

#pragma once
// What the EXIF search page offers and shows: the fields the EXIF library
// names, each with its tag id (the page's combo box sorts the names, so the
// tag id identifies a field), and the caption of a search.

#include <vector>

#include "platform/base/CString.h"

class CExifFile;

struct ExifField {
  CString name;
  int tagId = -1;
};

// The named fields in the library's order; a field without a name is left out.
std::vector<ExifField> ListExifFields(const CExifFile& library);

// "Search for: "text"", or with a field "Search for: Model = "text"".
CString ExifSearchCaption(const CString& searchText, const CString* fieldName);

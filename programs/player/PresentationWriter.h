#pragma once
// Writes the bytes of a presentation: the root record with its pages and
// the page directory that finds them. The pages become root attribute 15
// in the order given, the directory attribute 16 (one entry per page:
// offset, name, flags and length of the page record); with a page key in
// the root, every page record is enciphered in place of its plain bytes.

#include <vector>

#include "platform/base/WinTypes.h"

// `root` is an APPL record; any pages and directory it holds are replaced.
// The result is a memory block of the whole presentation.
HRESULT BuildPresentation(const BYTE* root, const std::vector<const BYTE*>& pages, BYTE** presentation);

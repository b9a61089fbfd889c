#pragma once
// The file types that camera RAW pictures come in: the browser marks them,
// the RAW importer claims them. ".tif" and ".thm" are on the list because
// some cameras write their RAW data or its companion under those names.

#include <string_view>

// True when the name after the last separator ends in one of the RAW
// extensions, ignoring case.
bool HasRawPictureExtension(std::string_view path);

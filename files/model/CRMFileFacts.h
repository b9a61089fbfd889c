#pragma once
// The facts of a media-file record that the usage statistics count by.

#include "foundation/usage/CCRMFileFacts.h"

class CFileInfo;

// Path, media type, whether it is a folder, and for a picture whose size
// is known and whose record is up to date with its file, the size in
// pixels. Regions are not known to the record, so none is counted as one.
CCRMFileFacts GetCRMFileFacts(CFileInfo& record);

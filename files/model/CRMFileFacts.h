#pragma once
// The facts of a media-file record that the usage statistics count by.

#include "foundation/usage/CCRMFileFacts.h"

class CFileInfo;

// Path, media type, whether it is a folder or a region (an entry marked as
// lying inside its container), and for a picture whose size is known and
// whose record is up to date with its file, the size in pixels.
CCRMFileFacts GetCRMFileFacts(CFileInfo& record);

#pragma once
// The facts of a media-file record that the usage statistics count by.

#include "foundation/usage/CCRMFileFacts.h"

class CFileInfo;

// Path, media type and whether it is a folder. Regions and the pixel size
// of pictures are not known to the record yet, so neither is counted.
CCRMFileFacts GetCRMFileFacts(const CFileInfo& record);

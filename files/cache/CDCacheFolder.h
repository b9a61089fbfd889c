#pragma once
// Where the caches of media without a folder of their own (CDs, DVDs) live:
// a folder named by the value "CD-Cache" under HKEY_LOCAL_MACHINE
// "SOFTWARE\Tavik\Common\ThumbnailCache\", made below the common
// application-data folder on first use.

#include "platform/base/WinTypes.h"

// The folder, with a trailing backslash, in a static 260-character buffer;
// the buffer is left as it was when the settings key cannot be opened.
const char* GetCDCacheFolder();
// The thumbnail-cache settings key, opened or created for reading, creating
// sub keys and setting values; null on failure. The caller closes it.
HKEY OpenThumbnailCacheKey();
// Deletes the caches an older version of the program kept for media
// ("CD-*.RVC"; the current ".RVC2" ones stay) in the folder the settings
// name; makes no folder and no settings key. The number of files deleted.
int DeleteOldCDCacheFiles();

#pragma once
// Registers the thumbnail cache as the database handler's listener for
// folders excluded from the database or included again.

void RegisterThumbnailFolderState();

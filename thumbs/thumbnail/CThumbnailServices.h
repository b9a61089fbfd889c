#pragma once
// What layers below the thumbnails ask of them: category symbols from
// picture files and the media scan's thumbnails. Registered at start.

#include "mediadb/categories/ICategorySymbolMaker.h"
#include "mediadb/scan/IScanPictureHandler.h"

class CCategorySymbolMaker final : public ICategorySymbolMaker {
 public:
  // The file's record from the file-system manager, its thumbnail fitted
  // into 32 x 32 on the mask colour.
  bool MakeSymbol(const char* path, CRV_AlphaDIB& symbol) override;
};

// The scan makes the thumbnail of every picture it reads, from the caches
// when they are current and written back to them otherwise, so that the
// lists find it later. The thumbnail pool makes them when the program runs
// one; the scan's thread goes on with the next file meanwhile. Each
// picture is examined for the similar-photo search on the scan's thread,
// when the face recognition has registered itself.
class CScanPictureHandler final : public IScanPictureHandler {
 public:
  IScanThumbnail* CreateThumbnail(CFileInfo* record, int edge) override;
  void ExaminePicture(const char* path) override;
  void CheckFolderCache(const char* folder) override;
};

// Registers both, and the explorer's view of the caches, for the
// program's lifetime.
void RegisterThumbnailServices();

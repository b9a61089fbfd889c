#pragma once
// Makes a category symbol from a picture file. The thumbnails that do it
// stand above the database; they register their maker at start. Without
// one no picture file gives a symbol.

class CRV_AlphaDIB;

class ICategorySymbolMaker {
 public:
  virtual ~ICategorySymbolMaker() = default;
  // A 32 x 32 picture of the file on the mask colour 0xFF00FF; false when
  // the file gives none.
  virtual bool MakeSymbol(const char* path, CRV_AlphaDIB& symbol) = 0;
};

// Not owned; null removes it.
void SetCategorySymbolMaker(ICategorySymbolMaker* maker);
ICategorySymbolMaker* GetCategorySymbolMaker();

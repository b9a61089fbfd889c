#include "mediadb/categories/CDBCategory.h"

#include "gfx/imagefile/CRVMemoryStream.h"

bool CDBCategory::ReadSymbol(const uint8_t* data, size_t size) {
  if (!data || size == 0) return false;
  auto symbol = std::make_unique<CRV_AlphaDIB>();
  CRVMemoryStream stream(data, size);
  if (!symbol->LoadPairFromStream(stream)) return false;
  m_symbol = std::move(symbol);
  return true;
}

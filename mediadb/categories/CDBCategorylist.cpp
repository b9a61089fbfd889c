#include "mediadb/categories/CDBCategorylist.h"

#include <algorithm>
#include <cstdlib>

#include "mediadb/handler/CDatabaseHandler.h"
#include "mediadb/handler/DbRef.h"
#include "rvdba/category/IRVDBBuffer.h"
#include "rvdba/category/IRVDBCategory.h"
#include "rvdba/category/IRVDBCategoryList.h"
#include "rvdba/frame/RVDBColumns.h"
#include "rvdba/frame/RVDBResult.h"
#include "rvdba/read/IRVDBDataSet.h"

std::unique_ptr<CDBCategorylist> CDBCategorylist::CreateForFile(CDatabaseHandler& handler, const CFileInfo* record) {
  if (!record) return nullptr;
  handler.EnsureOpen();
  DbRef<rvdba::IRVDBDataSet> row;
  if (!handler.QueryFileRecord(record, row.Put(), rvdba::RVDBF_C_FileID) || !row) return nullptr;
  DbRef<rvdba::IRVDBCategoryList> categories;
  if (DbFailed(row->GetCategories(categories.Put())) || !categories) return nullptr;

  std::unique_ptr<CDBCategorylist> list(new CDBCategorylist);
  rvdba::IRVDBCategory* fetched = nullptr;
  while (list->m_categories.size() < kMaxCategories && categories->Fetch(&fetched) == rvdba::RVDB_OK && fetched) {
    DbRef<rvdba::IRVDBCategory> category(fetched);
    fetched = nullptr;
    auto entry = std::make_unique<CDBCategory>();
    entry->SetName(category->GetName() ? category->GetName() : "");
    DbRef<rvdba::IRVDBBuffer> icon;
    if (category->GetIcon(icon.Put()) == rvdba::RVDB_OK && icon && icon->GetSize() > 0)
      entry->ReadSymbol(icon->GetData(), static_cast<size_t>(icon->GetSize()));
    list->m_categories.push_back(std::move(entry));
  }
  if (list->m_categories.empty()) return nullptr;
  return list;
}

int CDBCategorylist::Draw(HDC dc, const RECT& rect) const {
  int x = rect.left;
  for (const auto& category : m_categories) {
    const CRV_AlphaDIB* symbol = category->Symbol();
    const int width = symbol ? symbol->GetWidth() : 0;
    const int height = symbol ? std::abs(symbol->GetHeight()) : 0;
    const int side = std::min({width, kMaxSide, height, static_cast<int>(rect.bottom - rect.top)});
    if (symbol && side > 0) symbol->StretchDrawMasked(dc, x, rect.top, side, side, 0, 0, width, height);
    x += std::max(side, 0) + 1;
  }
  return x;
}

bool CDBCategorylist::HasSymbols() const {
  return std::any_of(m_categories.begin(), m_categories.end(),
                     [](const auto& category) { return category->Symbol() != nullptr; });
}

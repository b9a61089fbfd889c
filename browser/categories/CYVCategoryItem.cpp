/*
 * Holds one counted category per row and a decoded copy of its stored icon. SetCategory sets
 * caption, user data and symbol together; Draw then needs only the symbol and asks the database
 * nothing. A row starts as the expandable group and becomes a plain one with its first category.
 */
#include "browser/categories/CYVCategoryItem.h"

#include <cstdlib>

#include "foundation/text/ProgramText.h"
#include "gfx/dib/CRV_AlphaDIB.h"
#include "gfx/imagefile/CRVMemoryStream.h"
#include "mediadb/handler/DbRef.h"
#include "platform/mfc/Mfc.h"
#include "rvdba/category/IRVDBBuffer.h"
#include "rvdba/category/IRVDBCategory.h"

CYVCategoryItem::CYVCategoryItem()
    : CYVDatabaseFolderItem(ProgramText(kGroupCaption, "Further categories...").GetString()) {
  SetUserData(1);
}

CYVCategoryItem::~CYVCategoryItem() {
  if (m_category) m_category->Release();
}

void CYVCategoryItem::SetCategory(rvdba::IRVDBCategory* category) {
  // Setting the category already held changes nothing: caption, user data and symbol stay as they
  // are.
  if (category == m_category) return;
  if (category) category->AddRef();
  if (m_category) m_category->Release();
  m_category = category;
  SetText(category ? category->GetName() : "");
  SetUserData(0);
  if (!category) return;
  DbRef<rvdba::IRVDBBuffer> icon;
  if (DbFailed(category->GetIcon(icon.Put())) || !icon || icon->GetSize() <= 0) return;
  auto symbol = std::make_unique<CRV_AlphaDIB>();
  CRVMemoryStream stream(icon->GetData(), static_cast<size_t>(icon->GetSize()));
  // The icon is decoded into a fresh picture first, so one that cannot be read or is empty leaves
  // the earlier symbol.
  if (symbol->LoadPairFromStream(stream) && !symbol->IsEmpty()) m_symbol = std::move(symbol);
}

rvdba::IRVDBCategory* CYVCategoryItem::GetParentCategory() { return m_category ? m_category->GetParent() : nullptr; }

int CYVCategoryItem::Draw(CDC* dc, int left, int top, int right, int bottom, int variant, RECT* out) {
  // The height of a DIB may be negative, hence the absolute value. A 32 x 64 symbol in a row 16
  // high is drawn 32 * 16 / 64 = 8 wide.
  const int symbolHeight = m_symbol ? std::abs(m_symbol->GetHeight()) : 0;
  if (!dc || symbolHeight == 0 || m_symbol->GetWidth() <= 0 || bottom <= top)
    return CYVDatabaseFolderItem::Draw(dc, left, top, right, bottom, variant, out);
  const int height = bottom - top;
  const int width = m_symbol->GetWidth() * height / symbolHeight;
  m_symbol->StretchDrawMasked(dc->GetSafeHdc(), left, top, width, height, 0, 0, m_symbol->GetWidth(), symbolHeight);
  if (out) *out = RECT{left, top, left + width, bottom};
  return 1;
}

#pragma once
// The symbols of up to four categories of one file, built in the item
// model's background work and drawn in a row by the file lists.

#include <memory>
#include <vector>

#include "mediadb/categories/CDBCategory.h"
#include "platform/base/WinTypes.h"

class CDatabaseHandler;
class CFileInfo;

class CDBCategorylist {
 public:
  static constexpr size_t kMaxCategories = 4;
  static constexpr int kMaxSide = 16;

  virtual ~CDBCategorylist() = default;

  // Null when the file has no category or none could be read.
  static std::unique_ptr<CDBCategorylist> CreateForFile(CDatabaseHandler& handler, const CFileInfo* record);

  // Draws the symbols as squares from the rectangle's left edge, one pixel
  // apart; returns the x behind the last one (a category without symbol
  // takes one pixel).
  int Draw(HDC dc, const RECT& rect) const;
  bool HasSymbols() const;
  size_t Count() const { return m_categories.size(); }
  const CDBCategory& At(size_t index) const { return *m_categories[index]; }

 private:
  CDBCategorylist() = default;

  std::vector<std::unique_ptr<CDBCategory>> m_categories;
};

#pragma once
// A set of keyword categories the application passes around: one file's
// categories, an import's categories, a list box's selection. It can be kept
// as one line of text, compared, and given to a file just written.

#include <atomic>
#include <cstdint>
#include <map>

#include "files/model/IRecordCategoryList.h"
#include "platform/base/CString.h"
#include "platform/base/WinTypes.h"

namespace rvdba {
class IRVDBCategory;
class IRVDBWrite;
}  // namespace rvdba

class CCategoryList : public IRecordCategoryList {
 public:
  using Map = std::map<int32_t, rvdba::IRVDBCategory*>;

  // Starts with no reference; the creator adds the first.
  CCategoryList() = default;
  // Finds or creates every category of every path of the text.
  explicit CCategoryList(const CString& text);
  CCategoryList(const CCategoryList&) = delete;
  CCategoryList& operator=(const CCategoryList&) = delete;

  LONG AddRef() override;
  LONG Release() override;

  CString ToText() const;
  // Same number of categories and every id of this list in the other.
  bool IsEqual(const CCategoryList& other) const;
  bool IsDifferent(const CCategoryList& other) const { return !IsEqual(other); }
  // Gives the categories to the file the write wrote last; exclusive leaves
  // exactly this list's categories on it. The file's changes are made in one
  // transaction: a failure leaves its categories as they were.
  void ApplyToFile(rvdba::IRVDBWrite* write, bool exclusive) const;

  // The list takes its own reference; a category already listed stays.
  void Insert(rvdba::IRVDBCategory* category);
  void Erase(int32_t id);
  void Clear();
  bool Contains(int32_t id) const { return m_categories.count(id) != 0; }
  size_t Size() const { return m_categories.size(); }
  Map::const_iterator begin() const { return m_categories.begin(); }
  Map::const_iterator end() const { return m_categories.end(); }

  // Set by the editor when the user changed the set; the list never reads it.
  LONG m_modified = 0;

 protected:
  virtual ~CCategoryList();

 private:
  std::atomic<LONG> m_refCount{0};
  Map m_categories;
};

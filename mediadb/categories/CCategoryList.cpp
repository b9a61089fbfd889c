#include "mediadb/categories/CCategoryList.h"

#include <set>
#include <string>
#include <vector>

#include "mediadb/handler/DbRef.h"
#include "rvdba/category/CCategory.h"
#include "rvdba/category/IRVDBCategory.h"
#include "rvdba/category/IRVDBCategoryList.h"
#include "rvdba/frame/RVDBColumns.h"
#include "rvdba/frame/RVDBResult.h"
#include "rvdba/read/IRVDBDataSet.h"
#include "rvdba/read/IRVDBRead.h"
#include "rvdba/write/IRVDBWrite.h"

namespace {

// The three separators cannot occur inside a written name: every "," of a
// name becomes ",#".
constexpr const char* kEntrySeparator = ",;";
constexpr const char* kNameSeparator = ",-";
constexpr const char* kEscapedComma = ",#";

std::vector<std::string> Split(const std::string& text, const std::string& separator) {
  std::vector<std::string> parts;
  size_t start = 0;
  for (size_t at = text.find(separator); at != std::string::npos; at = text.find(separator, start)) {
    parts.push_back(text.substr(start, at - start));
    start = at + separator.size();
  }
  parts.push_back(text.substr(start));
  return parts;
}

std::string ReplaceAll(std::string text, const std::string& from, const std::string& to) {
  for (size_t at = text.find(from); at != std::string::npos; at = text.find(from, at + to.size()))
    text.replace(at, from.size(), to);
  return text;
}

// Guards against a parent chain that loops back (a damaged tree).
constexpr int kMaxDepth = 1000;

std::string PathOf(rvdba::IRVDBCategory* category) {
  std::string path;
  std::set<rvdba::IRVDBCategory*> seen;
  for (int depth = 0; category && depth < kMaxDepth && seen.insert(category).second; ++depth) {
    const std::string name = ReplaceAll(category->GetName() ? category->GetName() : "", ",", kEscapedComma);
    path = path.empty() ? name : name + kNameSeparator + path;
    category = category->GetParent();
  }
  return path;
}

}  // namespace

CCategoryList::CCategoryList(const CString& text) {
  const std::string whole = text.GetString();
  if (whole.empty()) return;
  for (const std::string& entry : Split(whole, kEntrySeparator)) {
    DbRef<rvdba::IRVDBCategory> parent;
    for (const std::string& written : Split(entry, kNameSeparator)) {
      const std::string name = ReplaceAll(written, kEscapedComma, ",");
      rvdba::IRVDBCategory* found = nullptr;
      const uint32_t result = rvdba::CCategory::CreateCategory(name.c_str(), parent.get(), nullptr, &found, 0);
      // A failed name (an empty one) attaches the next name to the last good one.
      if (!DbFailed(result) && found)
        *parent.Put() = found;
      else if (found)
        found->Release();
    }
    if (parent) Insert(parent.get());
  }
}

CCategoryList::~CCategoryList() { Clear(); }

LONG CCategoryList::AddRef() { return ++m_refCount; }

LONG CCategoryList::Release() {
  const LONG left = --m_refCount;
  if (left == 0) delete this;
  return left;
}

CString CCategoryList::ToText() const {
  std::string text;
  for (const auto& [id, category] : m_categories) {
    const std::string path = PathOf(category);
    if (path.empty()) continue;
    if (!text.empty()) text += kEntrySeparator;
    text += path;
  }
  return CString(text.c_str());
}

bool CCategoryList::IsEqual(const CCategoryList& other) const {
  if (m_categories.size() != other.m_categories.size()) return false;
  for (const auto& entry : m_categories)
    if (!other.Contains(entry.first)) return false;
  return true;
}

void CCategoryList::ApplyToFile(rvdba::IRVDBWrite* write, bool exclusive) const {
  int fileId = 0;
  if (!write || DbFailed(write->GetFileID(&fileId))) return;
  // The assignments need the file row committed.
  write->Commit();

  // Categories the file already has are left out of the change, as adding
  // one again would fail the whole transaction.
  std::set<int32_t> current;
  {
    DbRef<rvdba::IRVDBDataSet> row;
    DbRef<rvdba::IRVDBCategoryList> list;
    const rvdba::CRVDBCol columns = rvdba::RVDBF_C_FileID;
    if (!DbFailed(rvdba::RVDBReadFileByID(row.Put(), fileId, &columns)) && row &&
        !DbFailed(row->GetCategories(list.Put())) && list) {
      rvdba::IRVDBCategory* category = nullptr;
      while (list->Fetch(&category) == rvdba::RVDB_OK && category) {
        const DbRef<rvdba::IRVDBCategory> held(category);
        current.insert(held->GetID());
        category = nullptr;
      }
    }
  }
  std::vector<int32_t> unassign;
  if (exclusive) {
    for (const int32_t id : current)
      if (!Contains(id)) unassign.push_back(id);
  }
  std::vector<int32_t> assign;
  for (const auto& entry : m_categories)
    if (!current.count(entry.first)) assign.push_back(entry.first);
  if (!assign.empty() || !unassign.empty()) rvdba::RVDBChangeFileCategories(fileId, assign, unassign);
}

void CCategoryList::Insert(rvdba::IRVDBCategory* category) {
  if (!category) return;
  const auto [it, inserted] = m_categories.emplace(category->GetID(), category);
  if (inserted) category->AddRef();
}

void CCategoryList::Erase(int32_t id) {
  const auto it = m_categories.find(id);
  if (it == m_categories.end()) return;
  it->second->Release();
  m_categories.erase(it);
}

void CCategoryList::Clear() {
  for (auto& entry : m_categories) entry.second->Release();
  m_categories.clear();
}

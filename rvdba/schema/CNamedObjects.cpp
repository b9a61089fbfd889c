/*
 * Runs the check for one kind of object: reset the marks, read the system table, then let each
 * member create itself. The map serves lookups by name, and the vector fixes the creation order.
 */
#include "rvdba/schema/CNamedObjects.h"

#include <algorithm>

#include "rvdba/client/FbStatement.h"
#include "rvdba/schema/CNamedObject.h"

namespace rvdba {

namespace {
// ASCII only and independent of the locale.
char Fold(char c) { return (c >= 'a' && c <= 'z') ? static_cast<char>(c - 'a' + 'A') : c; }
}  // namespace

bool CNoCaseLess::operator()(const std::string& a, const std::string& b) const {
  return std::lexicographical_compare(a.begin(), a.end(), b.begin(), b.end(),
                                      [](char x, char y) { return Fold(x) < Fold(y); });
}

std::string TrimRight(std::string text) {
  while (!text.empty() && (text.back() == ' ' || text.back() == '\t' || text.back() == '\r' || text.back() == '\n'))
    text.pop_back();
  return text;
}

void CNamedObjects::Add(CNamedObject& member) {
  names_.emplace(member.Name(), &member);
  members_.push_back(&member);
}

size_t CNamedObjects::ResetAll() {
  for (CNamedObject* member : members_) member->ResetFound();
  return members_.size();
}

size_t CNamedObjects::CreateAll(fb::FbStatement& statement) {
  for (CNamedObject* member : members_) member->Create(statement);
  return members_.size();
}

CNamedObject* CNamedObjects::Find(const std::string& name) const {
  const auto it = names_.find(name);
  return it == names_.end() ? nullptr : it->second;
}

void CNamedObjects::MarkExisting(fb::FbStatement& statement) {
  statement.Prepare(query_);
  statement.Execute();
  while (statement.Fetch()) {
    std::string name;
    if (!statement.Get(1, name)) continue;
    // The padding must go before the lookup, or a padded name would match no member.
    if (CNamedObject* member = Find(TrimRight(std::move(name)))) member->MarkFound(statement);
  }
}

void CNamedObjects::Verify(fb::FbTransaction& transaction, fb::FbDatabase& database) {
  // Marks from an earlier check would otherwise hide an object that was dropped since.
  ResetAll();
  fb::FbStatement statement(database, transaction);
  // Fetches to the last row before CreateAll reuses the same statement for its own SQL.
  MarkExisting(statement);
  CreateAll(statement);
}

}  // namespace rvdba

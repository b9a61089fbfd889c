#pragma once
// The built-in objects of one kind and the check of that kind: the kind's
// query lists what the database has (names in column 1), members found there
// are marked, then every member creates or renews itself as needed. Objects
// the database has and no member names are never touched.

#include <map>
#include <string>
#include <vector>

namespace rvdba {

class CNamedObject;

namespace fb {
class FbDatabase;
class FbStatement;
class FbTransaction;
}  // namespace fb

// ASCII case-insensitive order; system tables store names in upper case.
struct CNoCaseLess {
  bool operator()(const std::string& a, const std::string& b) const;
};

class CNamedObjects {
 public:
  explicit CNamedObjects(const char* query = "") : query_(query) {}
  virtual ~CNamedObjects() = default;
  CNamedObjects(const CNamedObjects&) = delete;
  CNamedObjects& operator=(const CNamedObjects&) = delete;

  // A name already present keeps its first member; the list gets both.
  virtual void Add(CNamedObject& member);
  virtual size_t ResetAll();
  virtual size_t CreateAll(fb::FbStatement& statement);
  virtual void MarkExisting(fb::FbStatement& statement);

  // The whole check of this kind inside the caller's transaction. Errors
  // propagate; nothing is retried.
  void Verify(fb::FbTransaction& transaction, fb::FbDatabase& database);

  CNamedObject* Find(const std::string& name) const;
  const std::vector<CNamedObject*>& Members() const { return members_; }
  const char* Query() const { return query_; }

 private:
  const char* query_;
  std::vector<CNamedObject*> members_;
  std::map<std::string, CNamedObject*, CNoCaseLess> names_;
};

// The system tables pad names with blanks.
std::string TrimRight(std::string text);

}  // namespace rvdba

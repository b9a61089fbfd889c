#pragma once
// The whole schema check of one database, kind by kind in the order each
// relies on: collations, tables and view, generators, exceptions, functions,
// procedures, constraints, indexes, triggers.

namespace rvdba {

class CPredefinedTabs;

namespace fb {
class FbDatabase;
class FbTransaction;
}  // namespace fb

class CSchemaCheck {
 public:
  // Runs every kind inside `transaction` (started when needed) without
  // committing; an error leaves the transaction for the caller to roll back.
  static void VerifyAll(fb::FbTransaction& transaction, fb::FbDatabase& database, CPredefinedTabs& tables);
  // VerifyAll, commit, then the second pass of the on-null-enabled keys and
  // commit. On failure the transaction is rolled back and the error passed on.
  static void Run(fb::FbTransaction& transaction, fb::FbDatabase& database, CPredefinedTabs& tables);
};

}  // namespace rvdba

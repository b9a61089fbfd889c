/*
 * Brings a database's schema up to date by running one verifier per object kind over a shared
 * transaction. VerifyAll and Run both go through VerifyKinds; Run does its own commits and
 * rollback, while VerifyAll leaves them to its caller. The constraints object is created outside
 * VerifyKinds because Run needs the same instance again for the null rewrites that follow the
 * first commit.
 */
#include "rvdba/schema/CSchemaCheck.h"

#include "rvdba/client/FbException.h"
#include "rvdba/client/FbTransaction.h"
#include "rvdba/frame/CRVDBTrace.h"
#include "rvdba/schema/CCollations.h"
#include "rvdba/schema/CConstraints.h"
#include "rvdba/schema/CDBExceptions.h"
#include "rvdba/schema/CGenerators.h"
#include "rvdba/schema/CIndexes.h"
#include "rvdba/schema/CPredefinedTabs.h"
#include "rvdba/schema/CStoredProcedures.h"
#include "rvdba/schema/CTriggers.h"
#include "rvdba/schema/CUserDefinedFunctions.h"

namespace rvdba {

namespace {

void VerifyKinds(fb::FbTransaction& transaction, fb::FbDatabase& database, CPredefinedTabs& tables,
                 CConstraints& constraints) {
  if (!transaction.Started()) transaction.Start();
  CRVDBTrace::Write(CRVDBTrace::kStatements, "", "CDBAccess::VerifyDBObjects");
  CCollations().Verify(transaction, database);
  tables.Verify(transaction, database);
  CGenerators().Verify(transaction, database);
  CDBExceptions().Verify(transaction, database);
  CUserDefinedFunctions().Verify(transaction, database);
  CStoredProcedures().Verify(transaction, database);
  constraints.Verify(transaction, database);
  CIndexes().Verify(transaction, database);
  CTriggers().Verify(transaction, database);
}

}  // namespace

void CSchemaCheck::VerifyAll(fb::FbTransaction& transaction, fb::FbDatabase& database, CPredefinedTabs& tables) {
  CConstraints constraints;
  VerifyKinds(transaction, database, tables, constraints);
}

void CSchemaCheck::Run(fb::FbTransaction& transaction, fb::FbDatabase& database, CPredefinedTabs& tables) {
  try {
    CConstraints constraints;
    VerifyKinds(transaction, database, tables, constraints);
    // Firebird completes much of its DDL work at commit, so the rewrites run in a new transaction
    // that sees the finished schema.
    transaction.Commit();
    transaction.Start();
    constraints.RunNullRewrites(transaction, database, false);
    transaction.Commit();
  } catch (const fb::FbException&) {
    // When the null rewrites fail, the first commit stands and only the second transaction is
    // undone.
    transaction.Rollback();
    throw;
  }
}

}  // namespace rvdba

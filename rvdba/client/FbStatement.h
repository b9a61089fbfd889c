#pragma once
// A prepared SQL statement with typed parameters (1-based, NULL allowed) and
// typed column getters that report NULL. Values from outside always reach the
// engine through these parameters, never inside the statement text.

#include <ibase.h>

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "rvdba/client/FbDateTime.h"

namespace rvdba::fb {

class FbDatabase;
class FbTransaction;

class FbStatement {
 public:
  FbStatement(FbDatabase& database, FbTransaction& transaction, const std::string& sql = {});
  ~FbStatement();
  FbStatement(const FbStatement&) = delete;
  FbStatement& operator=(const FbStatement&) = delete;

  void Prepare(const std::string& sql);
  // Runs the prepared statement. A SELECT opens its cursor (rows come with
  // Fetch); EXECUTE PROCEDURE with outputs makes its one row readable at once.
  void Execute();
  void Execute(const std::string& sql);
  // Runs a statement text without parameters and without keeping it prepared.
  void ExecuteImmediate(const std::string& sql);
  // Next row of an open cursor; false at the end.
  bool Fetch();
  // Closes an open cursor; the statement stays prepared.
  void Close();

  const std::string& Sql() const { return sql_; }
  int Parameters() const;
  int Columns() const;
  std::string ColumnName(int column) const;
  std::string ColumnAlias(int column) const;

  void SetNull(int param);
  void Set(int param, int16_t value);
  void Set(int param, int32_t value);
  void Set(int param, int64_t value);
  void Set(int param, double value);
  // Text for a text parameter; for a BLOB parameter a blob holding the text is
  // written in the statement's transaction.
  void Set(int param, const std::string& value);
  void Set(int param, const char* value);
  void Set(int param, const FbTimestamp& value);
  void Set(int param, const FbDate& value);
  void SetBlob(int param, const ISC_QUAD& blobId);

  // Each getter returns false (leaving `value` alone) when the column is NULL.
  bool IsNull(int column) const;
  bool Get(int column, int16_t& value) const;
  bool Get(int column, int32_t& value) const;
  bool Get(int column, int64_t& value) const;
  bool Get(int column, double& value) const;
  bool Get(int column, float& value) const;
  // Text columns as they are; numbers in the C locale; a blob column's whole content.
  bool Get(int column, std::string& value) const;
  bool Get(int column, FbTimestamp& value) const;
  bool Get(int column, FbDate& value) const;
  bool GetBlob(int column, ISC_QUAD& blobId) const;

 private:
  struct Area;
  XSQLVAR& Param(int param, const char* origin);
  const XSQLVAR& Column(int column, const char* origin) const;
  char* ParamBuffer(int param, short sqlType, short sqlLength);
  void Free();
  int StatementType();

  FbDatabase& database_;
  FbTransaction& transaction_;
  std::string sql_;
  isc_stmt_handle handle_ = 0;
  int type_ = 0;
  bool cursorOpen_ = false;
  bool rowReady_ = false;
  std::unique_ptr<Area> in_;
  std::unique_ptr<Area> out_;
};

}  // namespace rvdba::fb

#include "rvdba/client/FbStatement.h"

#include <charconv>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <limits>

#include "rvdba/client/FbBlob.h"
#include "rvdba/client/FbClient.h"
#include "rvdba/client/FbDatabase.h"
#include "rvdba/client/FbException.h"
#include "rvdba/client/FbTransaction.h"

namespace rvdba::fb {

// An XSQLDA with buffers for its values and NULL indicators. The buffers are
// vectors of 8-byte words so that every value is aligned.
struct FbStatement::Area {
  std::vector<char> raw;
  std::vector<std::vector<int64_t>> data;
  std::vector<short> nulls;
  std::vector<short> describedType;  // type the engine described, before any coercion
  std::vector<short> describedLength;
  std::vector<short> describedScale;

  explicit Area(int count) { Resize(count); }
  void Resize(int count) {
    raw.assign(XSQLDA_LENGTH(count < 1 ? 1 : count), 0);
    Sqlda()->version = SQLDA_VERSION1;
    Sqlda()->sqln = static_cast<ISC_SHORT>(count < 1 ? 1 : count);
  }
  XSQLDA* Sqlda() { return reinterpret_cast<XSQLDA*>(raw.data()); }
  const XSQLDA* Sqlda() const { return reinterpret_cast<const XSQLDA*>(raw.data()); }
  int Count() const { return Sqlda()->sqld; }
  // Points every variable at a buffer fitting its described type.
  void Bind() {
    const int n = Count();
    data.assign(n, {});
    nulls.assign(n, 0);
    describedType.assign(n, 0);
    describedLength.assign(n, 0);
    describedScale.assign(n, 0);
    for (int i = 0; i < n; ++i) {
      XSQLVAR& var = Sqlda()->sqlvar[i];
      describedType[i] = static_cast<short>(var.sqltype & ~1);
      describedLength[i] = var.sqllen;
      describedScale[i] = var.sqlscale;
      size_t bytes = static_cast<size_t>(var.sqllen) + ((var.sqltype & ~1) == SQL_VARYING ? 2 : 0);
      data[i].assign(bytes / 8 + 1, 0);
      var.sqldata = reinterpret_cast<char*>(data[i].data());
      var.sqlind = &nulls[i];
      var.sqltype = static_cast<ISC_SHORT>(var.sqltype | 1);
    }
  }
};

namespace {

constexpr short kCharsetUtf8 = 4;

std::string VarName(const char* text, short length) {
  return std::string(text, static_cast<size_t>(length < 0 ? 0 : length));
}

int64_t Scaled(int64_t value, short scale) {
  for (short s = scale; s < 0; ++s) value /= 10;
  for (short s = scale; s > 0; --s) value *= 10;
  return value;
}

double ScaledDouble(int64_t value, short scale) { return static_cast<double>(value) * std::pow(10.0, scale); }

template <typename T>
T CheckedNarrow(int64_t value, const char* origin) {
  if (value < std::numeric_limits<T>::min() || value > std::numeric_limits<T>::max())
    throw FbException(origin, "value out of range for the requested type");
  return static_cast<T>(value);
}

}  // namespace

FbStatement::FbStatement(FbDatabase& database, FbTransaction& transaction, const std::string& sql)
    : database_(database), transaction_(transaction), in_(std::make_unique<Area>(1)), out_(std::make_unique<Area>(1)) {
  if (!sql.empty()) Prepare(sql);
}

FbStatement::~FbStatement() { Free(); }

void FbStatement::Free() {
  if (!handle_) return;
  ISC_STATUS_ARRAY status{};
  FbClient::Get().isc_dsql_free_statement(status, &handle_, DSQL_drop);
  handle_ = 0;
  cursorOpen_ = rowReady_ = false;
}

void FbStatement::Prepare(const std::string& sql) {
  const FbClient& client = FbClient::Get();
  database_.ThrowIfCancelled("FbStatement::Prepare");
  if (!transaction_.Started()) throw FbException("FbStatement::Prepare", "the transaction is not started");
  if (sql.size() > 0xFFFF) throw FbException("FbStatement::Prepare", "statement text too long");
  Close();
  ISC_STATUS_ARRAY status{};
  if (!handle_) {
    client.isc_dsql_allocate_statement(status, database_.Handle(), &handle_);
    FbException::Check(status, "FbStatement::Prepare");
  }
  sql_ = sql;
  out_->Resize(1);
  client.isc_dsql_prepare(status, transaction_.Handle(), &handle_, static_cast<unsigned short>(sql.size()),
                          sql.data(), 3, out_->Sqlda());
  FbException::Check(status, "FbStatement::Prepare");
  if (out_->Count() > out_->Sqlda()->sqln) {
    const int n = out_->Count();
    out_->Resize(n);
    client.isc_dsql_describe(status, &handle_, 1, out_->Sqlda());
    FbException::Check(status, "FbStatement::Prepare");
  }
  out_->Bind();
  in_->Resize(1);
  client.isc_dsql_describe_bind(status, &handle_, 1, in_->Sqlda());
  FbException::Check(status, "FbStatement::Prepare");
  if (in_->Count() > in_->Sqlda()->sqln) {
    const int n = in_->Count();
    in_->Resize(n);
    client.isc_dsql_describe_bind(status, &handle_, 1, in_->Sqlda());
    FbException::Check(status, "FbStatement::Prepare");
  }
  in_->Bind();
  // Parameters start as NULL until they are set.
  for (auto& n : in_->nulls) n = -1;
  type_ = StatementType();
}

int FbStatement::StatementType() {
  const char items[] = {isc_info_sql_stmt_type};
  char buffer[16] = {};
  ISC_STATUS_ARRAY status{};
  FbClient::Get().isc_dsql_sql_info(status, &handle_, sizeof items, items, sizeof buffer, buffer);
  FbException::Check(status, "FbStatement::Prepare");
  if (buffer[0] != isc_info_sql_stmt_type) return 0;
  const int length = static_cast<unsigned char>(buffer[1]) | (static_cast<unsigned char>(buffer[2]) << 8);
  int value = 0;
  for (int i = 0; i < length && i < 4; ++i) value |= static_cast<unsigned char>(buffer[3 + i]) << (8 * i);
  return value;
}

void FbStatement::Execute() {
  database_.ThrowIfCancelled("FbStatement::Execute");
  if (!handle_) throw FbException("FbStatement::Execute", "no statement prepared");
  Close();
  const bool select = type_ == isc_info_sql_stmt_select || type_ == isc_info_sql_stmt_select_for_upd;
  const bool singleton = !select && out_->Count() > 0;
  ISC_STATUS_ARRAY status{};
  FbClient::Get().isc_dsql_execute2(status, transaction_.Handle(), &handle_, 1,
                                    in_->Count() ? in_->Sqlda() : nullptr,
                                    singleton ? out_->Sqlda() : nullptr);
  FbException::Check(status, "FbStatement::Execute");
  cursorOpen_ = select;
  rowReady_ = singleton;
}

void FbStatement::Execute(const std::string& sql) {
  Prepare(sql);
  Execute();
}

void FbStatement::ExecuteImmediate(const std::string& sql) {
  database_.ThrowIfCancelled("FbStatement::ExecuteImmediate");
  if (!transaction_.Started()) throw FbException("FbStatement::ExecuteImmediate", "the transaction is not started");
  if (sql.size() > 0xFFFF) throw FbException("FbStatement::ExecuteImmediate", "statement text too long");
  ISC_STATUS_ARRAY status{};
  FbClient::Get().isc_dsql_execute_immediate(status, database_.Handle(), transaction_.Handle(),
                                             static_cast<unsigned short>(sql.size()), sql.data(), 3, nullptr);
  FbException::Check(status, "FbStatement::ExecuteImmediate");
}

bool FbStatement::Fetch() {
  if (!cursorOpen_) throw FbException("FbStatement::Fetch", "no open cursor");
  ISC_STATUS_ARRAY status{};
  const ISC_STATUS result = FbClient::Get().isc_dsql_fetch(status, &handle_, 1, out_->Sqlda());
  if (result == 100) {
    Close();
    return false;
  }
  FbException::Check(status, "FbStatement::Fetch");
  rowReady_ = true;
  return true;
}

void FbStatement::Close() {
  if (cursorOpen_ && handle_) {
    ISC_STATUS_ARRAY status{};
    FbClient::Get().isc_dsql_free_statement(status, &handle_, DSQL_close);
  }
  cursorOpen_ = false;
  rowReady_ = false;
}

int FbStatement::Parameters() const { return in_->Count(); }
int FbStatement::Columns() const { return out_->Count(); }

std::string FbStatement::ColumnName(int column) const {
  if (column < 1 || column > Columns()) throw FbException("FbStatement::ColumnName", "column out of range");
  const XSQLVAR& var = out_->Sqlda()->sqlvar[column - 1];
  return VarName(var.sqlname, var.sqlname_length);
}

std::string FbStatement::ColumnAlias(int column) const {
  if (column < 1 || column > Columns()) throw FbException("FbStatement::ColumnAlias", "column out of range");
  const XSQLVAR& var = out_->Sqlda()->sqlvar[column - 1];
  return VarName(var.aliasname, var.aliasname_length);
}

XSQLVAR& FbStatement::Param(int param, const char* origin) {
  if (!handle_) throw FbException(origin, "no statement prepared");
  if (param < 1 || param > in_->Count()) throw FbException(origin, "parameter out of range");
  return in_->Sqlda()->sqlvar[param - 1];
}

// Gives the parameter a buffer for a value of `sqlType`; the engine converts it
// to the parameter's declared type (and refuses what does not fit).
char* FbStatement::ParamBuffer(int param, short sqlType, short sqlLength) {
  XSQLVAR& var = Param(param, "FbStatement::Set");
  auto& buffer = in_->data[param - 1];
  const size_t header = (sqlType & ~1) == SQL_VARYING ? 2 : 0;
  buffer.assign((static_cast<size_t>(sqlLength) + header) / 8 + 1, 0);
  var.sqltype = static_cast<ISC_SHORT>(sqlType | 1);
  var.sqllen = sqlLength;
  var.sqlscale = 0;
  var.sqldata = reinterpret_cast<char*>(buffer.data());
  in_->nulls[param - 1] = 0;
  return var.sqldata;
}

void FbStatement::SetNull(int param) {
  Param(param, "FbStatement::SetNull");
  in_->nulls[param - 1] = -1;
}

void FbStatement::Set(int param, int16_t value) { Set(param, static_cast<int64_t>(value)); }
void FbStatement::Set(int param, int32_t value) { Set(param, static_cast<int64_t>(value)); }

// A value is handed over in the parameter's own type where it fits, so that
// the parameter layout stays the same from one execution to the next and the
// engine has nothing to convert.
void FbStatement::Set(int param, int64_t value) {
  Param(param, "FbStatement::Set");
  if (in_->describedType[param - 1] == SQL_LONG && in_->describedScale[param - 1] == 0 && value >= INT32_MIN &&
      value <= INT32_MAX) {
    const ISC_LONG narrow = static_cast<ISC_LONG>(value);
    std::memcpy(ParamBuffer(param, SQL_LONG, sizeof(ISC_LONG)), &narrow, sizeof narrow);
    return;
  }
  std::memcpy(ParamBuffer(param, SQL_INT64, sizeof(ISC_INT64)), &value, sizeof value);
}

void FbStatement::Set(int param, double value) {
  std::memcpy(ParamBuffer(param, SQL_DOUBLE, sizeof(double)), &value, sizeof value);
}

void FbStatement::Set(int param, const std::string& value) {
  XSQLVAR& var = Param(param, "FbStatement::Set");
  if (in_->describedType[param - 1] == SQL_BLOB) {
    FbBlob blob(database_, transaction_);
    blob.Create();
    blob.Write(value.data(), value.size());
    blob.Close();
    SetBlob(param, blob.Id());
    return;
  }
  if (value.size() > 32765) throw FbException("FbStatement::Set", "text longer than 32765 bytes");
  const short subtype = (in_->describedType[param - 1] == SQL_TEXT || in_->describedType[param - 1] == SQL_VARYING)
                            ? var.sqlsubtype
                            : 0;
  const short declared = in_->describedLength[param - 1];
  if ((in_->describedType[param - 1] == SQL_TEXT || in_->describedType[param - 1] == SQL_VARYING) &&
      value.size() <= static_cast<size_t>(declared)) {
    char* buffer = ParamBuffer(param, SQL_VARYING, declared);
    var.sqlsubtype = subtype;
    const auto length = static_cast<unsigned short>(value.size());
    std::memcpy(buffer, &length, sizeof length);
    std::memcpy(buffer + sizeof length, value.data(), value.size());
    return;
  }
  // Longer than declared: the engine reports the truncation.
  char* buffer = ParamBuffer(param, SQL_TEXT, static_cast<short>(value.size()));
  var.sqlsubtype = subtype;
  std::memcpy(buffer, value.data(), value.size());
}

void FbStatement::Set(int param, const char* value) {
  if (!value) return SetNull(param);
  Set(param, std::string(value));
}

void FbStatement::Set(int param, const FbTimestamp& value) {
  const ISC_TIMESTAMP stamp = ToIscTimestamp(value);
  std::memcpy(ParamBuffer(param, SQL_TIMESTAMP, sizeof stamp), &stamp, sizeof stamp);
}

void FbStatement::Set(int param, const FbDate& value) {
  const ISC_DATE date = ToIscDate(value);
  std::memcpy(ParamBuffer(param, SQL_TYPE_DATE, sizeof date), &date, sizeof date);
}

void FbStatement::SetBlob(int param, const ISC_QUAD& blobId) {
  XSQLVAR& var = Param(param, "FbStatement::SetBlob");
  const short subtype = var.sqlsubtype;
  std::memcpy(ParamBuffer(param, SQL_BLOB, sizeof blobId), &blobId, sizeof blobId);
  var.sqlsubtype = subtype;
}

const XSQLVAR& FbStatement::Column(int column, const char* origin) const {
  if (!rowReady_) throw FbException(origin, "no row fetched");
  if (column < 1 || column > out_->Count()) throw FbException(origin, "column out of range");
  return out_->Sqlda()->sqlvar[column - 1];
}

bool FbStatement::IsNull(int column) const {
  const XSQLVAR& var = Column(column, "FbStatement::IsNull");
  return *var.sqlind == -1;
}

bool FbStatement::Get(int column, int64_t& value) const {
  const XSQLVAR& var = Column(column, "FbStatement::Get");
  if (*var.sqlind == -1) return false;
  switch (var.sqltype & ~1) {
    case SQL_SHORT: { int16_t v; std::memcpy(&v, var.sqldata, sizeof v); value = Scaled(v, var.sqlscale); break; }
    case SQL_LONG: { int32_t v; std::memcpy(&v, var.sqldata, sizeof v); value = Scaled(v, var.sqlscale); break; }
    case SQL_INT64: { int64_t v; std::memcpy(&v, var.sqldata, sizeof v); value = Scaled(v, var.sqlscale); break; }
    case SQL_BOOLEAN: value = *reinterpret_cast<const unsigned char*>(var.sqldata) ? 1 : 0; break;
    case SQL_FLOAT: { float v; std::memcpy(&v, var.sqldata, sizeof v); value = std::llround(v); break; }
    case SQL_DOUBLE: { double v; std::memcpy(&v, var.sqldata, sizeof v); value = std::llround(v); break; }
    default: throw FbException("FbStatement::Get", "column " + std::to_string(column) + " is not a number");
  }
  return true;
}

bool FbStatement::Get(int column, int32_t& value) const {
  int64_t wide = 0;
  if (!Get(column, wide)) return false;
  value = CheckedNarrow<int32_t>(wide, "FbStatement::Get");
  return true;
}

bool FbStatement::Get(int column, int16_t& value) const {
  int64_t wide = 0;
  if (!Get(column, wide)) return false;
  value = CheckedNarrow<int16_t>(wide, "FbStatement::Get");
  return true;
}

bool FbStatement::Get(int column, double& value) const {
  const XSQLVAR& var = Column(column, "FbStatement::Get");
  if (*var.sqlind == -1) return false;
  switch (var.sqltype & ~1) {
    case SQL_FLOAT: { float v; std::memcpy(&v, var.sqldata, sizeof v); value = v; break; }
    case SQL_DOUBLE: { double v; std::memcpy(&v, var.sqldata, sizeof v); value = v; break; }
    case SQL_SHORT: { int16_t v; std::memcpy(&v, var.sqldata, sizeof v); value = ScaledDouble(v, var.sqlscale); break; }
    case SQL_LONG: { int32_t v; std::memcpy(&v, var.sqldata, sizeof v); value = ScaledDouble(v, var.sqlscale); break; }
    case SQL_INT64: { int64_t v; std::memcpy(&v, var.sqldata, sizeof v); value = ScaledDouble(v, var.sqlscale); break; }
    default: throw FbException("FbStatement::Get", "column " + std::to_string(column) + " is not a number");
  }
  return true;
}

bool FbStatement::Get(int column, float& value) const {
  double wide = 0;
  if (!Get(column, wide)) return false;
  value = static_cast<float>(wide);
  return true;
}

bool FbStatement::Get(int column, std::string& value) const {
  const XSQLVAR& var = Column(column, "FbStatement::Get");
  if (*var.sqlind == -1) return false;
  switch (var.sqltype & ~1) {
    case SQL_TEXT: {
      value.assign(var.sqldata, static_cast<size_t>(var.sqllen));
      // A UTF-8 CHAR(n) comes padded to 4n bytes; keep it n characters long.
      if ((var.sqlsubtype & 0xFF) == kCharsetUtf8) {
        size_t characters = 0;
        for (unsigned char c : value) characters += (c & 0xC0) != 0x80;
        const size_t declared = static_cast<size_t>(var.sqllen) / 4;
        while (characters > declared && !value.empty() && value.back() == ' ') {
          value.pop_back();
          --characters;
        }
      }
      break;
    }
    case SQL_VARYING: {
      uint16_t length;
      std::memcpy(&length, var.sqldata, sizeof length);
      value.assign(var.sqldata + 2, length);
      break;
    }
    case SQL_BLOB: {
      ISC_QUAD id;
      std::memcpy(&id, var.sqldata, sizeof id);
      FbBlob blob(database_, transaction_);
      blob.Open(id);
      value = blob.ReadAll();
      blob.Close();
      break;
    }
    case SQL_FLOAT:
    case SQL_DOUBLE: {
      double v = 0;
      Get(column, v);
      char text[64];
      std::to_chars_result r = std::to_chars(text, text + sizeof text, v);
      value.assign(text, r.ptr);
      break;
    }
    default: {
      int64_t v = 0;
      Get(column, v);
      value = std::to_string(v);
    }
  }
  return true;
}

bool FbStatement::Get(int column, FbTimestamp& value) const {
  const XSQLVAR& var = Column(column, "FbStatement::Get");
  if (*var.sqlind == -1) return false;
  if ((var.sqltype & ~1) == SQL_TIMESTAMP) {
    ISC_TIMESTAMP stamp;
    std::memcpy(&stamp, var.sqldata, sizeof stamp);
    value = FromIscTimestamp(stamp);
  } else if ((var.sqltype & ~1) == SQL_TYPE_DATE) {
    ISC_DATE date;
    std::memcpy(&date, var.sqldata, sizeof date);
    const FbDate d = FromIscDate(date);
    value = FbTimestamp{d.year, d.month, d.day, 0, 0, 0, 0};
  } else {
    throw FbException("FbStatement::Get", "column " + std::to_string(column) + " is not a timestamp");
  }
  return true;
}

bool FbStatement::Get(int column, FbDate& value) const {
  FbTimestamp stamp;
  if (!Get(column, stamp)) return false;
  value = FbDate{stamp.year, stamp.month, stamp.day};
  return true;
}

bool FbStatement::GetBlob(int column, ISC_QUAD& blobId) const {
  const XSQLVAR& var = Column(column, "FbStatement::GetBlob");
  if (*var.sqlind == -1) return false;
  if ((var.sqltype & ~1) != SQL_BLOB)
    throw FbException("FbStatement::GetBlob", "column " + std::to_string(column) + " is not a blob");
  std::memcpy(&blobId, var.sqldata, sizeof blobId);
  return true;
}

}  // namespace rvdba::fb

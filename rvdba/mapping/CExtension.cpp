/*
 * Holds one extension's text, id and flags in memory and writes the flags back to T_Extension on
 * Commit. The setters change only the object. An object made from text has no id until Commit asks
 * SP_GET_EXTENSIONID for one, whereas one made from a row takes the id found there.
 */
#include "rvdba/mapping/CExtension.h"

#include "platform/base/CString.h"
#include "rvdba/client/FbStatement.h"
#include "rvdba/client/FbTransaction.h"
#include "rvdba/frame/RVDBResult.h"
#include "rvdba/frame/RVDBSqlText.h"
#include "rvdba/mapping/RVDBWork.h"

namespace rvdba {

CExtension::CExtension(std::string extension) : extension_(std::move(extension)) {}

CExtension::CExtension(const fb::FbStatement& row) {
  if (!row.Get(1, extension_)) extension_.clear();
  // A text that is too long is cut here, 300 characters becoming 255, while RVDBCreateExtension
  // refuses it.
  if (extension_.size() > kMaxText) extension_.resize(kMaxText);
  idNull_ = !row.Get(2, id_);
  flagsNull_ = !row.Get(3, flags_);
  if (!row.Get(4, mediatypeFlags_)) mediatypeFlags_ = 0;
}

uint32_t CExtension::GetExtension(CString* extension) {
  *extension = CString(extension_);
  return RVDB_OK;
}

uint32_t CExtension::GetExtensionID(int* id) {
  // Without an id the caller's variable is left untouched.
  if (idNull_) return RVDB_E_FAIL;
  *id = id_;
  return RVDB_OK;
}

uint32_t CExtension::GetExtensionFlags(int* flags) {
  *flags = flagsNull_ ? 0 : flags_;
  // A null reads as 0, but Commit keeps the difference: it writes the column only if a value was
  // read from the row or set through SetExtensionFlags.
  return RVDB_OK;
}

uint32_t CExtension::SetExtensionFlags(int flags) {
  flags_ = flags;
  flagsNull_ = false;
  return RVDB_OK;
}

uint32_t CExtension::GetMediatypeFlags(int* flags) {
  *flags = mediatypeFlags_;
  return RVDB_OK;
}

uint32_t CExtension::SetMediatypeFlags(int flags) {
  mediatypeFlags_ = flags;
  return RVDB_OK;
}

uint32_t CExtension::Commit() {
  if (extension_.empty()) return RVDB_E_INVALIDARG;
  return RunWork([&] {
    auto transaction = StartWriteTransaction();
    fb::FbStatement statement(transaction->Database(), *transaction);
    // The id stays in the object, so once it is known a later Commit goes straight to the update.
    if (idNull_) {
      const std::string sql = "EXECUTE PROCEDURE SP_GET_EXTENSIONID(" + SqlQuote(extension_) + ");";
      TraceStatement("IRVDBExtension::Commit ", sql);
      statement.Execute(sql);
      idNull_ = !statement.Get(1, id_);
    }
    const std::string where = " WHERE C_ExtensionID=" + (idNull_ ? std::string("null") : "'" + std::to_string(id_) + "'");
    const std::string media = "C_MediatypeFlags='" + std::to_string(mediatypeFlags_) + "'";
    const std::string sql =
        flagsNull_ ? "UPDATE T_Extension SET " + media + where
                   : "UPDATE T_Extension SET C_ExtensionFlags='" + std::to_string(flags_) + "', " + media + where;
    TraceStatement("IRVDBExtension::Commit ", sql);
    statement.Execute(sql);
    transaction->Commit();
    return true;
  });
}

uint32_t RVDBCreateExtension(IRVDBExtension** out, const char* extension) {
  if (!out) return RVDB_E_INVALIDARG;
  *out = nullptr;
  // Empty text passes here and is refused by Commit.
  if (!extension || std::char_traits<char>::length(extension) > CExtension::kMaxText) return RVDB_E_INVALIDARG;
  return RVDBCreateObject<CExtension>(out, std::string(extension));
}

}  // namespace rvdba

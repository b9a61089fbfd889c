#include "rvdba/client/FbDatabase.h"

#include <algorithm>

#include "rvdba/client/FbClient.h"
#include "rvdba/client/FbException.h"
#include "platform/kernel/TerminationSignals.h"

namespace rvdba::fb {

namespace {

void AppendText(std::string& block, char tag, const std::string& value) {
  if (value.size() > 255) throw FbException("FbDatabase", "parameter text longer than 255 bytes");
  block += tag;
  block += static_cast<char>(value.size());
  block += value;
}

void AppendInt(std::string& block, char tag, uint32_t value) {
  block += tag;
  block += static_cast<char>(4);
  for (int i = 0; i < 4; ++i) block += static_cast<char>((value >> (8 * i)) & 0xFF);
}

}  // namespace

FbDatabase::FbDatabase(std::string path, std::string user, std::string password)
    : path_(std::move(path)), user_(std::move(user)), password_(std::move(password)) {}

FbDatabase::~FbDatabase() {
  if (!handle_) return;
  ISC_STATUS_ARRAY status{};
  FbClient::Get().isc_detach_database(status, &handle_);
}

std::string FbDatabase::MakeDpb(bool forCreate, int pageSize) const {
  std::string dpb(1, static_cast<char>(isc_dpb_version1));
  if (!user_.empty()) AppendText(dpb, isc_dpb_user_name, user_);
  if (!password_.empty()) AppendText(dpb, isc_dpb_password, password_);
  AppendText(dpb, isc_dpb_lc_ctype, "UTF8");
  if (forCreate) {
    AppendInt(dpb, isc_dpb_page_size, static_cast<uint32_t>(std::max(pageSize, kMinPageSize)));
    AppendText(dpb, isc_dpb_set_db_charset, "UTF8");
    AppendInt(dpb, isc_dpb_sql_dialect, 3);
  }
  return dpb;
}

void FbDatabase::Create(int pageSize) {
  if (handle_) throw FbException("FbDatabase::Create", "already attached");
  const std::string dpb = MakeDpb(true, pageSize);
  ISC_STATUS_ARRAY status{};
  const platform::KeepTerminationActions termination;
  FbClient::Get().isc_create_database(status, 0, path_.c_str(), &handle_, static_cast<short>(dpb.size()),
                                      dpb.data(), 3);
  FbException::Check(status, "FbDatabase::Create");
}

void FbDatabase::Connect() {
  if (handle_) return;
  const std::string dpb = MakeDpb(false, 0);
  ISC_STATUS_ARRAY status{};
  const platform::KeepTerminationActions termination;
  FbClient::Get().isc_attach_database(status, 0, path_.c_str(), &handle_, static_cast<short>(dpb.size()),
                                      dpb.data());
  FbException::Check(status, "FbDatabase::Connect");
}

void FbDatabase::Cancel() {
  cancelled_ = true;
  if (!handle_) return;
  ISC_STATUS_ARRAY status{};
  // A statement that runs is stopped; between statements the mark above
  // stops the next one.
  FbClient::Get().fb_cancel_operation(status, &handle_, fb_cancel_raise);
}

void FbDatabase::ThrowIfCancelled(const char* where) const {
  if (cancelled_) throw FbException(where, "the operation was cancelled");
}

void FbDatabase::Disconnect() {
  if (!handle_) return;
  ISC_STATUS_ARRAY status{};
  FbClient::Get().isc_detach_database(status, &handle_);
  FbException::Check(status, "FbDatabase::Disconnect");
  handle_ = 0;
}

void FbDatabase::Drop() {
  if (!handle_) throw FbException("FbDatabase::Drop", "not attached");
  ISC_STATUS_ARRAY status{};
  FbClient::Get().isc_drop_database(status, &handle_);
  FbException::Check(status, "FbDatabase::Drop");
  handle_ = 0;
}

}  // namespace rvdba::fb

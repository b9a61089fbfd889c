#include "rvdba/client/FbService.h"

#include <algorithm>

#include "rvdba/client/FbClient.h"
#include "rvdba/client/FbDatabase.h"
#include "rvdba/client/FbException.h"

namespace rvdba::fb {

namespace {

void AppendShortText(std::string& block, char tag, const std::string& value) {
  if (value.size() > 255) throw FbException("FbService", "parameter text longer than 255 bytes");
  block += tag;
  block += static_cast<char>(value.size());
  block += value;
}

void AppendLongText(std::string& block, char tag, const std::string& value) {
  if (value.size() > 0xFFFF) throw FbException("FbService", "parameter text too long");
  block += tag;
  block += static_cast<char>(value.size() & 0xFF);
  block += static_cast<char>(value.size() >> 8);
  block += value;
}

void FbServiceAppendInt(std::string& block, char tag, uint32_t value) {
  block += tag;
  for (int i = 0; i < 4; ++i) block += static_cast<char>((value >> (8 * i)) & 0xFF);
}

}  // namespace

FbService::FbService(std::string host, std::string user, std::string password)
    : host_(std::move(host)), user_(std::move(user)), password_(std::move(password)) {}

FbService::~FbService() {
  if (!handle_) return;
  ISC_STATUS_ARRAY status{};
  FbClient::Get().isc_service_detach(status, &handle_);
}

void FbService::Connect() {
  if (handle_) return;
  std::string spb;
  spb += static_cast<char>(isc_spb_version);
  spb += static_cast<char>(isc_spb_current_version);
  if (!user_.empty()) AppendShortText(spb, isc_spb_user_name, user_);
  if (!password_.empty()) AppendShortText(spb, isc_spb_password, password_);
  const std::string name = host_.empty() ? "service_mgr" : host_ + ":service_mgr";
  ISC_STATUS_ARRAY status{};
  FbClient::Get().isc_service_attach(status, static_cast<unsigned short>(name.size()), name.c_str(), &handle_,
                                     static_cast<unsigned short>(spb.size()), spb.data());
  FbException::Check(status, "FbService::Connect");
}

void FbService::Disconnect() {
  if (!handle_) return;
  ISC_STATUS_ARRAY status{};
  FbClient::Get().isc_service_detach(status, &handle_);
  handle_ = 0;
  FbException::Check(status, "FbService::Disconnect");
}

void FbService::Start(const std::string& request, const char* origin) {
  if (!handle_) throw FbException(origin, "the service manager is not attached");
  log_.clear();
  ISC_STATUS_ARRAY status{};
  FbClient::Get().isc_service_start(status, &handle_, nullptr, static_cast<unsigned short>(request.size()),
                                    request.data());
  FbException::Check(status, origin);
}

// Reads the service's output line by line until it ends; the engine reports
// a failed backup or restore in the status of these queries.
void FbService::Wait(const char* origin) {
  const char items[] = {isc_info_svc_line};
  std::vector<char> buffer(16 * 1024);
  for (;;) {
    ISC_STATUS_ARRAY status{};
    FbClient::Get().isc_service_query(status, &handle_, nullptr, 0, nullptr, sizeof items, items,
                                      static_cast<unsigned short>(buffer.size()), buffer.data());
    FbException::Check(status, origin);
    if (buffer[0] != isc_info_svc_line) throw FbException(origin, "unexpected answer of the service manager");
    const size_t length = static_cast<unsigned char>(buffer[1]) | (static_cast<unsigned char>(buffer[2]) << 8);
    if (length == 0) break;
    log_.emplace_back(buffer.data() + 3, std::min(length, buffer.size() - 3));
  }
}

void FbService::Backup(const std::string& databasePath, const std::string& backupPath) {
  std::string request(1, static_cast<char>(isc_action_svc_backup));
  AppendLongText(request, isc_spb_dbname, databasePath);
  AppendLongText(request, isc_spb_bkp_file, backupPath);
  request += static_cast<char>(isc_spb_verbose);
  Start(request, "FbService::Backup");
  Wait("FbService::Backup");
}

void FbService::Restore(const std::string& backupPath, const std::string& databasePath, int pageSize,
                        bool replace) {
  std::string request(1, static_cast<char>(isc_action_svc_restore));
  AppendLongText(request, isc_spb_bkp_file, backupPath);
  AppendLongText(request, isc_spb_dbname, databasePath);
  FbServiceAppendInt(request, isc_spb_options, replace ? isc_spb_res_replace : isc_spb_res_create);
  FbServiceAppendInt(request, isc_spb_res_page_size,
            static_cast<uint32_t>(std::max(pageSize, FbDatabase::kMinPageSize)));
  request += static_cast<char>(isc_spb_verbose);
  Start(request, "FbService::Restore");
  Wait("FbService::Restore");
}

}  // namespace rvdba::fb

#include "rvdba/server/CDBUserService.h"

#include <algorithm>
#include <chrono>
#include <thread>
#include <vector>

#include "rvdba/client/FbClient.h"
#include "rvdba/client/FbException.h"

namespace rvdba {

namespace {

constexpr auto kBusyBound = std::chrono::seconds(10);

void AppendShort(std::string& block, char tag, const std::string& value, const char* origin) {
  if (value.size() > 255) throw fb::FbException(origin, "parameter text longer than 255 bytes");
  block += tag;
  block += static_cast<char>(value.size());
  block += value;
}

void AppendLong(std::string& block, char tag, const std::string& value, const char* origin) {
  if (value.size() > 0xFFFF) throw fb::FbException(origin, "parameter text too long");
  block += tag;
  block += static_cast<char>(value.size() & 0xFF);
  block += static_cast<char>(value.size() >> 8);
  block += value;
}

}  // namespace

CDBUserService::CDBUserService(std::string host, std::string user, std::string password)
    : host_(std::move(host)), user_(std::move(user)), password_(std::move(password)) {}

CDBUserService::~CDBUserService() {
  if (!handle_) return;
  ISC_STATUS_ARRAY status{};
  fb::FbClient::Get().isc_service_detach(status, &handle_);
}

void CDBUserService::Connect() {
  if (handle_) return;
  static const char* const origin = "CDBUserService::Connect";
  std::string spb;
  spb += static_cast<char>(isc_spb_version);
  spb += static_cast<char>(isc_spb_current_version);
  AppendShort(spb, isc_spb_user_name, user_, origin);
  if (!password_.empty()) AppendShort(spb, isc_spb_password, password_, origin);
  const std::string name = host_.empty() ? "service_mgr" : host_ + ":service_mgr";
  ISC_STATUS_ARRAY status{};
  fb::FbClient::Get().isc_service_attach(status, static_cast<unsigned short>(name.size()), name.c_str(), &handle_,
                                         static_cast<unsigned short>(spb.size()), spb.data());
  fb::FbException::Check(status, origin);
}

void CDBUserService::Disconnect() {
  if (!handle_) return;
  ISC_STATUS_ARRAY status{};
  fb::FbClient::Get().isc_service_detach(status, &handle_);
  handle_ = 0;
  fb::FbException::Check(status, "CDBUserService::Disconnect");
}

void CDBUserService::Run(char action, const std::string& name, const std::string& password, const char* origin) {
  if (!handle_) throw fb::FbException(origin, "the service manager is not attached");
  std::string request(1, action);
  AppendLong(request, isc_spb_sec_username, name, origin);
  AppendLong(request, isc_spb_sec_password, password, origin);
  // A refused action's service still winds down on the server for a moment
  // after its refusal came back (longer on a busy machine), and until then
  // the attachment is busy: the next action waits for it, within a bound.
  const auto until = std::chrono::steady_clock::now() + kBusyBound;
  auto pause = std::chrono::milliseconds(2);
  for (;;) {
    ISC_STATUS_ARRAY status{};
    fb::FbClient::Get().isc_service_start(status, &handle_, nullptr, static_cast<unsigned short>(request.size()),
                                          request.data());
    const bool busy = status[0] == isc_arg_gds && status[1] == isc_svc_in_use;
    if (busy && std::chrono::steady_clock::now() < until) {
      std::this_thread::sleep_for(pause);
      pause = std::min(pause * 2, std::chrono::milliseconds(100));
      continue;
    }
    fb::FbException::Check(status, origin);
    break;
  }
  // The outcome of a user action is reported by the query that follows it.
  const char items[] = {isc_info_svc_line};
  std::vector<char> buffer(1024);
  for (;;) {
    ISC_STATUS_ARRAY query{};
    fb::FbClient::Get().isc_service_query(query, &handle_, nullptr, 0, nullptr, sizeof items, items,
                                          static_cast<unsigned short>(buffer.size()), buffer.data());
    fb::FbException::Check(query, origin);
    if (buffer[0] != isc_info_svc_line) break;
    const size_t length = static_cast<unsigned char>(buffer[1]) | (static_cast<unsigned char>(buffer[2]) << 8);
    if (length == 0) break;
  }
}

void CDBUserService::AddUser(const std::string& name, const std::string& password) {
  Run(isc_action_svc_add_user, name, password, "CDBUserService::AddUser");
}

void CDBUserService::ModifyUser(const std::string& name, const std::string& password) {
  Run(isc_action_svc_modify_user, name, password, "CDBUserService::ModifyUser");
}

}  // namespace rvdba

#include "rvdba/client/FbException.h"

#include <algorithm>

#include "rvdba/client/FbClient.h"

namespace rvdba::fb {

FbException::FbException(std::string origin, std::string message, int32_t sqlCode, int32_t engineCode)
    : std::runtime_error(origin + ": " + message),
      origin_(std::move(origin)),
      message_(std::move(message)),
      sqlCode_(sqlCode),
      engineCode_(engineCode) {
  if (engineCode) codes_.push_back(engineCode);
}

bool FbException::HasEngineCode(int32_t code) const {
  return std::find(codes_.begin(), codes_.end(), code) != codes_.end();
}

FbException FbException::FromStatus(const std::string& origin, const ISC_STATUS* status) {
  const FbClient& client = FbClient::Get();
  std::string message;
  char line[1024];
  const ISC_STATUS* walk = status;
  while (client.fb_interpret(line, sizeof line, &walk) > 0) {
    if (!message.empty()) message += "\n";
    message += line;
  }
  std::vector<int32_t> codes;
  // Clusters of the status vector: tag, value[, value]; gds codes carry tag 1.
  for (size_t i = 0; i < ISC_STATUS_LENGTH && status[i] != isc_arg_end;) {
    const ISC_STATUS tag = status[i];
    if (tag == isc_arg_gds && i + 1 < ISC_STATUS_LENGTH) codes.push_back(static_cast<int32_t>(status[i + 1]));
    i += (tag == isc_arg_cstring) ? 3 : 2;
  }
  FbException error(origin, message, client.isc_sqlcode(status), codes.empty() ? 0 : codes.front());
  error.SetEngineCodes(std::move(codes));
  return error;
}

void FbException::Check(const ISC_STATUS* status, const char* origin) {
  if (status[0] == 1 && status[1] != 0) throw FromStatus(origin, status);
}

}  // namespace rvdba::fb

#pragma once
// A failure of the database client or of the engine: where it happened, the
// engine's text, the SQL code and the engine (gds) codes of the status vector.

#include <ibase.h>

#include <cstdint>
#include <stdexcept>
#include <string>
#include <vector>

namespace rvdba::fb {

class FbException : public std::runtime_error {
 public:
  FbException(std::string origin, std::string message, int32_t sqlCode = 0, int32_t engineCode = 0);

  // Builds the exception from a failed call's status vector.
  static FbException FromStatus(const std::string& origin, const ISC_STATUS* status);
  // Throws FromStatus when the status vector reports a failure.
  static void Check(const ISC_STATUS* status, const char* origin);

  const std::string& Origin() const { return origin_; }
  const std::string& ErrorMessage() const { return message_; }
  int32_t SqlCode() const { return sqlCode_; }
  // The first engine code of the status vector (e.g. 335544336 for an update
  // conflict under NOWAIT), 0 for failures the client classes detect.
  int32_t EngineCode() const { return engineCode_; }
  // Every engine code of the status vector, first one first.
  const std::vector<int32_t>& EngineCodes() const { return codes_; }
  bool HasEngineCode(int32_t code) const;

 protected:
  void SetEngineCodes(std::vector<int32_t> codes) { codes_ = std::move(codes); }

 private:
  std::string origin_;
  std::string message_;
  int32_t sqlCode_;
  int32_t engineCode_;
  std::vector<int32_t> codes_;
};

}  // namespace rvdba::fb

#pragma once
// Carries one long device call's progress to the host's progress object
// and the host's cancel back to the call. A bridge lives for one call; the
// host's object must outlive it.

#include <cstdint>
#include <string>

#include "plugins/IRvP_WmDevice/CRvPInterface.h"

class CUserInterfaceCallback;

inline constexpr HRESULT kWmdmUserCancelled = static_cast<HRESULT>(0x8004500Bu);
inline constexpr HRESULT kWmdmFailed = static_cast<HRESULT>(0x80004005u);
inline constexpr HRESULT kWmdmFileExists = static_cast<HRESULT>(0x80070050u);

class CProgressInterface : public CRvPInterface {
 public:
  explicit CProgressInterface(CUserInterfaceCallback* host) : m_host(host) {}

  HRESULT Begin(uint64_t estimatedTicks);
  // 0 to go on, kWmdmUserCancelled once the user cancelled.
  HRESULT Progress(uint64_t ticksDone);
  HRESULT End() { return kWmdmFailed; }
  HRESULT End2(HRESULT) { return kWmdmFailed; }
  HRESULT Begin3(uint64_t value) { return Begin(value); }
  HRESULT Progress3(uint64_t value) { return Progress(value); }
  HRESULT End3(HRESULT value) { return End2(value); }

 private:
  uint64_t m_total = 1;
  CUserInterfaceCallback* m_host;
};

// The text the user is shown for a failed device call of that operation
// ("Writing to portable device", ...); `systemText` is the device's own
// explanation, when it gave one. Empty for a cancel by the user, which is
// not an error to report.
std::string DeviceErrorText(HRESULT code, const char* operation, const char* name, const std::string& systemText);

// Shows that text through the host's progress object; without one, or for
// a cancel, nothing is shown. Answers the text.
std::string ReportDeviceError(CUserInterfaceCallback* host, HRESULT code, const char* operation, const char* name,
                              const std::string& systemText);

/*
 * Scales a device call's tick counts to percent for the host's progress object and turns failure
 * codes into text for the user. Begin sets the total that Progress divides by; DeviceErrorText
 * picks the wording, and ReportDeviceError shows it when there is a host and something to say.
 */
#include "plugins/IRvP_WmDevice/CProgressInterface.h"

#include <cstdio>

#include "platform/base/CUserInterfaceCallback.h"

namespace {

// Indexed by code minus 0x80045000, so the order is fixed: 0x80045004 picks row 4,
// WMDM_E_NOTSUPPORTED. The range check in DeviceErrorText must change along with the table's
// length.
constexpr const char* kPlatformErrorNames[] = {
    "WMDM_E_BUSY",
    "WMDM_E_INTERFACEDEAD",
    "WMDM_E_INVALIDTYPE",
    "WMDM_E_PROCESSFAILED",
    "WMDM_E_NOTSUPPORTED",
    "WMDM_E_NOTCERTIFIED",
    "WMDM_E_NORIGHTS",
    "WMDM_E_CALL_OUT_OF_SEQUENCE",
    "WMDM_E_BUFFERTOOSMALL",
    "WMDM_E_MOREDATA",
    "WMDM_E_MAC_CHECK_FAILED",
    "WMDM_E_USER_CANCELLED",
    "WMDM_E_SDMI_TRIGGER",
    "WMDM_E_SDMI_NOMORECOPIES",
    "WMDM_E_REVOKED",
    "WMDM_E_LICENSE_NOTEXIST",
    "WMDM_E_INCORRECT_APPSEC",
    "WMDM_E_INCORRECT_RIGHTS",
    "WMDM_E_LICENSE_EXPIRED",
    "WMDM_E_CANTOPEN_PMSN_SERVICE_PIPE",
};

// Cuts the result at 1023 characters; a pattern with a single %s ignores b.
std::string Format(const char* pattern, const char* a, const char* b = "") {
  char text[1024];
  std::snprintf(text, sizeof text, pattern, a, b);
  return text;
}

}  // namespace

HRESULT CProgressInterface::Begin(uint64_t estimatedTicks) {
  // A call that estimates nothing still counts in whole percents.
  m_total = estimatedTicks ? estimatedTicks : 1;
  if (!m_host) return kWmdmFailed;
  m_host->SetPosition(1);
  return 0;
}

// After Begin(200), Progress(50) sets position 25. Without a host there is no one to cancel, so
// the call goes on.
HRESULT CProgressInterface::Progress(uint64_t ticksDone) {
  if (!m_host) return 0;
  // 64 bits: byte counts of large files times 100 overflow 32.
  m_host->SetPosition(static_cast<int>(ticksDone * 100 / m_total));
  return m_host->Continue() ? 0 : kWmdmUserCancelled;
}

// The order of the checks ranks the answers: a cancel gives no text, a licence code gets the
// licence wording even when the device explained itself, and the device's own text wins over the
// bare code.
std::string DeviceErrorText(HRESULT code, const char* operation, const char* name, const std::string& systemText) {
  const uint32_t value = static_cast<uint32_t>(code);
  if (value == 0x8004500Bu) return {};
  if (!operation) operation = "";
  if (value == 0x80045006u || value == 0x8004500Du || value == 0x8004500Fu || value == 0x80045012u) {
    return name && *name
               ? Format("Error while %s [%s]\nYour License does not allow the attempted operation", operation, name)
               : Format("Error while %s\nYour License does not allow the attempted operation", operation);
  }
  if (!systemText.empty()) return systemText + "\n" + (name ? name : "");
  char code_text[16];
  std::snprintf(code_text, sizeof code_text, "%x", value);
  std::string text = Format("Error while %s \nError Code : %s", operation, code_text);
  if (value >= 0x80045000u && value <= 0x80045013u) {
    char padded[48];
    std::snprintf(padded, sizeof padded, "%-39s", kPlatformErrorNames[value - 0x80045000u]);
    text += std::string("\nError Desc : ") + padded;
  }
  return text;
}

std::string ReportDeviceError(CUserInterfaceCallback* host, HRESULT code, const char* operation, const char* name,
                              const std::string& systemText) {
  std::string text = DeviceErrorText(code, operation, name, systemText);
  if (host && !text.empty()) host->MessageBox(text.c_str());
  return text;
}

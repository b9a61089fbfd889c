/*
 * Resolves named web links to addresses and hands them to the desktop. OpenWebLinkEx asks
 * GetWebLinkUrl, which holds the lock while ResolveWebLink fetches the link list if needed and
 * searches the settings; the address then gets its query, is checked and is opened. A fetched list
 * reaches the look-up through the user's settings, into which FetchWebLinkList merges it. The
 * process-wide state remembers only that the merge has succeeded.
 */
#include "app/weblinks/WebLinks.h"

#include <cstdlib>
#include <mutex>

#include "app/core/CKestruneApp.h"
#include "app/weblinks/CIniFormatParser.h"
#include "foundation/config/CConfigurationManager.h"
#include "foundation/ini/CRVIniFile.h"
#include "platform/base/CRT.h"
#include "platform/base/NoCase.h"
#include "platform/files/ShellExecute.h"
#include "platform/kernel/Errors.h"
#include "platform/mfc/CWinApp.h"
#include "platform/net/HttpsRequest.h"
#include "platform/user/UserTypes.h"

namespace {

constexpr char kWebSection[] = "WEB";
// No real address equals it, so a missing entry can be told from an empty one.
constexpr char kMissing[] = "\x01missing\x01";
constexpr long kDefaultTimeoutMs = 10000;

CKestruneApp* App() { return dynamic_cast<CKestruneApp*>(AfxGetApp()); }

CString InstallSetting(LPCSTR section, LPCSTR key, LPCSTR defaultValue) {
  CKestruneApp* app = App();
  // Without a program object of this class, the default answers in place of the settings.
  return app ? app->GetInstallSetting(section, key, defaultValue) : CString(defaultValue);
}

CString UserSetting(LPCSTR section, LPCSTR key, LPCSTR defaultValue) {
  CConfigurationManager* manager = GetConfigurationManager();
  CRVIniFile user;
  if (!manager) return CString(defaultValue);
  return manager->GetUserSettings(user).GetString(section, key, defaultValue);
}

bool OnlineServicesAllowed() {
  CConfigurationManager* manager = GetConfigurationManager();
  CRVIniFile user;
  // Without a configuration manager the answer is no, the same as for a missing entry.
  return manager && manager->GetUserSettings(user).GetInt("Privacy", "OnlineServices", 0) != 0;
}

// Guards the process-wide state in GetWebLinkUrl; ProcessWebLinkListState hands out its reference
// without taking it.
std::mutex g_stateLock;

}  // namespace

WebLinkListState& ProcessWebLinkListState() {
  static WebLinkListState state;
  return state;
}

bool IsOpenableWebAddress(const std::string& address) {
  if (!ascii::StartsWithNoCase(address, "http://") && !ascii::StartsWithNoCase(address, "https://")) return false;
  // The bare scheme passes the prefix test above, so it has to be refused separately.
  if (ascii::EqualNoCase(address, "http://") || ascii::EqualNoCase(address, "https://")) return false;  // no page named
  // One argument of a command line, without line breaks or controls.
  for (unsigned char c : address)
    if (c < 0x20 || c == 0x7F) return false;
  return true;
}

std::string AddWebLinkQuery(const std::string& address, LPCSTR query) {
  if (!query || address.find('?') != std::string::npos) return address;
  // A leading "?" in the query is skipped, so "id=7" and "?id=7" both turn "page" into
  // "page?id=7".
  return address + "?" + (*query == '?' ? query + 1 : query);
}

bool OpenWebLink(LPCSTR name, LPCSTR defaultAddress) { return OpenWebLinkEx(name, defaultAddress, nullptr); }

bool OpenWebLinkEx(LPCSTR name, LPCSTR defaultAddress, LPCSTR query) {
  if (!name || !defaultAddress) return false;
  const std::string address =
      AddWebLinkQuery(GetWebLinkUrl(kWebSection, name, defaultAddress, kWebLinkEverySource).GetString(), query);
  // Checked after the query is added, so a line break or control character in the query is refused
  // as well.
  if (!IsOpenableWebAddress(address)) {
    OutputDebugString("web link: not an http or https address; not opened\n");
    return false;
  }
  return OpenWithDesktop(address);
}

bool OpenWithDesktop(const std::string& argument) {
  const HINSTANCE result = ShellExecute(nullptr, "open", argument.c_str(), nullptr, nullptr, SW_SHOWNORMAL);
  // ShellExecute reports success with a value above 32; smaller ones are error codes, not handles.
  return reinterpret_cast<INT_PTR>(result) > 32;
}

CString GetWebLinkUrl(LPCSTR section, LPCSTR name, LPCSTR defaultAddress, int sourceMode) {
  const CString script = InstallSetting(kWebSection, "URLScript", "");
  // Held during the fetch too, so a second thread waits for the merged list and does not request
  // it again. The wait can last as long as the request.
  std::lock_guard lock(g_stateLock);
  return ResolveWebLink(section, name, defaultAddress, script, ProcessWebLinkListState(), sourceMode);
}

CString GetStoredWebLinkUrl(LPCSTR section, LPCSTR name) {
  const CString installed = InstallSetting(section, name, kMissing);
  // An entry that exists but is empty is returned as empty; the user's settings are asked only
  // when the installation has no entry.
  if (installed != kMissing) return installed;
  return UserSetting(section, name, "");
}

CString ResolveWebLink(LPCSTR section, LPCSTR name, LPCSTR defaultAddress, LPCSTR scriptAddress,
                       WebLinkListState& state, int sourceMode) {
  // A look-up in the installation alone cannot gain from the list, which goes into the user's
  // settings, so it does not trigger the fetch.
  if (!state.fetched && sourceMode != kWebLinkInstallation && scriptAddress && *scriptAddress &&
      OnlineServicesAllowed()) {
    CConfigurationManager* manager = GetConfigurationManager();
    if (manager && FetchWebLinkList(scriptAddress, manager->GetUserSettingsPath().GetFullPathString()))
      state.fetched = true;
  }
  if (sourceMode == kWebLinkInstallation) return InstallSetting(section, name, defaultAddress);
  if (sourceMode == kWebLinkUser) return UserSetting(section, name, defaultAddress);
  const CString installed = InstallSetting(section, name, kMissing);
  // An empty installation entry also ends the search. OpenWebLinkEx then refuses the empty
  // address, so such an entry switches the link off even if the user's settings or the default
  // name one.
  if (installed != kMissing) return installed;
  const CString user = UserSetting(section, name, kMissing);
  if (user != kMissing) return user;
  return CString(defaultAddress);
}

bool FetchWebLinkList(LPCSTR scriptAddress, LPCSTR targetIniPath) {
  if (!scriptAddress || !targetIniPath) return false;
  platform::HttpsOptions options;
  options.maxBody = CIniFormatParser::kMaxText;
  options.caFile = InstallSetting(kWebSection, "URLScriptCA", "").GetString();
  // A missing or non-numeric entry becomes 0 and, like a negative one, gives way to the default.
  const long timeout = std::atol(InstallSetting(kWebSection, "URLScriptTimeout", "").GetString());
  options.timeoutMs = timeout > 0 ? timeout : kDefaultTimeoutMs;
  platform::HttpsResult result;
  if (!platform::HttpsPost(scriptAddress, options, result) || result.status != 200) return false;
  CIniFormatParser parser;
  // The result is ignored on purpose: a list that exceeds a bound still delivers the links kept.
  // If it has no "WEB" section, WriteTo answers false.
  parser.Parse(result.body);
  // Only the links: the list must not reach any other setting of the user.
  return parser.WriteTo(targetIniPath, kWebSection);
}

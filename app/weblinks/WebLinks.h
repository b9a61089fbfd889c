#pragma once
// Web addresses by name: a feature asks for a link of section "WEB" and
// gives a default address. The installation settings come first, then the
// user's settings. Once per run, and only while the user has allowed online
// services ("Privacy"/"OnlineServices" of the user's settings, off by
// default), the link list of the installation's "WEB"/"URLScript" (an https
// address; none by default) is fetched and its section "WEB" merged into
// the user's settings. Only http and https addresses are opened.

#include <string>

#include "platform/base/CString.h"

// Where a look-up searches.
enum : int { kWebLinkEverySource = 0, kWebLinkInstallation = 1, kWebLinkUser = 2 };

// Whether the link list has been merged in this run.
struct WebLinkListState {
  bool fetched = false;
};

// `name` and `defaultAddress` may not be null; `query` may. True when a
// browser was started.
bool OpenWebLink(LPCSTR name, LPCSTR defaultAddress);
bool OpenWebLinkEx(LPCSTR name, LPCSTR defaultAddress, LPCSTR query);
CString GetWebLinkUrl(LPCSTR section, LPCSTR name, LPCSTR defaultAddress, int sourceMode);
// The address the installation, else the user's settings, hold, without
// fetching the link list: for deciding whether a menu offers a link.
CString GetStoredWebLinkUrl(LPCSTR section, LPCSTR name);
CString ResolveWebLink(LPCSTR section, LPCSTR name, LPCSTR defaultAddress, LPCSTR scriptAddress,
                       WebLinkListState& state, int sourceMode);
// Fetches the list and merges its section "WEB" into the ini file (drive
// form); false when nothing was merged.
bool FetchWebLinkList(LPCSTR scriptAddress, LPCSTR targetIniPath);
// The address with the query appended ("?" between them) unless the
// address already has one.
std::string AddWebLinkQuery(const std::string& address, LPCSTR query);
// Whether the address may be handed to the browser: http or https only.
bool IsOpenableWebAddress(const std::string& address);
// Hands an address or a Linux path to the desktop's opener (xdg-open, as
// one argument); true when it started.
bool OpenWithDesktop(const std::string& argument);
// The process-wide state that GetWebLinkUrl uses; for the start of a run.
WebLinkListState& ProcessWebLinkListState();

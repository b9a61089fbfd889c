/*
 * Answers the application's calls from members that a test fills, and records the message boxes it
 * is asked to show. Settings are looked up under "section/key", and a missing entry gives the
 * caller's default. Creating the object registers it and destroying it clears the registration, so
 * two of them should not overlap.
 */
#pragma once
// An application object for the tests of the start-up helpers, modes and
// menu links: settings, folders and message-box answers set by the test.
// Registered for its lifetime.

#include <map>
#include <string>
#include <utility>
#include <vector>

#include "app/startup/IApplicationCalls.h"
#include "foundation/config/IApplicationObject.h"
#include "platform/kernel/Synch.h"

namespace lumira::test {

class TestApplicationCalls : public IApplicationObject, public IApplicationCalls {
 public:
  TestApplicationCalls() {
    // The lock is ready before the object can be reached through its registration; the destructor
    // goes the opposite way.
    InitializeCriticalSection(&m_videoLock);
    SetApplicationObject(this);
  }
  ~TestApplicationCalls() override {
    SetApplicationObject(nullptr);
    DeleteCriticalSection(&m_videoLock);
  }

  std::string GetSkinFolderPath() override { return skinFolder; }
  bool GetSpecialFolder(int csidl, std::string& folder) override {
    auto it = folders.find(csidl);
    // An unknown folder leaves the caller's string untouched.
    if (it == folders.end()) return false;
    folder = it->second;
    return true;
  }
  CString GetProductName() override { return "Lumira"; }
  CString GetInstallSetting(LPCSTR section, LPCSTR key, LPCSTR defaultValue) override {
    auto it = install.find(std::string(section) + "/" + key);
    // A null default becomes an empty string, since a CString is returned either way.
    return it != install.end() ? CString(it->second.c_str()) : CString(defaultValue ? defaultValue : "");
  }
  bool GetInstallSettingBool(LPCSTR section, LPCSTR key, bool defaultValue) override {
    // Any text other than "0" counts as true, even an empty one.
    return GetInstallSetting(section, key, defaultValue ? "1" : "0") != "0";
  }
  int GetSettingInt(LPCSTR section, LPCSTR key, int defaultValue) override {
    auto it = settings.find(std::string(section) + "/" + key);
    return it != settings.end() ? it->second : defaultValue;
  }
  int DoMessageBox(LPCSTR text, UINT type, int) override {
    messages.emplace_back(text, type);
    // Stays 0, which is no button's id, until the test chooses an answer.
    return answer;
  }
  CRITICAL_SECTION& GetVideoWindowLock() override { return m_videoLock; }

  std::string skinFolder;
  std::map<int, std::string> folders;
  std::map<std::string, std::string> install;
  std::map<std::string, int> settings;
  std::vector<std::pair<std::string, UINT>> messages;
  int answer = 0;

 private:
  CRITICAL_SECTION m_videoLock{};
};

}  // namespace lumira::test

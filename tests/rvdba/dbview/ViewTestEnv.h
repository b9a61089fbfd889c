#pragma once
// What the view and change-event tests share: files written on the fake
// disk, rows changed through a second attachment, and a window whose
// messages are collected while the thread dispatches database events.

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "platform/user/User.h"
#include "tests/rvdba/mapping/MappingTestEnv.h"

namespace rvdba::test {

// Writes D:\<folder>\<name> (the file is made on the fake disk) and commits;
// returns its C_FileID.
int32_t WriteFile(FakeDrives& drives, const std::string& folder, const std::string& name,
                  const char* artist = nullptr, int64_t mediaTime = 0);

// Runs statements in one committed transaction of a second attachment.
void ExecuteElsewhere(const std::vector<std::string>& statements);

// A message-only window and the messages that reach it.
class MessageWindow {
 public:
  MessageWindow();
  ~MessageWindow();
  HWND Handle() const { return window_; }
  // Dispatches database events and collects `message` until one with
  // `wParam` came (true) or the wait ran out (false).
  bool WaitFor(UINT message, WPARAM wParam);
  // The wParams of all collected messages, in order.
  const std::vector<WPARAM>& Received() const { return received_; }
  LPARAM LastLParam() const { return lParam_; }

 private:
  HWND window_ = nullptr;
  std::vector<WPARAM> received_;
  LPARAM lParam_ = 0;
};

}  // namespace rvdba::test

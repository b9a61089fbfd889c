#pragma once
// A registered window class: what every window made from it starts with.

#include <string>

#include "platform/user/UserTypes.h"

namespace lumira::user {

struct WindowClass {
  std::string name;
  UINT style = 0;
  WNDPROC proc = nullptr;
  int wndExtra = 0;
  HINSTANCE instance = nullptr;
  HICON icon = nullptr;
  HCURSOR cursor = nullptr;
  HBRUSH background = nullptr;
  ATOM atom = 0;
};

}  // namespace lumira::user

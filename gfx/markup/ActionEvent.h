#pragma once
// The click event of a hyperlink.

#include <string>

struct ActionEvent {
  int action = 1;
  std::string url;
};

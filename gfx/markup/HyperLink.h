#pragma once
// A clickable link: one unbreakable piece of text that turns its hover and
// click into events for its listeners and those of every container above it,
// and shows them in its hover and pressed colours.

#include <string>

#include "gfx/markup/SimpleString.h"

class HyperLink : public SimpleString {
 public:
  HyperLink() = default;

  void SetFormat(const FontFormat& format) override;
  // Always true: the link's colour may have changed.
  bool OnMouse(const MouseEvent& event) override;
  virtual void SetNavigateURL(const std::string& url);
  virtual std::string GetNavigateURL();

 private:
  std::string m_url;
  BYTE m_normal[3] = {0, 0, 255};
  BYTE m_hover[3] = {80, 120, 255};
  BYTE m_pressed[3] = {10, 0, 130};
};

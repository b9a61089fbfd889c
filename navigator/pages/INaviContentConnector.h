#pragma once
// A header toolbar learns the page it works on through this, once, when its
// topic item is made.

class CWnd;

class INaviContentConnector {
 public:
  virtual ~INaviContentConnector() = default;
  virtual void Connect(CWnd* page) = 0;
};

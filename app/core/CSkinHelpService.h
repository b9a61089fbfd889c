#pragma once
// Opens the program's help for the skinned windows of the toolkit,
// registered with the toolkit for the application object's lifetime.

#include "skin/controls/bitmapwnd/IRVHelpService.h"

class CKestruneApp;

class CSkinHelpService final : public IRVHelpService {
 public:
  explicit CSkinHelpService(CKestruneApp& app) : m_app(app) {}

  void OpenHelpContext(DWORD context) override;

 private:
  CKestruneApp& m_app;
};

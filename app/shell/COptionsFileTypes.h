#pragma once
// The options' File types page on the desktop integration: the rows of the
// extension table that take part, whether each opens with the program, and
// the registration of the boxes the page shows. The boxes checked are
// remembered in the program settings' section "FILETYPE"; types of other
// groups come back there through the association check that follows.

#include "ui/options/IFileTypeRegistration.h"

class CKestruneApp;

class COptionsFileTypes : public IFileTypeRegistration {
 public:
  explicit COptionsFileTypes(CKestruneApp& app) : m_app(app) {}

  std::vector<TFileTypeChoice> GetChoices() override;
  bool IsAssociated(const TFileTypeChoice& choice) override;
  BOOL GetRegisterQuickView() override;
  bool Register(BOOL useViewer, const std::vector<std::pair<std::string, bool>>& boxes) override;

 private:
  CKestruneApp& m_app;
};

#pragma once
// The update configuration of this program: the installation files, the
// program name and the version-check address come from the installation
// settings. When the update component wrote a mail address into the
// installation file, it is kept in the installation settings.

#include "foundation/update/CAUConfigurationBase.h"

class CTessoAutoUpdate : public CAUConfigurationBase {
 public:
  explicit CTessoAutoUpdate(LPCSTR programPath = nullptr);
  ~CTessoAutoUpdate() override;
};

// Loads the update component ("RvAutoUpdate.dll", libRvAutoUpdate.so here)
// and hands it the configuration; true when its "DoAutoUpdate" exists and
// answers non-zero. A component that cannot be loaded is reported through
// the configuration's ReportError. `library` names another component.
bool RunAutoUpdate(IUpdateConfiguration* configuration, LPCSTR library = "RvAutoUpdate.dll");

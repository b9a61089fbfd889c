#include <mutex>

#include "platform/user/ControlClasses.h"
#include "platform/user/Controls.h"

namespace lumira::user {

void RegisterStandardControls() {
  static std::once_flag once;
  std::call_once(once, [] {
    RegisterStaticClass();
    RegisterButtonClass();
    RegisterEditClass();
    RegisterListBoxClass();
    RegisterComboBoxClass();
    RegisterScrollBarClass();
    RegisterUpDownClass();
    RegisterHeaderClass();
    RegisterListViewClass();
    RegisterToolTipClass();
    RegisterTreeViewClass();
  });
}

}  // namespace lumira::user

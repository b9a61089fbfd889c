/*
 * Makes the built-in control classes available and announces the modules that programs look up by
 * name. The module table is registered during static initialization, the window classes on the
 * first call of RegisterStandardControls.
 */
#include <mutex>

#include "platform/kernel/BuiltInModules.h"
#include "platform/user/ControlClasses.h"
#include "platform/user/Controls.h"
#include "platform/user/User.h"

namespace lumira::user {

namespace {

// The libraries the program loads by name for these functions and classes.
const bool g_modulesServed = [] {
  platform::RegisterBuiltInModule("USER32.DLL", {{"SetMenuInfo", reinterpret_cast<FARPROC>(&SetMenuInfo)},
                                                 {"GetMenuInfo", reinterpret_cast<FARPROC>(&GetMenuInfo)},
                                                 {"SetLayeredWindowAttributes",
                                                  reinterpret_cast<FARPROC>(&SetLayeredWindowAttributes)}});
  // An empty function list: the name is known as a module, but no functions are offered through
  // it.
  platform::RegisterBuiltInModule("RICHED20.DLL", {});
  return true;
}();

}  // namespace

void RegisterStandardControls() {
  static std::once_flag once;
  // Later calls do nothing, and a thread that calls while another is registering waits, so the
  // classes are registered by the time any call returns.
  std::call_once(once, [] {
    (void)g_modulesServed;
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
    RegisterTrackBarClass();
    RegisterTabClass();
    RegisterStatusBarClass();
    RegisterMonthCalClass();
    RegisterDateTimeClass();
    RegisterComboBoxExClass();
    RegisterAnimateClass();
    RegisterProgressClass();
  });
}

}  // namespace lumira::user

/*
 * Decides whether the account may run the program by testing group membership first and the
 * installation's setting second. The product name, the setting and the message boxes all come from
 * ApplicationCalls(), so the check also works without a full application object.
 */
#include "app/startup/CheckUserRights.h"

#include "app/startup/IApplicationCalls.h"
#include "foundation/system/UserRights.h"
#include "platform/base/CString.h"
#include "platform/user/UserTypes.h"

namespace {

constexpr UINT kGuestStyle = 0x90;
constexpr UINT kRestrictedStyle = 0x94;

// Takes the product name once, the restricted text below twice; the Format arguments must match.
const char kGuestText[] =
    "You are registered as a guest that does not have any rights\nto execute the %s.\n\nOpen the program from an "
    "account with the corresponding\nuser rights. For further information, please contact the\nadministrator.\n";
const char kRestrictedText[] =
    "You are using %s as a restricted user.\nThis option was not activated on installation. Please reinstall the "
    "product or use %s as a user with administrator rights.\n\nDo you wish to exit the program? (\"No\" is not "
    "recommended).";

}  // namespace

bool CheckUserRights(bool showMessages) {
  IApplicationCalls& calls = ApplicationCalls();
  // Tested before administrators, so an account in both groups is refused.
  if (IsMemberOfBuiltinGroup(DOMAIN_ALIAS_RID_GUESTS)) {
    if (showMessages) {
      CString text;
      text.Format(kGuestText, calls.GetProductName().GetString());
      calls.DoMessageBox(text, kGuestStyle, IDOK);
    }
    return false;
  }
  if (IsMemberOfBuiltinGroup(DOMAIN_ALIAS_RID_ADMINS)) return true;
  // A missing setting counts as not allowed.
  if (calls.GetInstallSettingBool("install", "restricteduser", false)) return true;
  if (!showMessages) return false;
  const CString product = calls.GetProductName();
  CString text;
  text.Format(kRestrictedText, product.GetString(), product.GetString());
  // Yes means exit, so any other answer lets the program run. Where nobody can answer, IDYES is
  // returned and the start is refused.
  return calls.DoMessageBox(text, kRestrictedStyle, IDYES) != IDYES;
}

/*
 * Warns when a camera's default handler belongs to another program. CheckCameraHandler takes the
 * handler list for one device id from the module, passes over entries that are no default, and
 * lets IsAnotherProgramsHandler judge the names of the rest; each foreign one brings up its own
 * message box.
 */
#include "acquire/devices/CameraHandlerCheck.h"

#include <algorithm>
#include <cctype>

#include "foundation/text/ProgramText.h"
#include "platform/base/CString.h"
#include "ui/info/InfoMessageBox.h"

namespace {

constexpr UINT kOtherHandlerText = 62194;

std::string Lowered(std::string text) {
  // The lambda takes an unsigned char because std::tolower is undefined for negative values, which
  // a plain char above 127 can have.
  std::transform(text.begin(), text.end(), text.begin(),
                 [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
  return text;
}

}  // namespace

bool IsAnotherProgramsHandler(const std::string& handlerName, const std::string& productName) {
  const std::string name = Lowered(handlerName);
  // The literals are lower case because they are compared with the lowered name. Searching
  // backwards from position 0 can match at index 0 alone, which makes rfind a test for a prefix.
  return name != Lowered(productName) && name != "internal" && name.rfind("tavik", 0) != 0;
}

void CheckCameraHandler(IRVWIA* module, const char* deviceId, const std::string& productName, CWnd* parent) {
  if (!module || !deviceId) return;
  IRVWIAHandlerList* handlers = module->GetEventHandlerList(deviceId);
  if (!handlers) return;
  const LONG count = handlers->GetCount();
  for (LONG i = 0; i < count; ++i) {
    if (!handlers->IsDefault(i)) continue;
    // A null name becomes an empty text, as a std::string must not be built from a null pointer.
    const std::string name = Lowered(handlers->GetName(i) ? handlers->GetName(i) : "");
    if (!IsAnotherProgramsHandler(name, productName)) continue;
    CString text;
    text.Format(ProgramText(kOtherHandlerText,
                            "\"%s\" is started automatically when the camera is connected.\nIf, instead, you would "
                            "like to start the %s, click \"OK\" to open the properties page of the camera. You can "
                            "configure the start settings under \"Events\"."),
                name.c_str(), productName.c_str());
    // The desktop has no properties page of a camera to open: the answer
    // only ends the question.
    InfoMessageBox(text, kOtherHandlerText, MB_OKCANCEL | MB_ICONQUESTION, -1, parent, nullptr);
  }
  handlers->Release();
}

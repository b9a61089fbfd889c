#include "ui/info/ShowErrorForResult.h"

#include "platform/user/User.h"
#include "ui/dialogs/IDialogApplication.h"
#include "ui/info/InfoMessageBox.h"

namespace {

constexpr struct {
  DWORD code;
  UINT textId;
  const char* text;
} kTexts[] = {
    {0x80004002, 12144, "The requested COM interface is not available. "},
    {0x80004005, 12143, "An unknown error occurred in the DirectSound subsystem"},
    {0x80040110, 12109, "Object doesn't support the operation."},
    {0x8007000E, 12122, "Cannot allocate enough memory."},
    {0x80070057, 12119, "An invalid parameter was passed to the returning function"},
    {0x8878000A, 12108, "Resources already being used by another function."},
    {0x8878001E, 12112, "Control unavailable"},
    {0x88780032, 12121, "The buffer is not a secondary buffer."},
    {0x88780046, 12106, "A priority level has not been set."},
    {0x88780078, 12110, "No sound driver available."},
    {0x88780096, 12111, "Buffer memory lost."},
};
constexpr UINT kGeneralTextId = 12077;
constexpr char kGeneralText[] =
    "Could not create a DirectSound object: Either the required device is busy, or the DirectSound subsystem is "
    "not properly installed.";

}  // namespace

UINT ErrorTextIdForResult(HRESULT result) {
  for (const auto& entry : kTexts)
    if (entry.code == static_cast<DWORD>(result)) return entry.textId;
  return kGeneralTextId;
}

CString ErrorTextForResult(HRESULT result) {
  const UINT id = ErrorTextIdForResult(result);
  CString text;
  if (text.LoadString(id)) return text;
  for (const auto& entry : kTexts)
    if (entry.textId == id) return entry.text;
  return kGeneralText;
}

void ShowErrorForResult(HRESULT result) {
  if (IDialogApplication* application = GetDialogApplication()) application->CloseSplash();
  InfoMessageBox(ErrorTextForResult(result).GetString(), 0, MB_OK | MB_ICONERROR, -1, nullptr, nullptr);
}

/*
 * Holds the process-wide pointer to the registered ZIP windows and checks the packing form's two
 * password entries before its dialog may close.
 */
#include "files/zip/IZipCommandUI.h"

#include <atomic>

#include "files/manager/CQuestionBox.h"
#include "platform/user/UserTypes.h"

namespace {

std::atomic<IZipCommandUI*> g_ui{nullptr};

constexpr UINT kPasswordsDiffer = 59896;

}  // namespace

void SetZipCommandUI(IZipCommandUI* ui) { g_ui = ui; }

IZipCommandUI* GetZipCommandUI() { return g_ui.load(); }

BOOL ZipParametersAccepted(UINT form, const ZipParameters& parameters) {
  // Two empty entries compare equal, so packing without a password passes.
  if (form == ZipParameters::kPackForm && parameters.password.Compare(parameters.confirmation) != 0) {
    AskQuestion(ResourceText(kPasswordsDiffer, "The passwords do not match."), MB_OK | MB_ICONERROR);
    return FALSE;
  }
  return TRUE;
}

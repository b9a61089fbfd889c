#include "app/shortcuts/CGammaFaderShortcutCtrl.h"

#include "app/shortcuts/DialogIdentity.h"
#include "platform/mfc/CWnd.h"
#include "ui/dialogs/CRVTessoDialog.h"

namespace {

// The basic optimisation panel and the panel no dialog reports.
constexpr UINT kGammaPanels[] = {32545, 32549};

}  // namespace

bool CGammaFaderShortcutCtrl::IsAvailable(HWND window) const {
  CRVTessoDialog* dialog = shortcuts::TessoDialogOf(window);
  auto* state = dynamic_cast<IGammaFaderState*>(dialog);
  if (!state) return true;
  const UINT id = dialog->GetDialogId();
  if (id != kGammaPanels[0] && id != kGammaPanels[1]) return true;
  return (state->GetGammaFaderState() & 0xFF) != 0;
}

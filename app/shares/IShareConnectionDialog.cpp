#include "app/shares/IShareConnectionDialog.h"

#include <atomic>

namespace {

std::atomic<IShareConnectionDialog*> g_dialog{nullptr};

}  // namespace

IShareConnectionDialog* GetShareConnectionDialog() { return g_dialog.load(); }

void SetShareConnectionDialog(IShareConnectionDialog* dialog) { g_dialog.store(dialog); }

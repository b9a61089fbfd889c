/*
 * Keeps the one registered dialog in an atomic pointer, null until one is set, so threads can read
 * and replace it.
 */
#include "app/shares/IShareConnectionDialog.h"

#include <atomic>

namespace {

std::atomic<IShareConnectionDialog*> g_dialog{nullptr};

}  // namespace

bool IShareConnectionDialog::AgreesToPasswordFile(const CUNCServerConnection&, const std::string&) { return false; }

IShareConnectionDialog* GetShareConnectionDialog() { return g_dialog.load(); }

void SetShareConnectionDialog(IShareConnectionDialog* dialog) { g_dialog.store(dialog); }

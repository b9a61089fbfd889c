/*
 * Keeps the one registered application in an atomic pointer, so threads can read or replace it
 * without a lock.
 */
#include <atomic>

#include "ui/dialogs/IDialogApplication.h"

namespace {

std::atomic<IDialogApplication*> g_application{nullptr};

}  // namespace

IDialogApplication* GetDialogApplication() { return g_application.load(); }

void SetDialogApplication(IDialogApplication* application) { g_application.store(application); }

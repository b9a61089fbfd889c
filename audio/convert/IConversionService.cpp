/*
 * Keeps the registered conversion service in one atomic pointer, and supplies the default dialog
 * factory, which makes no window and answers null.
 */
#include "audio/convert/IConversionService.h"

#include <atomic>

#include "platform/mfc/CWnd.h"

namespace {
std::atomic<IConversionService*> g_conversion{nullptr};
}  // namespace

IConversionService* GetConversionService() { return g_conversion.load(); }

std::unique_ptr<CWnd> IConversionService::MakeConvertDialog(CWnd* parent) {
  (void)parent;
  return nullptr;
}

void SetConversionService(IConversionService* service) { g_conversion = service; }

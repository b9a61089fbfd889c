#include "app/core/CSkinHelpService.h"

#include "app/core/CKestruneApp.h"

namespace {
constexpr UINT kSkinHelpServiceHelpContext = 0x0001;
}  // namespace

void CSkinHelpService::OpenHelpContext(DWORD context) { m_app.WinHelp(context, kSkinHelpServiceHelpContext); }

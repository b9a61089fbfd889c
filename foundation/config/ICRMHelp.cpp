#include "foundation/config/ICRMHelp.h"

namespace {
constexpr const char* kDefaultHelpName = "PLOVA";
}

ICRMHelp::ICRMHelp() : m_helpName(kDefaultHelpName) {}

ICRMHelp::~ICRMHelp() = default;

void ICRMHelp::SetHelpName(LPCSTR name) { m_helpName = name ? name : ""; }

CString ICRMHelp::GetDefaultHelpName() { return CString(kDefaultHelpName); }

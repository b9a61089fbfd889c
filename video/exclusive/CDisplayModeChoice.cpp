/*
 * Translates between the options page's mode values and the record CZTDirectDraw keeps, and
 * registers a factory for such objects. useWindowsResolution on one side is useDesktopMode on the
 * other.
 */
#include "video/exclusive/CDisplayModeChoice.h"

#include <memory>

void CDisplayModeChoice::SetMode(const TDisplayModeValues& mode) {
  // Filled by position, so the order here must follow the fields of the record.
  m_directDraw.SetMode({mode.width, mode.height, mode.bitsPerPixel, mode.useWindowsResolution, mode.device});
}

TDisplayModeValues CDisplayModeChoice::GetMode() const {
  const DirectDrawModeInfo info = m_directDraw.GetModeInfo();
  return {info.width, info.height, info.bitsPerPixel, info.useDesktopMode, info.device};
}

bool CDisplayModeChoice::GetModeAndDeviceName(int* width, int* height, int* bitsPerPixel, CString* name) {
  return m_directDraw.GetModeAndDeviceName(width, height, bitsPerPixel, name);
}

void RegisterDisplayModeChoiceForOptions(bool on) {
  if (!on) {
    RegisterDisplayModeChoice(nullptr);
    return;
  }
  RegisterDisplayModeChoice([] { return std::make_unique<CDisplayModeChoice>(); });
}

/*
 * Default host: one remembered device choice shared by all units, messages to the debug output,
 * devices from DirectSoundCreate.
 */
#include "playback/unit/IPlaybackHost.h"

#include <cstdio>

#include "platform/kernel/Errors.h"
#include "platform/media/DirectSound.h"

IPlaybackHost::~IPlaybackHost() = default;

void IPlaybackHost::GetOutputDevice(int, GUID& guid, std::string& name) {
  guid = m_device;
  name = m_deviceName;
}

void IPlaybackHost::SetOutputDevice(int, const GUID& guid, const std::string& name) {
  m_device = guid;
  m_deviceName = name;
}

// Returns at once without a dialog, so the caller is not held up.
int IPlaybackHost::ShowMessage(const char* text, UINT) {
  OutputDebugString((std::string("play engine: ") + (text ? text : "") + "\n").c_str());
  return 1;
}

// Goes through the virtual ShowMessage, so a host overriding just that also receives device
// errors.
void IPlaybackHost::ShowError(HRESULT result) {
  char text[64];
  std::snprintf(text, sizeof text, "sound device error 0x%08X", static_cast<unsigned>(result));
  ShowMessage(text, 0);
}

HRESULT IPlaybackHost::CreateDevice(const GUID* guid, IDirectSound** device) {
  return DirectSoundCreate(guid, device, nullptr);
}

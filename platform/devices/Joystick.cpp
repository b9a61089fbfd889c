#include "platform/devices/Joystick.h"

#include <SDL.h>

#include <algorithm>

namespace lumira::devices {

namespace {

// The joystick subsystem is started once per use and left to SDL's own
// reference count, so the display's use of SDL is not disturbed.
bool StartJoysticks() { return SDL_InitSubSystem(SDL_INIT_JOYSTICK) == 0; }
void StopJoysticks() { SDL_QuitSubSystem(SDL_INIT_JOYSTICK); }

}  // namespace

struct Joystick::Device {
  SDL_Joystick* handle = nullptr;
  ~Device() {
    if (handle) SDL_JoystickClose(handle);
    StopJoysticks();
  }
};

struct VirtualJoystick::Device {
  int index = -1;
  SDL_Joystick* handle = nullptr;
  ~Device() {
    if (handle) SDL_JoystickClose(handle);
    if (index >= 0) SDL_JoystickDetachVirtual(index);
    StopJoysticks();
  }
};

Joystick::Joystick(std::unique_ptr<Device> device) : m_device(std::move(device)) {}
Joystick::~Joystick() = default;

int Joystick::Count() {
  if (!StartJoysticks()) return 0;
  const int count = std::max(0, SDL_NumJoysticks());
  StopJoysticks();
  return count;
}

std::unique_ptr<Joystick> Joystick::OpenFirst() {
  if (!StartJoysticks()) return nullptr;
  auto device = std::make_unique<Device>();
  if (SDL_NumJoysticks() <= 0) return nullptr;
  device->handle = SDL_JoystickOpen(0);
  if (!device->handle) return nullptr;
  return std::unique_ptr<Joystick>(new Joystick(std::move(device)));
}

void Joystick::SetAxisRange(int axis, LONG minimum, LONG maximum) {
  if (axis < 0 || axis > 1) return;
  m_ranges[axis][0] = minimum;
  m_ranges[axis][1] = maximum;
}

bool Joystick::Poll(JoystickState* state) {
  if (!state || !m_device || !m_device->handle || !SDL_JoystickGetAttached(m_device->handle)) return false;
  SDL_JoystickUpdate();
  auto scale = [&](int axis) {
    const long long raw = static_cast<long long>(SDL_JoystickGetAxis(m_device->handle, axis)) + 32768;
    const long long lo = m_ranges[axis][0], hi = m_ranges[axis][1];
    return static_cast<LONG>(lo + raw * (hi - lo) / 65535);
  };
  state->x = scale(0);
  state->y = scale(1);
  state->button0 = SDL_JoystickGetButton(m_device->handle, 0) != 0;
  return true;
}

VirtualJoystick::VirtualJoystick() : m_device(std::make_unique<Device>()) {
  if (!StartJoysticks()) {
    m_device.reset();
    return;
  }
  m_device->index = SDL_JoystickAttachVirtual(SDL_JOYSTICK_TYPE_GAMECONTROLLER, 2, 1, 0);
  if (m_device->index >= 0) m_device->handle = SDL_JoystickOpen(m_device->index);
}

VirtualJoystick::~VirtualJoystick() = default;

bool VirtualJoystick::IsAttached() const { return m_device && m_device->handle; }

void VirtualJoystick::SetAxis(int axis, short value) {
  if (IsAttached()) SDL_JoystickSetVirtualAxis(m_device->handle, axis, value);
}

void VirtualJoystick::SetButton(int button, bool down) {
  if (IsAttached()) SDL_JoystickSetVirtualButton(m_device->handle, button, down ? 1 : 0);
}

}  // namespace lumira::devices

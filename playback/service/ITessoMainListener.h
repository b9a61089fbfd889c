#pragma once
// Told by the main controller about winding, title changes, rate changes,
// MIDI events and a new crossfade length.

#include "platform/base/WinTypes.h"

class IPlaybackController;

class ITessoMainListener {
 public:
  virtual ~ITessoMainListener() = default;
  virtual void OnFastForward(int setup, BOOL on) = 0;
  virtual void OnNextTitle(int value) = 0;
  virtual void OnRewind(int setup, BOOL on) = 0;
  virtual void OnPreviousTitle(int value) = 0;
  virtual void OnSetupRateChanged(int setup, DWORD value) = 0;
  virtual void OnMidiEvent(DWORD event, int setup, BOOL direct) = 0;
  virtual void OnCrossfadeLengthChanged(IPlaybackController* controller) = 0;
};

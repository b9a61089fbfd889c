#pragma once
// The encoder of each encoder type, and the codec options dialog of each.

#include <memory>

#include "audio/encoders/CAudioEncoder.h"

struct TEncoderSettings;

// A new encoder owned by the caller, or null for a type without one. The
// GOGO and QH types, which have no library here, are encoded by LAME with
// the rate and bit rate of their record.
CAudioEncoder* CreateAudioEncoder(DWORD type);
inline std::unique_ptr<CAudioEncoder> MakeAudioEncoder(DWORD type) {
  return std::unique_ptr<CAudioEncoder>(CreateAudioEncoder(type));
}

// Runs the type's options dialog on the record's area.
int ShowEncoderOptionsDialog(HWND parent, TEncoderSettings* record);

#pragma once
// A display's identifier as the full-screen settings keep it: 16 bytes
// written as five hexadecimal fields. The primary display has none; the
// others' identifiers are derived from their names, so a setting keeps
// naming the same display across runs.

#include <array>
#include <string>

#include "platform/base/CString.h"
#include "platform/base/WinTypes.h"

using DeviceGuid = std::array<BYTE, 16>;

// "%x-%x-%x-%x-%x": bytes 0-3, 4-5, 6-7, 8-11 and 12-15, each field a
// little-endian word of the bytes it takes.
CString DeviceTextFromGuid(const DeviceGuid& guid);
// Reads the five fields back; false when the text does not hold them.
bool GuidFromDeviceText(const char* text, DeviceGuid* guid);
DeviceGuid GuidForDisplayName(const std::string& name);

#pragma once
// The record a loader fills and a writer reads: header, pixels and the
// ownership and premultiplied flags of a picture.

#include "platform/gdi/GdiTypes.h"

constexpr DWORD RVDIB_FLAG_OWNED = 1;
constexpr DWORD RVDIB_FLAG_PREMULTIPLIED = 2;

struct DIBData {
  BITMAPINFO* header = nullptr;
  BYTE* bits = nullptr;
  DWORD flags = 0;
};

// Frees what the record owns and clears it.
void FreeDIBData(DIBData& data);

/*
 * Builds an exporter's format entry on first use and checks target names and pixel input for the
 * derived classes. EnsureFormat calls InitFormat after construction, when the virtual call reaches
 * the derived class, and GetFormats and Open both go through it before they read m_format.
 */
#include "imaging/export/CBitmapExportBase.h"

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>

#include "platform/base/CRT.h"
#include "platform/gdi/GdiTypes.h"

void CBitmapExportBase::EnsureFormat() {
  if (m_initialised) return;
  InitFormat();
  m_initialised = true;
}

void CBitmapExportBase::SetFormatEntry(const char* extension, UINT shortNameId, UINT descriptionId) {
  std::snprintf(m_format.extension, sizeof m_format.extension, "%s", extension);
  m_format.shortNameId = shortNameId;
  m_format.descriptionId = descriptionId;
  m_format.subFormat = 0;
}

int CBitmapExportBase::GetFormats(int* count, const ExportFormatEntry** first) {
  EnsureFormat();
  if (count) *count = 1;
  if (first) *first = &m_format;
  return EXPORT_OK;
}

bool CBitmapExportBase::EndsWith(const char* name, const char* extension) {
  if (!name || !extension || !*extension) return false;
  const size_t n = std::strlen(name), e = std::strlen(extension);
  return n >= e && _stricmp(name + n - e, extension) == 0;
}

int CBitmapExportBase::Open(const char* targetName) {
  EnsureFormat();
  SetTarget(targetName);
  return EndsWith(targetName, m_format.extension) ? EXPORT_OK : EXPORT_WRONG_NAME;
}

int CBitmapExportBase::CreateOptions(IImageExportOptions** options) {
  if (options) *options = nullptr;
  return EXPORT_NOT_SUPPORTED;
}

int CBitmapExportBase::TakePixels(const BITMAPINFOHEADER* header, int size, const BYTE* pixels, Pixels& out) {
  if (!header || size < 1) return EXPORT_BAD_ARGUMENT;
  // INT32_MIN is refused because std::abs cannot represent its positive value.
  if (header->biWidth < 1 || header->biHeight == 0 || header->biHeight == INT32_MIN) return EXPORT_FAILED;
  out.width = header->biWidth;
  out.height = std::abs(header->biHeight);
  out.bottomUp = header->biHeight > 0;
  // Rows fill whole 32-bit units: 5 pixels of 24 bits give (120 + 31) / 32 * 4 = 16 bytes. The
  // 64-bit type keeps large widths from overflowing. size is compared only when the pixels lie
  // behind the header.
  const long long stride = (static_cast<long long>(out.width) * header->biBitCount + 31) / 32 * 4;
  if (!pixels && static_cast<long long>(size) < static_cast<long long>(sizeof(BITMAPINFOHEADER)) + stride * out.height)
    return EXPORT_FAILED;
  out.bits = pixels ? pixels : reinterpret_cast<const BYTE*>(header) + sizeof(BITMAPINFOHEADER);
  return EXPORT_OK;
}

/*
 * Holds the export settings for JPEG, TIFF and the simple formats, and moves them between raw
 * bytes, an ini store and dialogs. The base class copies settings as one block through Data and
 * DataSize and counts references. Callers reach the live settings by name through QueryValue. The
 * JPEG and TIFF dialogs are registered functions, and ShowDialog answers EXPORT_NOT_SUPPORTED
 * until one is set.
 */
#include "imaging/export/CExportOptions.h"

#include <atomic>
#include <cstdio>
#include <cstring>
#include <cstdlib>

#include "foundation/ini/CRVIniFile.h"
#include "imaging/export/ExportOptionsDialogs.h"
#include "platform/base/CRT.h"

namespace {

std::atomic<JpegQualityDialog> g_jpegDialog{nullptr};
std::atomic<TiffOptionsDialog> g_tiffDialog{nullptr};

bool IsTiffCompression(int code) { return code == 3 || code == 11 || code == 24 || code == 22; }

}  // namespace

void RegisterJpegQualityDialog(JpegQualityDialog dialog) { g_jpegDialog = dialog; }
void RegisterTiffOptionsDialog(TiffOptionsDialog dialog) { g_tiffDialog = dialog; }

// The last release deletes the object, so it must come from new; the count is copied first because
// m_refs is gone afterwards.
LONG CExportOptionsBase::Release() {
  const LONG left = --m_refs;
  if (left == 0) delete this;
  return left;
}

int CExportOptionsBase::SetData(const void* bytes, int size) {
  if (!bytes || size != DataSize()) return EXPORT_NOT_SUPPORTED;
  std::memcpy(Data(), bytes, static_cast<size_t>(size));
  return EXPORT_OK;
}

int CExportOptionsBase::GetData(void* buffer, int size, int* written) {
  const int needed = DataSize();
  // Set even when the call then fails, so a caller can ask with a null buffer or learn the size
  // from a refusal.
  if (written) *written = needed;
  if (!buffer) return EXPORT_OK;
  if (size < needed) return EXPORT_FAILED;
  std::memcpy(buffer, Data(), static_cast<size_t>(needed));
  return EXPORT_OK;
}

bool CExportOptionsBase::IsValue(const char* name, const char* expected) {
  return name && _stricmp(name, expected) == 0;
}

void CExportOptionsBase::LoadInt(CRVIniFile& store, const char* section, const char* prefix, const char* key,
                                 int& value) {
  char current[16];
  std::snprintf(current, sizeof current, "%i", value);
  char text[1024] = {};
  const std::string name = std::string(prefix ? prefix : "") + key;
  // The current value goes in as the default for a missing key. Text such as "85x" gives 85, and
  // text without a leading number leaves value alone.
  store.GetStringToBuffer(section, name.c_str(), current, text, sizeof text);
  char* end = nullptr;
  const long parsed = std::strtol(text, &end, 10);
  if (end != text) value = static_cast<int>(parsed);
}

void CExportOptionsBase::SaveInt(CRVIniFile& store, const char* section, const char* prefix, const char* key,
                                 int value) {
  char text[16];
  std::snprintf(text, sizeof text, "%i", value);
  const std::string name = std::string(prefix ? prefix : "") + key;
  store.WriteString(section, name.c_str(), text);
}

int CJpegExportOptions::Load(const char* section, const char* prefix, CRVIniFile& store) {
  LoadInt(store, section, prefix, "JpegQuality", m_quality);
  return EXPORT_OK;
}

int CJpegExportOptions::Save(const char* section, const char* prefix, CRVIniFile& store) {
  SaveInt(store, section, prefix, "JpegQuality", m_quality);
  return EXPORT_OK;
}

// value receives a pointer into this object, valid only until its last Release.
int CJpegExportOptions::QueryValue(const char* name, const void** value) {
  if (!value || !IsValue(name, "IID_JPEG_QUALITY")) return EXPORT_NOT_SUPPORTED;
  *value = &m_quality;
  return EXPORT_OK;
}

int CJpegExportOptions::ShowDialog() {
  // One read of the atomic pointer serves both the test and the call, so a registration in between
  // cannot swap it. The dialog edits a copy, and cancelling leaves m_quality as it was.
  const JpegQualityDialog dialog = g_jpegDialog;
  if (!dialog) return EXPORT_NOT_SUPPORTED;
  int quality = m_quality;
  if (!dialog(quality)) return EXPORT_CANCELLED;
  m_quality = quality;
  return EXPORT_OK;
}

int CLeadTools_Tiff_Options::ShowDialog() {
  const TiffOptionsDialog dialog = g_tiffDialog;
  if (!dialog) return EXPORT_NOT_SUPPORTED;
  int compression = m_values.format;
  int percent = QualityFactorToPercent(m_values.qualityFactor);
  if (!dialog(compression, percent)) return EXPORT_CANCELLED;
  // A stored file type the dialog has no choice for comes back as none:
  // the old one stays, since no file could be written with "none".
  if (IsTiffCompression(compression)) m_values.format = compression;
  m_values.qualityFactor = PercentToQualityFactor(percent);
  return EXPORT_OK;
}

int CLeadTools_Tiff_Options::Load(const char* section, const char* prefix, CRVIniFile& store) {
  // With the prefix "Export_" the keys become Export_Tiff_Quality and Export_Tiff_Filetype; Save
  // has to build the same names.
  const std::string p = std::string(prefix ? prefix : "") + "Tiff_";
  LoadInt(store, section, p.c_str(), "Quality", m_values.qualityFactor);
  LoadInt(store, section, p.c_str(), "Filetype", m_values.format);
  return EXPORT_OK;
}

int CLeadTools_Tiff_Options::Save(const char* section, const char* prefix, CRVIniFile& store) {
  const std::string p = std::string(prefix ? prefix : "") + "Tiff_";
  SaveInt(store, section, p.c_str(), "Quality", m_values.qualityFactor);
  SaveInt(store, section, p.c_str(), "Filetype", m_values.format);
  return EXPORT_OK;
}

int CLeadTools_Tiff_Options::QueryValue(const char* name, const void** value) {
  if (!value || !IsValue(name, "IID_LT_OPTIONS")) return EXPORT_NOT_SUPPORTED;
  *value = &m_values;
  return EXPORT_OK;
}

// Integer division makes several factors share one percent: 137 and 138 both give 50.
int CLeadTools_Tiff_Options::QualityFactorToPercent(int factor) { return 100 - (factor * 80 - 51) / 218; }

// Each percent from 0 to 100 survives the way there and back: 50 gives 10940 / 80 + 2 = 138, which
// reads as 50 again. A factor may shift instead, as 137 comes back as 138.
int CLeadTools_Tiff_Options::PercentToQualityFactor(int percent) { return (21840 - 218 * percent) / 80 + 2; }

namespace {

// A row's index becomes the entry's subFormat, so reordering the rows changes what a subFormat
// selects. Rows may share an extension, as .tga and .ppm do.
struct SimpleRow {
  const char* extension;
  UINT shortNameId, descriptionId;
  int kitFormat;
};

// The kit's file-format numbers, kept as the stored options know them.
constexpr SimpleRow kSimpleRows[CLTSimpleOptions::kFormatCount] = {
    {".pcx", 62254, 62255, 1},   {".png", 62256, 62257, 75},  {".psd", 62258, 62259, 76},
    {".ras", 62260, 62261, 55},  {".tga", 62262, 62263, 4},   {".tga", 62264, 62265, 262},
    {".ppm", 62266, 62267, 106}, {".ppm", 62268, 62269, 107},
};

}  // namespace

CLTSimpleOptions::CLTSimpleOptions() {
  for (int i = 0; i < kFormatCount; ++i) {
    ExportFormatEntry entry;
    std::snprintf(entry.extension, sizeof entry.extension, "%s", kSimpleRows[i].extension);
    entry.shortNameId = kSimpleRows[i].shortNameId;
    entry.descriptionId = kSimpleRows[i].descriptionId;
    entry.subFormat = i;
    m_entries.push_back(entry);
    m_kitFormats.push_back(kSimpleRows[i].kitFormat);
  }
  // Taken after the last push_back, since growth of m_entries moves its storage and would leave
  // this pointer dangling.
  m_caps = {kFormatCount, m_entries.data()};
}

int CLTSimpleOptions::KitFormatOf(int subFormat) const {
  return subFormat >= 0 && subFormat < kFormatCount ? m_kitFormats[static_cast<size_t>(subFormat)] : 0;
}

// Writes into the block that QueryValue hands out, so subFormat 5 sets its format to 262; a
// refused number changes nothing.
int CLTSimpleOptions::SelectFormat(int subFormat) {
  if (subFormat < 0 || subFormat >= kFormatCount) return EXPORT_NOT_SUPPORTED;
  m_values.format = m_kitFormats[static_cast<size_t>(subFormat)];
  return EXPORT_OK;
}

int CLTSimpleOptions::QueryValue(const char* name, const void** value) {
  if (!value) return EXPORT_NOT_SUPPORTED;
  if (IsValue(name, "IID_LT_SimpleExportCaps")) {
    *value = &m_caps;
    return EXPORT_OK;
  }
  if (IsValue(name, "IID_LT_OPTIONS")) {
    *value = &m_values;
    return EXPORT_OK;
  }
  return EXPORT_NOT_SUPPORTED;
}

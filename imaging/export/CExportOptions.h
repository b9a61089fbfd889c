#pragma once
// The options objects of the exporters: the JPEG quality, the TIFF quality
// factor and file type, and the simple exporter's format table with its
// chosen format. Quality factors are the imaging kit's: 2 is the best, 275
// the smallest file.

#include <atomic>
#include <vector>

#include "imaging/export/IImageExportInterface.h"

class CExportOptionsBase : public IImageExportOptions {
 public:
  int SetData(const void* bytes, int size) override;
  int GetData(void* buffer, int size, int* written) override;
  int GetDataSize() override { return DataSize(); }
  int Load(const char*, const char*, CRVIniFile&) override { return EXPORT_NOT_SUPPORTED; }
  int Save(const char*, const char*, CRVIniFile&) override { return EXPORT_NOT_SUPPORTED; }
  // 8 for options without a dialog of their own.
  int ShowDialog() override { return EXPORT_NOT_SUPPORTED; }
  int SelectFormat(int) override { return EXPORT_OK; }
  int QueryValue(const char*, const void**) override { return EXPORT_NOT_SUPPORTED; }
  bool HasDialog() override { return true; }
  LONG AddRef() override { return ++m_refs; }
  LONG Release() override;

 protected:
  virtual void* Data() = 0;
  virtual int DataSize() = 0;
  // Name compare over the whole name, without case.
  static bool IsValue(const char* name, const char* expected);
  // Reads `key` as "%i" text into `value` when it parses.
  static void LoadInt(CRVIniFile& store, const char* section, const char* prefix, const char* key, int& value);
  static void SaveInt(CRVIniFile& store, const char* section, const char* prefix, const char* key, int value);

 private:
  std::atomic<LONG> m_refs{0};
};

class CJpegExportOptions : public CExportOptionsBase {
 public:
  static constexpr int kDefaultQuality = 75;
  explicit CJpegExportOptions(int quality = kDefaultQuality) : m_quality(quality) {}
  int Load(const char* section, const char* prefix, CRVIniFile& store) override;
  int Save(const char* section, const char* prefix, CRVIniFile& store) override;
  int QueryValue(const char* name, const void** value) override;
  // The registered JPEG quality dialog: 0 on OK, 9 cancelled, 8 without a
  // dialog.
  int ShowDialog() override;
  int GetQuality() const { return m_quality; }
  void SetQuality(int quality) { m_quality = quality; }

 protected:
  void* Data() override { return &m_quality; }
  int DataSize() override { return sizeof m_quality; }

 private:
  int m_quality;
};

// The imaging kit's quality factor and format (file type) pair.
struct KitOptions {
  int qualityFactor;
  int format;
};

class CLeadTools_Tiff_Options : public CExportOptionsBase {
 public:
  static constexpr int kDefaultQualityFactor = 30;
  static constexpr int kDefaultFileType = 11;
  int Load(const char* section, const char* prefix, CRVIniFile& store) override;
  int Save(const char* section, const char* prefix, CRVIniFile& store) override;
  int QueryValue(const char* name, const void** value) override;
  // The registered TIFF options dialog, with the quality factor shown as a
  // percentage: 0 on OK, 9 cancelled, 8 without a dialog.
  int ShowDialog() override;
  KitOptions& Values() { return m_values; }
  // The dialog's percentage and back (integer division toward zero).
  static int QualityFactorToPercent(int factor);
  static int PercentToQualityFactor(int percent);

 protected:
  void* Data() override { return &m_values; }
  int DataSize() override { return sizeof m_values; }

 private:
  KitOptions m_values{kDefaultQualityFactor, kDefaultFileType};
};

struct SimpleExportCaps {
  int count;
  const ExportFormatEntry* table;
};

class CLTSimpleOptions : public CExportOptionsBase {
 public:
  static constexpr int kFormatCount = 8;
  CLTSimpleOptions();
  int SelectFormat(int subFormat) override;
  int QueryValue(const char* name, const void** value) override;
  int ShowDialog() override { return EXPORT_NOT_SUPPORTED; }
  bool HasDialog() override { return false; }
  const ExportFormatEntry* Table() const { return m_entries.data(); }
  int KitFormatOf(int subFormat) const;
  KitOptions& Values() { return m_values; }

 protected:
  void* Data() override { return &m_values; }
  int DataSize() override { return sizeof m_values; }

 private:
  std::vector<ExportFormatEntry> m_entries;
  std::vector<int> m_kitFormats;
  KitOptions m_values{2, 0};
  SimpleExportCaps m_caps{0, nullptr};
};

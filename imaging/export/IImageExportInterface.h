#pragma once
// Writing a 24-bit DIB (16- or 32-bit for BMP) to a picture file: one
// interface over every exporter, the format entries they list and the
// options objects some of them take. Result codes are those of
// ImageExportResult; options are reference-counted.

#include "platform/base/WinTypes.h"

class CRVIniFile;
struct BITMAPINFOHEADER;

enum ImageExportResult : int {
  EXPORT_OK = 0,
  EXPORT_FAILED = 3,          // no exporter; the write failed; pixel format; buffer too small
  EXPORT_WRONG_NAME = 4,      // the name does not end in a supported extension
  EXPORT_NO_NAME = 5,         // no target name (write) or no exporter (options)
  EXPORT_LIBRARY = 6,         // the JPEG library fails to initialise
  EXPORT_BAD_ARGUMENT = 7,    // null header or size below 1
  EXPORT_NOT_SUPPORTED = 8,   // options absent, value not known, index out of range
  EXPORT_CANCELLED = 9,       // the options dialog was cancelled
};

// One format an exporter writes (268 bytes, kept by value).
struct ExportFormatEntry {
  char extension[256] = {};  // with the dot
  UINT shortNameId = 0;
  UINT descriptionId = 0;
  int subFormat = 0;
};

class IImageExportOptions {
 public:
  virtual ~IImageExportOptions() = default;
  virtual int SetData(const void* bytes, int size) = 0;
  virtual int GetData(void* buffer, int size, int* written) = 0;
  virtual int GetDataSize() = 0;
  // Values as text under `prefix` + the value's key, in `section`.
  virtual int Load(const char* section, const char* prefix, CRVIniFile& store) = 0;
  virtual int Save(const char* section, const char* prefix, CRVIniFile& store) = 0;
  virtual int ShowDialog() = 0;
  virtual int SelectFormat(int subFormat) = 0;
  // `name` compared without case; 0 and the value's address, or 8.
  virtual int QueryValue(const char* name, const void** value) = 0;
  virtual bool HasDialog() = 0;
  virtual LONG AddRef() = 0;
  // Deletes the object at 0.
  virtual LONG Release() = 0;
};

class IImageExportInterface {
 public:
  virtual ~IImageExportInterface() = default;
  virtual int GetFormats(int* count, const ExportFormatEntry** first) = 0;
  virtual int Open(const char* targetName) = 0;
  // `pixels` null: the pixels lie directly behind the header. `size` is the
  // byte count of header and pixels.
  virtual int Write(int reserved, const BITMAPINFOHEADER* header, int size, const BYTE* pixels, int reserved2,
                    IImageExportOptions* options) = 0;
  // The caller owns one reference of the options handed out.
  virtual int CreateOptions(IImageExportOptions** options) = 0;
  virtual void InitFormat() = 0;
};

#pragma once
// What every exporter shares: its format entry, made once, and the target
// name that Open accepted when it ends in the entry's extension.

#include <string>

#include "imaging/export/IImageExportInterface.h"

class CBitmapExportBase : public IImageExportInterface {
 public:
  int GetFormats(int* count, const ExportFormatEntry** first) override;
  int Open(const char* targetName) override;
  int CreateOptions(IImageExportOptions** options) override;

  const std::string& GetTargetName() const { return m_target; }

  // The pixels of a write: behind the header unless given, and the bottom-up
  // flag and height of the header. EXPORT_BAD_ARGUMENT for a null header or
  // size below 1, EXPORT_FAILED when pixels behind the header would run past
  // `size`.
  struct Pixels {
    const BYTE* bits;
    int width, height;
    bool bottomUp;
  };
  static int TakePixels(const BITMAPINFOHEADER* header, int size, const BYTE* pixels, Pixels& out);
  // Whether `name` ends in `extension`, without case.
  static bool EndsWith(const char* name, const char* extension);

 protected:
  void EnsureFormat();
  void SetTarget(const char* name) { m_target = name ? name : ""; }
  // The one format entry of an exporter with a single format.
  void SetFormatEntry(const char* extension, UINT shortNameId, UINT descriptionId);

  ExportFormatEntry m_format;

 private:
  bool m_initialised = false;
  std::string m_target;
};

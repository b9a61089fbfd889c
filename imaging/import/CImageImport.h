#pragma once
// The one importer that callers create: it holds no decoder of its own and
// tries the registered importers in the order of the factory list until one
// opens and decodes the file, so a file whose name tells the wrong format is
// still read by a later importer.

#include <memory>
#include <string>

#include "imaging/import/CImageImportBase.h"

class IImageImportFactory {
 public:
  virtual ~IImageImportFactory() = default;
  virtual CImageImportBase* Create() = 0;
};

// The list starts with the JPEG, BMP and general importers; other
// importers (camera RAW) register at start-up, before any picture is read,
// at the front or at the end. The factory must live until the end of the run.
void RegisterImageImportFactory(IImageImportFactory* factory, bool front);

class CImageImport : public CImageImportBase {
 public:
  // The name only presets the file; Open decides.
  explicit CImageImport(const char* name = nullptr);
  ~CImageImport() override;

  // 0 when a registered importer accepts the file, 3 when none does.
  int Open(const char* name) override;
  int GetImageInfo(IMAGE_IMPORT_INFO* info, int kind, const IMAGE_READ_OPTIONS* options) override;
  int ReadPixels(BITMAPINFOHEADER* header, BYTE* pixels, unsigned size, const IMAGE_READ_OPTIONS* options) override;

  // Index of the current importer in the factory list, -1 without one.
  int GetCurrentIndex() const { return m_index; }

 private:
  std::string m_name;
  bool m_hasName = false;
  std::unique_ptr<CImageImportBase> m_current;
  int m_index = -1;
  IMAGE_IMPORT_INFO m_info{};
};

#pragma once
// The dispatcher over every exporter, in list order JPEG, BMP, TIFF and the
// simple formats (eleven formats with one global index): it chooses the
// exporter by the target's name or by a format index, keeps its options and
// hands writes to it.

#include <memory>
#include <string>
#include <vector>

#include "imaging/export/CBitmapExportBase.h"

class CImageExport : public CBitmapExportBase {
 public:
  static constexpr int kExporterCount = 4;
  CImageExport();
  ~CImageExport() override;
  CImageExport(const CImageExport&) = delete;
  CImageExport& operator=(const CImageExport&) = delete;

  // With an exporter chosen, that one decides; otherwise the first that
  // takes the name becomes current. EXPORT_FAILED when none does.
  int Open(const char* targetName) override;
  int Write(int reserved, const BITMAPINFOHEADER* header, int size, const BYTE* pixels, int reserved2,
            IImageExportOptions* options) override;
  void InitFormat() override {}
  // The options of the format chosen by index, as GetOptions: a writer
  // that asks the dispatcher for options gets those.
  int CreateOptions(IImageExportOptions** options) override {
    return options ? GetOptions(options) : EXPORT_BAD_ARGUMENT;
  }
  // One reference for the caller.
  int GetOptions(IImageExportOptions** options);
  // The short names of all formats, in order; their number.
  int ListFormats(std::vector<std::string>& names);
  int SelectFormat(int globalIndex);
  bool HasOptionsDialog();
  IImageExportInterface* GetCurrentExporter() const { return m_current.get(); }
  int GetCurrentFormat() const { return m_formatIndex; }

  // A new exporter of list place `index` (0…3), or null.
  static std::unique_ptr<CBitmapExportBase> MakeExporter(int index);

 private:
  void ReleaseCurrent();

  std::unique_ptr<CBitmapExportBase> m_current;
  int m_formatIndex = -1;
  int m_firstIndex = -1;
  IImageExportOptions* m_options = nullptr;
};

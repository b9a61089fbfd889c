/*
 * Gathers four exporters behind one interface and numbers their formats in a single run, so a
 * caller needs no knowledge of the class that writes a file. An exporter is chosen by
 * SelectFormat, from a global index, or by Open, from the target name; Write then hands the
 * picture to it. The choice by index also fetches an options object, which Write passes on when
 * the caller gives none. The choice by name leaves that object null.
 */
#include "imaging/export/CImageExport.h"

#include <iterator>

#include "foundation/text/ProgramText.h"
#include "imaging/export/CBmpExport.h"
#include "imaging/export/CJpegExport.h"
#include "imaging/export/CLeadToolExport.h"

namespace {

// The names as the strings file gives them, for a run without it.
const char* FallbackShortName(UINT id) {
  static const char* const kNames[] = {"JPEG", "BMP", "TIFF", "PCX", "PNG", "PSD",
                                       "RAS", "TGA", "TGA (RLE)", "PPM (Ascii)", "PPM (bin)"};
  // Short names have the even ids and descriptions the odd ones: 62252 gives (62252 - 62248) / 2 =
  // 2, "TIFF", while 62253 gives an empty string. Below 62248 the unsigned subtraction wraps,
  // hence the separate test of the id.
  const UINT index = (id - 62248) / 2;
  return id >= 62248 && id % 2 == 0 && index < std::size(kNames) ? kNames[index] : "";
}

}  // namespace

CImageExport::CImageExport() = default;

CImageExport::~CImageExport() { ReleaseCurrent(); }

// The case order fixes both the global format numbers and the order in which Open tries the
// exporters.
std::unique_ptr<CBitmapExportBase> CImageExport::MakeExporter(int index) {
  switch (index) {
    case 0:
      return std::make_unique<CJpegExport>();
    case 1:
      return std::make_unique<CBmpExport>();
    case 2:
      return std::make_unique<CLeadTool_TiffExport>();
    case 3:
      return std::make_unique<CLTSimpleExport>();
    default:
      return nullptr;
  }
}

// Gives up the dispatcher's own reference to the options; a caller who got them from GetOptions
// still holds another. With m_firstIndex at -1, SelectFormat has to search again.
void CImageExport::ReleaseCurrent() {
  m_current.reset();
  if (m_options) m_options->Release();
  m_options = nullptr;
  m_formatIndex = m_firstIndex = -1;
}

int CImageExport::Open(const char* targetName) {
  SetTarget(targetName);
  if (m_current) return m_current->Open(targetName);
  for (int i = 0; i < kExporterCount; ++i) {
    std::unique_ptr<CBitmapExportBase> exporter = MakeExporter(i);
    if (exporter->Open(targetName) != EXPORT_OK) continue;
    ReleaseCurrent();
    m_current = std::move(exporter);
    return EXPORT_OK;
  }
  return EXPORT_FAILED;
}

int CImageExport::Write(int reserved, const BITMAPINFOHEADER* header, int size, const BYTE* pixels, int reserved2,
                        IImageExportOptions* options) {
  if (!m_current) return EXPORT_FAILED;
  return m_current->Write(reserved, header, size, pixels, reserved2, options ? options : m_options);
}

// Answers 5 without an exporter, and 8 when the current one was found by name or gave no options;
// the caller's pointer is null in both cases.
int CImageExport::GetOptions(IImageExportOptions** options) {
  if (options) *options = nullptr;
  if (!m_current) return EXPORT_NO_NAME;
  if (!m_options) return EXPORT_NOT_SUPPORTED;
  m_options->AddRef();
  if (options) *options = m_options;
  return EXPORT_OK;
}

int CImageExport::ListFormats(std::vector<std::string>& names) {
  names.clear();
  for (int i = 0; i < kExporterCount; ++i) {
    std::unique_ptr<CBitmapExportBase> exporter = MakeExporter(i);
    int count = 0;
    const ExportFormatEntry* first = nullptr;
    exporter->GetFormats(&count, &first);
    // The table belongs to the temporary exporter, so the names are copied before it is destroyed.
    // A name's place in the list is the index SelectFormat takes.
    for (int f = 0; f < count && first; ++f)
      names.emplace_back(ProgramText(first[f].shortNameId, FallbackShortName(first[f].shortNameId)).GetString());
  }
  return static_cast<int>(names.size());
}

int CImageExport::SelectFormat(int globalIndex) {
  if (globalIndex < 0) return EXPORT_FAILED;
  // An index within the current exporter's range keeps the exporter and its options object, so
  // edited values are not lost by making them anew.
  if (m_current && m_firstIndex >= 0) {
    int count = 0;
    const ExportFormatEntry* first = nullptr;
    m_current->GetFormats(&count, &first);
    if (globalIndex >= m_firstIndex && globalIndex < m_firstIndex + count) {
      const int sub = globalIndex - m_firstIndex;
      if (m_options) m_options->SelectFormat(sub);
      if (auto* simple = dynamic_cast<CLTSimpleExport*>(m_current.get())) simple->SelectSubFormat(sub);
      m_format = first[sub];
      m_formatIndex = globalIndex;
      return EXPORT_OK;
    }
  }
  // From here the old choice is gone, even if the index proves too high and the call fails. A
  // negative index was refused earlier with the choice intact.
  ReleaseCurrent();
  int start = 0;
  for (int i = 0; i < kExporterCount; ++i) {
    std::unique_ptr<CBitmapExportBase> exporter = MakeExporter(i);
    int count = 0;
    const ExportFormatEntry* first = nullptr;
    exporter->GetFormats(&count, &first);
    // Index 5 passes JPEG, BMP and TIFF with one format apiece, reaches start = 3 and, as 5 < 3 +
    // 8, picks sub-format 2 of the simple exporter.
    if (globalIndex < start + count) {
      const int sub = globalIndex - start;
      m_current = std::move(exporter);
      // The name given before goes to the new exporter, whose format the
      // index chooses whatever the name's extension says.
      if (!GetTargetName().empty()) m_current->Open(GetTargetName().c_str());
      m_formatIndex = globalIndex;
      m_firstIndex = start;
      if (m_current->CreateOptions(&m_options) != EXPORT_OK) m_options = nullptr;
      if (m_options) m_options->SelectFormat(sub);
      // Must come after Open, which sets a sub-format from the extension. The exporter keeps a kit
      // format of its own, which a selection on the options object does not reach.
      if (auto* simple = dynamic_cast<CLTSimpleExport*>(m_current.get())) simple->SelectSubFormat(sub);
      m_format = first[sub];
      return EXPORT_OK;
    }
    start += count;
  }
  return EXPORT_FAILED;
}

bool CImageExport::HasOptionsDialog() { return m_options && m_options->HasDialog(); }

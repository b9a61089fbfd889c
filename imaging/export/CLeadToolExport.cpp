/*
 * Turns a 24-bit DIB into a TIFF, PNG, PCX or similar file, with a kit format number deciding
 * which encoder runs. Write takes the number and the quality factor from the options if they
 * answer, otherwise from the exporter's members, and passes them to Encode, which fills a buffer
 * that is then written out whole. The TIFF exporter makes fresh options for each caller. The
 * simple exporter owns a single options object, takes its format table from it and shares it with
 * callers.
 */
#include "imaging/export/CLeadToolExport.h"

#include <algorithm>
#include <cstdio>

#include "imaging/export/CExportOptions.h"
#include "platform/gdi/GdiTypes.h"
#include "platform/imaging/CodecFiles.h"
#include "platform/imaging/PictureEncoders.h"

namespace {

using lumira::imaging::MagickTarget;
using lumira::imaging::TiffCompression;

// The percentage is held to 1…100 whatever factor the stored options contain.
bool EncodeTiff(TiffCompression compression, int qualityFactor, const CBitmapExportBase::Pixels& p,
                std::vector<uint8_t>& out) {
  const int quality = std::clamp(CLeadTools_Tiff_Options::QualityFactorToPercent(qualityFactor), 1, 100);
  return lumira::imaging::EncodeTiffMemory(p.bits, p.width, p.height, p.bottomUp, compression, quality, out);
}

bool EncodeMagick(MagickTarget target, const CBitmapExportBase::Pixels& p, std::vector<uint8_t>& out) {
  return lumira::imaging::EncodeMagickMemory(p.bits, p.width, p.height, p.bottomUp, target, out);
}

}  // namespace

// The quality factor matters to the TIFF cases alone; the other encoders are not given it.
bool CLeadToolExport::Encode(int format, int qualityFactor, const Pixels& p, std::vector<uint8_t>& out) {
  switch (format) {
    case kTiff:
      return EncodeTiff(TiffCompression::None, qualityFactor, p, out);
    case kTiffJpeg444:
      return EncodeTiff(TiffCompression::JpegRgb, qualityFactor, p, out);
    case kTiffJpeg422:
      return EncodeTiff(TiffCompression::Jpeg422, qualityFactor, p, out);
    case kTiffJpeg411:
      return EncodeTiff(TiffCompression::Jpeg411, qualityFactor, p, out);
    case kPng:
      return lumira::imaging::EncodePng24Memory(p.bits, p.width, p.height, p.bottomUp, out);
    case kPcx:
      return EncodeMagick(MagickTarget::Pcx, p, out);
    case kPsd:
      return EncodeMagick(MagickTarget::Psd, p, out);
    case kSunRaster:
      return EncodeMagick(MagickTarget::SunRaster, p, out);
    case kTga:
      return EncodeMagick(MagickTarget::Tga, p, out);
    case kTgaRle:
      return EncodeMagick(MagickTarget::TgaRle, p, out);
    case kPpmAscii:
      return EncodeMagick(MagickTarget::PpmAscii, p, out);
    case kPpmBinary:
      return EncodeMagick(MagickTarget::PpmBinary, p, out);
    default:
      return false;
  }
}

// Apart from a missing target name, which gives 5, refusals and failures come back as 3, including
// whatever code TakePixels returned.
int CLeadToolExport::Write(int, const BITMAPINFOHEADER* header, int size, const BYTE* pixels, int,
                           IImageExportOptions* options) {
  if (GetTargetName().empty()) return EXPORT_NO_NAME;
  if (!header || size == 0) return EXPORT_FAILED;
  Pixels p{};
  if (TakePixels(header, size, pixels, p) != EXPORT_OK) return EXPORT_FAILED;
  if (header->biBitCount != 24 || header->biCompression != BI_RGB) return EXPORT_FAILED;
  // The format depends on whether options come along: a TIFF exporter without them uses factor 2
  // and format 3, uncompressed, while untouched options from CreateOptions carry 30 and 11, which
  // selects JPEG 4:4:4.
  int qualityFactor = m_qualityFactor, format = m_kitFormat;
  const void* value = nullptr;
  // Whatever answers to this name must point to a KitOptions, since the cast checks nothing.
  // Options that do not know the name leave the members' values in force.
  if (options && options->QueryValue("IID_LT_OPTIONS", &value) == EXPORT_OK && value) {
    const auto* kit = static_cast<const KitOptions*>(value);
    qualityFactor = kit->qualityFactor;
    format = kit->format;
  }
  std::vector<uint8_t> file;
  if (!Encode(format, qualityFactor, p, file) ||
      !lumira::imaging::codec::WriteWholeFile(GetTargetName().c_str(), file.data(), file.size()))
    return EXPORT_FAILED;
  return EXPORT_OK;
}

void CLeadTool_TiffExport::InitFormat() {
  SetFormatEntry(".tif", 62252, 62253);
}

int CLeadTool_TiffExport::CreateOptions(IImageExportOptions** options) {
  if (!options) return EXPORT_BAD_ARGUMENT;
  *options = new CLeadTools_Tiff_Options;
  (*options)->AddRef();
  return EXPORT_OK;
}

// The exporter holds one reference for its whole life, so the table and m_options stay valid in
// its methods. Sub-format 0 is the start value until a name or an index chooses another.
CLTSimpleExport::CLTSimpleExport() : m_options(new CLTSimpleOptions) {
  m_options->AddRef();
  m_options->SelectFormat(0);
  SetKitFormat(m_options->KitFormatOf(0));
}

CLTSimpleExport::~CLTSimpleExport() { m_options->Release(); }

void CLTSimpleExport::InitFormat() { m_format = m_options->Table()[0]; }

// The pointer handed out leads into the options object's table and is good only while that object
// lives.
int CLTSimpleExport::GetFormats(int* count, const ExportFormatEntry** first) {
  EnsureFormat();
  if (count) *count = CLTSimpleOptions::kFormatCount;
  if (first) *first = m_options->Table();
  return EXPORT_OK;
}

int CLTSimpleExport::Open(const char* targetName) {
  EnsureFormat();
  SetTarget(targetName);
  // Where entries share an extension the earliest wins; a later one can be reached through
  // SelectSubFormat.
  for (int i = 0; i < CLTSimpleOptions::kFormatCount; ++i)
    if (EndsWith(targetName, m_options->Table()[i].extension)) return SelectSubFormat(i);
  return EXPORT_WRONG_NAME;
}

// The options judge the index before it is used on the table. If they refuse it, the kit format
// and m_format stay as they were.
int CLTSimpleExport::SelectSubFormat(int index) {
  if (m_options->SelectFormat(index) != EXPORT_OK) return EXPORT_NOT_SUPPORTED;
  SetKitFormat(m_options->KitFormatOf(index));
  m_format = m_options->Table()[index];
  return EXPORT_OK;
}

// Hands out the exporter's own object, not a copy: a later SelectSubFormat also acts on the
// options the caller holds. The added reference lets them outlive the exporter.
int CLTSimpleExport::CreateOptions(IImageExportOptions** options) {
  if (!options) return EXPORT_BAD_ARGUMENT;
  m_options->AddRef();
  *options = m_options;
  return EXPORT_OK;
}

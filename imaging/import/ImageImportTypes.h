#pragma once
// The records and result codes that every image importer shares.

#include "platform/base/WinTypes.h"

// What GetImageInfo tells about a picture (24 bytes).
struct IMAGE_IMPORT_INFO {
  int reserved = 0;
  int outputFormat = 0;  // 1: 24-bit B, G, R rows
  int width = 0;
  int height = 0;
  int imageSize = 0;     // bytes of the 24-bit rows
  int capabilities = 0;  // the request flags the importer honours
};

// How a picture is to be read (20 bytes).
struct IMAGE_READ_OPTIONS {
  int outputFormat = 1;
  int reserved1 = 0;
  int reserved2 = 0;
  int reserved3 = 0;
  int flags = 0;
};

// Request flags: the reductions are used only when the caller's buffer is
// too small for the whole picture; several set means the strongest.
constexpr int IMPORT_HALF_SIZE = 1;
constexpr int IMPORT_QUARTER_SIZE = 2;
constexpr int IMPORT_EIGHTH_SIZE = 4;
constexpr int IMPORT_QUIET = 16;
// The picture's embedded thumbnail instead of the picture itself, from
// importers of formats that carry one (camera RAW).
constexpr int IMPORT_THUMBNAIL = 32;
constexpr int IMPORT_REDUCTIONS = IMPORT_HALF_SIZE | IMPORT_QUARTER_SIZE | IMPORT_EIGHTH_SIZE;

// Result codes of every importer and of the dispatcher.
enum ImageImportResult {
  IMPORT_OK = 0,
  IMPORT_NO_PARAMETERS = 1,  // the JPEG decoder cannot read the file's parameters
  IMPORT_FAILED = 3,         // no importer; unreadable file; buffer too small
  IMPORT_UNSUPPORTED = 4,    // not this importer's format, or decoding failed
  IMPORT_NO_NAME = 5,
  IMPORT_NO_DECODER = 6,
  IMPORT_BAD_ARGUMENT = 7,
  IMPORT_NO_CONVERTER = 8,
};

// The 24-bit row stride.
inline int ImportStride(int width) { return (width * 3 + 3) & ~3; }

// The options every read asks for unless told otherwise: {1, 0, 0, ...}.
inline bool IsPlainReadOptions(const IMAGE_READ_OPTIONS& options) {
  return options.outputFormat == 1 && options.reserved1 == 0 && options.reserved2 == 0;
}

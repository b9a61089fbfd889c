/*
 * Answers the lower layers' requests for a picture's size and rows with a new CImageImport for
 * each call, so nothing is remembered between ReadInfo and DecodeInto.
 */
#include "imaging/import/CPictureDibReader.h"

#include "imaging/import/CImageImport.h"

bool CPictureDibReader::ReadInfo(const char* path, PictureDibInfo& info) {
  CImageImport importer;
  IMAGE_IMPORT_INFO found{};
  if (importer.Open(path) != IMPORT_OK || importer.GetImageInfo(&found, 1, nullptr) != IMPORT_OK) return false;
  // Reached only when both steps succeeded; otherwise `info` stays unchanged.
  info.outputFormat = found.outputFormat;
  info.width = found.width;
  info.height = found.height;
  return true;
}

bool CPictureDibReader::DecodeInto(const char* path, BITMAPINFOHEADER* dib, unsigned size) {
  CImageImport importer;
  IMAGE_IMPORT_INFO found{};
  if (!dib || importer.Open(path) != IMPORT_OK || importer.GetImageInfo(&found, 1, nullptr) != IMPORT_OK) return false;
  // A picture that changed since its size was read would leave the rows
  // untouched, which is no success.
  if (found.width != dib->biWidth || found.height != dib->biHeight) return false;
  return importer.ReadInto(dib, size, nullptr) == IMPORT_OK;
}

void RegisterPictureDibReaderService() {
  // Static, because the registered pointer has to stay valid after this function returns.
  static CPictureDibReader reader;
  RegisterPictureDibReader(&reader);
}

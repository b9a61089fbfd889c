/*
 * Adds a turn to a picture's side file and flushes it.
 */
#include "imaging/sidefile/CJpxRotation.h"

#include "imaging/sidefile/CTessoJpxFile.h"

bool CJpxRotation::RotateBy(const char* picture, double degrees) {
  CTessoJpxFile file(picture);
  return file.IsValid() && file.RotateBy(degrees) && file.Flush();
}

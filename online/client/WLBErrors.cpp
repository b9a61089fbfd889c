/*
 * Chooses the text for an error code, taking the table first, then the service's own words, then
 * the general message, and tells loops over several objects which errors end them.
 */
#include "online/client/WLBErrors.h"

#include "foundation/text/ProgramText.h"

namespace wlb {

namespace {

struct ErrorRow {
  int32_t first, last;
  unsigned textId;
  const char* text;
};

// The ranges do not overlap, so a code matches one row at most: 10008 falls in 10007-10008 and
// gets text 59901. The 10000 row must stay first, because ErrorText uses kErrors[0] as its last
// resort.
constexpr ErrorRow kErrors[] = {
    {10000, 10000, 59899, "A serious error has occurred while communicating online."},
    {10006, 10006, 59900, "Your login details are incorrect."},
    {10007, 10008, 59901, "The folder or the album which you entered does not exist."},
    {10009, 10010, 59902, "Cannot find the specified media file."},
    {10013, 10013, 59903, "You are registered for this service yet."},
    {10029, 10030, 59904, "The object (folder, album, or media file) cannot be deleted."},
    {10035, 10035, 59905, "The media file cannot be uploaded."},
    {10036, 10036, 59906, "There is not enough storage space available."},
    {10066, 10066, 59907, "You have selected an incorrect service."},
};

}  // namespace

std::string ErrorText(int32_t code, const std::string& serviceText) {
  for (const ErrorRow& row : kErrors)
    if (code >= row.first && code <= row.last) return ProgramText(row.textId, row.text).GetString();
  if (!serviceText.empty()) return serviceText;
  return ProgramText(59899, kErrors[0].text).GetString();
}

// Every other code ends the loop, 0 included, so ask only after a failure.
bool ErrorStopsLoop(int32_t code) { return code != 10029 && code != 10030 && code != 10035; }

}  // namespace wlb

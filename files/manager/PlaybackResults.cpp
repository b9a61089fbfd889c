/*
 * Turns result codes into message texts and a decoder's open codes into result codes, both by
 * position in a constant table. A decoder code goes through TranslateDecoderCode first, and its
 * result then selects the row that gives the string number and the English text. Both lookups
 * check the range before they index, and a code they cannot place ends as kPlaybackUnknownError.
 */
#include "files/manager/PlaybackResults.h"

#include <iterator>

#include "files/manager/CQuestionBox.h"

namespace {

// A row's place in the table is its result code; the string numbers do not follow that order (row
// 12 has 16426, row 13 has 16415). A row inserted in the middle would shift the codes after it
// away from PlaybackResult and kDecoderCodes.
struct ResultText {
  UINT id;
  const char* text;
};

// Indexed by result code.
constexpr ResultText kResultTexts[] = {
    {16403, "Operation successful."},
    {16404, "Invalid parameter in a function call."},
    {16405, "The format of the audio file is not supported."},
    {16406, "Error reading file."},
    {16407, "File cannot be opened."},
    {16408, "Not enough RAM."},
    {16409, "Internal synchronization error"},
    {16410, "Error converting to another audio format."},
    {16411, "No codec available for this audio file."},
    {16412, "Wrong device in drive."},
    {16413, "Error loading protected content."},
    {16414, "Process aborted."},
    {16426, "Unknown error."},
    {16415, "Required DLL not found."},
    {16416, "Error while accessing a required system resource."},
    {16417, "The Windows Media system could not respond."},
    {16418, "Maximum waiting period exceeded.\nPlease check your Internet connection and your firewall settings."},
    {16419, "Error in the Windows Media system."},
    {16420, "Could not find any audio streams in the file/URL."},
    {16421, "Could not communicate with the RealMedia system."},
    {16422, "Error in the RealMedia system."},
    {16423, "Invalid request."},
    {16424, "The necessary codec could not be found"},
    {16425, "Could not open the desired Internet resource.\nPlease check the URL and your connection settings. Some "
            "stations only broadcast at certain times during the day, or you may have a connection limit. Try the "
            "station again later."},
    {16427, "The file is protected and cannot be played on this computer."},
    {16428, "The DRM license for this file could not be found on your system."},
    {16429, "There are no rights for this action in the file's DRM license."},
    {62600, "Error while loading the AAC decoder."},
    {62600, "Error while loading the AAC decoder."},
    {62707, "The server is overloaded or has returned an error.\nTry again later."},
    {62962, "The file you requested could not be received by the remote UPnP server.\nPlease check the "
            "following:\n1) The remote station is ready and the network is connected\n2) The requested file exists "
            "on the server\n3) The UPnP network is not blocked by a firewall, etc.\n4) The file to be played is not "
            "DRM protected"},
    {64556, "Not all codecs are available for the chosen video.\nThe sound or picture playback may be limited."},
};

// The table has 32 rows, so codes 0 to 31 have their own text; -1 or 32 gets row 12, "Unknown
// error."
const ResultText& Entry(int code) {
  if (code < 0 || code >= static_cast<int>(std::size(kResultTexts))) return kResultTexts[kPlaybackUnknownError];
  return kResultTexts[code];
}

// Decoder codes 1..36 to result codes; 0 where the decoder code has none.
constexpr int kDecoderCodes[] = {0,  1,  4,  8,  7,  5,  10, 12, 13, 3,  14, 15, 16, 17, 18, 19, 20, 21, 22,
                                 23, 0,  0,  0,  0,  0,  0,  24, 25, 26, 27, 28, 0,  0,  0,  0,  29, 30};

}  // namespace

UINT GetPlaybackResultTextId(int code) { return Entry(code).id; }

CString GetPlaybackResultText(int code) { return ResourceText(Entry(code).id, Entry(code).text); }

// Decoder code 9 gives result 3, "Error reading file."
int TranslateDecoderCode(int decoderCode) {
  if (decoderCode == 0) return kPlaybackOk;
  if (decoderCode < 0 || decoderCode >= static_cast<int>(std::size(kDecoderCodes))) return kPlaybackUnknownError;
  const int result = kDecoderCodes[decoderCode];
  // A 0 in the table marks a gap, not success: decoder code 20 finds 0 and becomes
  // kPlaybackUnknownError. Only decoder code 0, answered above, returns kPlaybackOk.
  return result ? result : kPlaybackUnknownError;
}

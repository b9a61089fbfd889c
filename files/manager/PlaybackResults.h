#pragma once
// The result codes of opening, reading and locating media for playback,
// their message texts, and the translation of a decoder's own open codes.

#include "platform/base/CString.h"
#include "platform/base/WinTypes.h"

enum PlaybackResult : int {
  kPlaybackOk = 0,
  kPlaybackInvalidParameter = 1,
  kPlaybackUnsupportedFormat = 2,
  kPlaybackReadError = 3,
  kPlaybackCannotOpen = 4,
  kPlaybackOutOfMemory = 5,
  kPlaybackSyncError = 6,
  kPlaybackWrongMedium = 9,
  kPlaybackAborted = 11,
  kPlaybackUnknownError = 12,
  kPlaybackComponentMissing = 13,
  kPlaybackProtected = 24,
};

// The string number of a result code's text; any code outside the table
// gives the "Unknown error." text.
UINT GetPlaybackResultTextId(int code);
CString GetPlaybackResultText(int code);
// A decoder's open code as a result code. Codes the table does not know
// are reported as an unknown error, never as success.
int TranslateDecoderCode(int decoderCode);

/*
 * Wraps the Windows mmio calls and turns their failures into message boxes or simple return
 * values. ShowMmioText is the common exit for messages: the error-code lookup, the write and the
 * ascend helper all report through it. MmioOpenFile is the one with a search of its own, trying
 * changed spellings of the name in a fixed order. A handle it returns belongs to the caller, who
 * gives it back through MmioClose.
 */
#include "files/riff/MmioFunctions.h"

#include <cstdio>
#include <cstring>

#include "files/manager/CQuestionBox.h"
#include "platform/user/UserTypes.h"

namespace {

// The degree sign that old song files carry after their number, in UTF-8.
constexpr char kDegree[] = "\xC2\xB0";

// The length test comes first, since a tail longer than the text would put the pointer before its
// start.
bool MmioFunctionsEndsWith(const char* text, const char* tail) {
  const size_t length = std::strlen(text);
  const size_t tailLength = std::strlen(tail);
  return length >= tailLength && std::strcmp(text + length - tailLength, tail) == 0;
}

}  // namespace

void ShowMmioText(const char* text) {
  // The start-up splash window belongs to the play engine, which is not
  // part of the program yet: there is none to close.
  AskQuestion(text ? text : "", MB_OK);
}

int ShowMmioError(MMRESULT code) {
  const char* text = "MIOERROR:\tUNKNOWN";
  switch (code) {
    case MMIOERR_FILENOTFOUND: text = "MIOERROR:\tFILENOTFOUND"; break;
    case MMIOERR_OUTOFMEMORY: text = "MIOERROR:\tOUTOFMEMORY"; break;
    case MMIOERR_CANNOTOPEN: text = "MIOERROR:\tCANNOTOPEN"; break;
    case MMIOERR_CANNOTCLOSE: text = "MIOERROR:\tCANNOTCLOSE"; break;
    case MMIOERR_CANNOTREAD: text = "MIOERROR:\tCANNOTREAD"; break;
    case MMIOERR_CANNOTWRITE: text = "MIOERROR: CANNOTWRITE"; break;
    case MMIOERR_CANNOTSEEK: text = "MIOERROR:\tCANNOTSEEK"; break;
    case MMIOERR_CANNOTEXPAND: text = "MIOERROR:\tCANNOTEXPAND"; break;
    case MMIOERR_CHUNKNOTFOUND: text = "MIOERROR:\tCHUNKNOTFOUND"; break;
    case MMIOERR_UNBUFFERED: text = "MIOERROR:\tUNBUFFERED"; break;
    default: break;
  }
  ShowMmioText(text);
  return 0;
}

HMMIO MmioOpenFile(char* name, DWORD flags) {
  if (!name) return nullptr;
  if (HMMIO handle = mmioOpenA(name, nullptr, flags)) return handle;
  // Flags of 0 mean plain reading, so a file that refuses write access can still be opened.
  if (HMMIO handle = mmioOpenA(name, nullptr, 0)) return handle;
  const size_t length = std::strlen(name);
  // "songh0" is tried with the degree sign added. `sizeof kDegree` is 3, the two UTF-8 bytes and
  // the terminator, so the longer name still fits into MAX_PATH characters.
  if (length > 2 && (name[length - 1] == '0' || name[length - 1] == '1') &&
      std::strchr("hHsS", name[length - 2]) && length + sizeof kDegree <= MAX_PATH) {
    std::strcat(name, kDegree);
    if (HMMIO handle = mmioOpenA(name, nullptr, flags)) return handle;
  }
  if (HMMIO handle = mmioOpenA(name, nullptr, 0)) return handle;
  if (MmioFunctionsEndsWith(name, kDegree)) {
    // Takes off the two bytes of the sign, whether it was added above or came with the name.
    name[std::strlen(name) - (sizeof kDegree - 1)] = 0;
    if (HMMIO handle = mmioOpenA(name, nullptr, flags)) return handle;
  } else if (MmioFunctionsEndsWith(name, "x")) {
    name[std::strlen(name) - 1] = 0;
    if (HMMIO handle = mmioOpenA(name, nullptr, flags)) return handle;
  }
  return mmioOpenA(name, nullptr, 0);
}

LONG MmioRead(HMMIO handle, HPSTR buffer, LONG count) {
  const LONG read = mmioRead(handle, buffer, count);
  // A partial read is a failure too: 10 bytes of 16 give -1, not 10.
  return read < count ? -1 : read;
}

LONG MmioWrite(HMMIO handle, const char* buffer, LONG count) {
  const LONG written = mmioWrite(handle, buffer, count);
  // The count is returned even after the message; the -1 of a failed write is also below `count`
  // and is reported the same way.
  if (written < count) ShowMmioText("Schreibfehler");
  return written;
}

LONG MmioSeek(HMMIO handle, LONG offset, int origin) {
  // The origins count from 1 and are mapped here to the SEEK constants, which start at 0.
  switch (origin) {
    case 1: return mmioSeek(handle, offset, SEEK_SET);
    case 2: return mmioSeek(handle, offset, SEEK_CUR);
    case 3: return mmioSeek(handle, offset, SEEK_END);
    default: return offset;
  }
}

int MmioAscend(HMMIO handle, MMCKINFO* chunk) {
  // A failure is shown but not passed on: the result is 0 either way.
  if (mmioAscend(handle, chunk, 0) != MMSYSERR_NOERROR) ShowMmioText("Ascend");
  return 0;
}

void MmioClose(HMMIO handle) {
  if (handle) mmioClose(handle, 0);
}

LONG GetMmioFileLength(char* name) {
  HMMIO handle = mmioOpenA(name, nullptr, 0);
  if (!handle) return 0;
  // Seeking to the end returns the position there, which is the length in bytes; a failed seek is
  // negative and becomes 0.
  const LONG length = mmioSeek(handle, 0, SEEK_END);
  mmioClose(handle, 0);
  return length < 0 ? 0 : length;
}

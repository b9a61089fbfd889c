#include "programs/player/PlayerText.h"

#include <cstring>
#include <string>

#include "foundation/codec/CBase64Coder.h"
#include "platform/base/CodePage.h"
#include "platform/base/Utf8.h"
#include "platform/base/WinError.h"
#include "platform/user/User.h"
#include "programs/player/MemoryBlock.h"

namespace {

struct CharsetRow {
  DWORD charset;
  UINT codePage;
};

constexpr CharsetRow kCharsets[] = {
    {0, 0},      {1, 0},      {2, 42},     {77, 2},     {128, 932},  {129, 949},  {130, 1361},
    {134, 936},  {136, 950},  {255, 1},    {161, 1253}, {162, 1254}, {163, 1258}, {177, 1255},
    {178, 1256}, {186, 1257}, {204, 1251}, {222, 874},  {238, 1250},
};

// E_INVALIDARG, for the routines that answer a DWORD.
constexpr DWORD kPlayerTextInvalidArgument = static_cast<DWORD>(E_INVALIDARG);
constexpr int kBase64BytesPerLine = 60;

DWORD PlayerTextErrorOr(DWORD fallback) {
  const DWORD error = GetLastError();
  return error != 0 ? error : fallback;
}

}  // namespace

HRESULT CharsetToCodePage(DWORD charset, UINT* codePage) {
  if (codePage == nullptr) return E_INVALIDARG;
  for (const CharsetRow& row : kCharsets) {
    if (row.charset == charset) {
      *codePage = row.codePage;
      return S_OK;
    }
  }
  return E_FAIL;
}

DWORD Utf8ToCharset(const char* text, char* output, DWORD outputSize, DWORD charset) {
  if (text == nullptr || output == nullptr || outputSize == 0) return kPlayerTextInvalidArgument;
  UINT codePage = 0;
  if (CharsetToCodePage(charset, &codePage) != S_OK) return static_cast<DWORD>(E_FAIL);
  const int units = MultiByteToWideChar(CP_UTF8, 0, text, -1, nullptr, 0);
  if (units <= 0) return PlayerTextErrorOr(ERROR_NO_UNICODE_TRANSLATION);
  BYTE* wide = TextBufferAlloc(static_cast<DWORD>(units) * 2);
  if (wide == nullptr) return ERROR_NOT_ENOUGH_MEMORY;
  DWORD code = 0;
  auto* wideText = reinterpret_cast<WCHAR*>(wide);
  if (MultiByteToWideChar(CP_UTF8, 0, text, -1, wideText, units) == 0 ||
      WideCharToMultiByte(codePage, 0, wideText, -1, output, static_cast<int>(outputSize), nullptr, nullptr) == 0) {
    code = PlayerTextErrorOr(ERROR_NO_UNICODE_TRANSLATION);
  }
  TextBufferFree(wide);
  return code;
}

DWORD Utf8ToWide(const char* text, WCHAR* output, DWORD outputUnits) {
  if (text == nullptr || output == nullptr || outputUnits == 0) return kPlayerTextInvalidArgument;
  if (MultiByteToWideChar(CP_UTF8, 0, text, -1, output, static_cast<int>(outputUnits)) == 0) {
    return PlayerTextErrorOr(ERROR_NO_UNICODE_TRANSLATION);
  }
  return 0;
}

DWORD WideToAnsi(const WCHAR* text, char* output, DWORD outputSize) {
  if (text == nullptr || output == nullptr || outputSize == 0) return kPlayerTextInvalidArgument;
  if (WideCharToMultiByte(CP_ACP, 0, text, -1, output, static_cast<int>(outputSize), nullptr, nullptr) == 0) {
    return PlayerTextErrorOr(ERROR_NO_UNICODE_TRANSLATION);
  }
  return 0;
}

DWORD CountDbcsChars(const char* text) {
  if (text == nullptr) return 0;
  DWORD count = 0;
  for (const char* p = text; *p != 0; ++count) {
    const bool lead = static_cast<unsigned char>(*p) >= 0x80;
    p += lead && p[1] != 0 ? 2 : 1;
  }
  return count;
}

DWORD Base64Encode(const BYTE* bytes, DWORD count, BYTE** text) {
  if (text == nullptr) return kPlayerTextInvalidArgument;
  *text = nullptr;
  if (bytes == nullptr || count == 0 || count > kMaxBlockSize / 2) return kPlayerTextInvalidArgument;
  CBase64Coder coder;
  coder.m_nBytesPerLine = kBase64BytesPerLine;
  const int size = coder.EncodedSize(static_cast<int>(count));
  BYTE* out = BlockAlloc(static_cast<DWORD>(size));
  if (out == nullptr) return ERROR_NOT_ENOUGH_MEMORY;
  const int written = coder.Encode(bytes, reinterpret_cast<char*>(out), static_cast<int>(count));
  *text = BlockResize(out, static_cast<DWORD>(written));
  if (*text == nullptr) *text = out;
  return 0;
}

DWORD StringLength(const char* text) { return text == nullptr ? 0 : static_cast<DWORD>(std::strlen(text)); }

DWORD WideStringLength(const WCHAR* text) {
  DWORD length = 0;
  if (text != nullptr) {
    while (text[length] != 0) ++length;
  }
  return length;
}

char* StringCopy(char* destination, const char* source) { return std::strcpy(destination, source); }

char* StringCopyN(char* destination, const char* source, DWORD count) {
  const size_t length = strnlen(source, count);
  std::memcpy(destination, source, length);
  destination[length] = 0;
  return destination;
}

char* StringAppend(char* destination, const char* source) { return std::strcat(destination, source); }

int StringCompare(const char* a, const char* b) { return std::strcmp(a, b); }

int StringCompareNoCase(const char* a, const char* b) { return utf8::CompareNoCase(a, b); }

int MessageBoxWide(HWND owner, const WCHAR* text, const WCHAR* caption, UINT style) {
  const std::string shown = text != nullptr ? utf8::FromUtf16(text) : std::string();
  const std::string title = caption != nullptr ? utf8::FromUtf16(caption) : std::string();
  return MessageBox(owner, shown.c_str(), title.c_str(), style);
}

#pragma once
// The raw token reader of the presentation script language. Scripts are
// read straight from their text, one token at a time; names are resolved
// by the interpreter on top of this reader.

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

enum ScriptTokenCode : int {
  kTokStray = 0x0000,
  kTokComma = 0x0004,
  kTokEndOfLine = 0x0006,
  kTokOpen = 0x0007,
  kTokClose = 0x0008,
  kTokDot = 0x000A,
  kTokColon = 0x000C,
  kTokSemicolon = 0x000D,
  kTokAssign = 0x000F,
  kTokOpenBracket = 0x0014,
  kTokCloseBracket = 0x0015,
  kTokByteFF = 0x006D,
  kTokEndOfText = 0x00FF,
  kTokEqual = 0x0200,
  kTokNotEqual = 0x0201,
  kTokGreaterEqual = 0x0202,
  kTokLessEqual = 0x0203,
  kTokGreater = 0x0204,
  kTokLess = 0x0205,
  kTokShiftRight = 0x0206,
  kTokShiftLeft = 0x0207,
  kTokNot = 0x0208,
  kTokAnd = 0x0209,
  kTokOr = 0x020A,
  kTokPlus = 0x020B,
  kTokMinus = 0x020C,
  kTokTimes = 0x020D,
  kTokDivide = 0x020E,
  kTokInt = 0x0301,
  kTokString = 0x0302,
  kTokFloat = 0x0303,
  kTokName = 0x0900,
  kTokUnfinishedString = 0x0A00,
  kTokBadNumber = 0x0A01,
  kTokBadFloat = 0x0A04,
  kTokTooLong = 0x0A07,
};

constexpr int kCharLetter = 1;
constexpr int kCharBlank = 2;
constexpr int kCharDigit = 5;
constexpr int kCharEndOfLine = 6;
constexpr int kCharEndOfText = 255;
// Names and string literals hold fewer bytes than this.
constexpr size_t kScriptTextLimit = 4096;

int ScriptCharClass(unsigned char byte);

struct RawToken {
  int code = kTokEndOfText;
  size_t end = 0;    // the position after the token, or where an error stands
  std::string text;  // a name's or a string literal's bytes
  int32_t number = 0;
  long double real = 0;
};

// One token from `position`; the end of the view counts as the end of the
// text. Lexical errors are token codes 0x0A00 ... 0x0A07.
RawToken ReadRawToken(std::string_view text, size_t position);
// 0 when the next byte after blanks has `wanted` class (the position moves
// past it); the class itself for end of line and end of text; -1 otherwise.
int PeekClass(std::string_view text, size_t* position, int wanted);
// The position of the LF ending the line, or the end of the text.
size_t SkipLine(std::string_view text, size_t position);

#include "programs/player/ScriptLexer.h"

#include <array>

namespace {

constexpr size_t kDigitLimit = 260;

constexpr std::array<unsigned char, 256> MakeClasses() {
  std::array<unsigned char, 256> table{};
  for (int c = 1; c < 0x20; ++c) table[c] = 0;
  for (int c = 0x20; c < 0x7F; ++c) table[c] = 19;
  for (int c = 0x7F; c < 0xFF; ++c) table[c] = kCharLetter;
  for (int c = 'A'; c <= 'Z'; ++c) table[c] = kCharLetter;
  for (int c = 'a'; c <= 'z'; ++c) table[c] = kCharLetter;
  for (char c : {'#', '$', '%', '\'', '?', '@', '\\', '^', '_', '`', '{', '}', '~'}) {
    table[static_cast<unsigned char>(c)] = kCharLetter;
  }
  table['\t'] = table['\r'] = table[' '] = kCharBlank;
  table['"'] = 3;
  table[','] = 4;
  for (int c = '0'; c <= '9'; ++c) table[c] = kCharDigit;
  table['\n'] = kCharEndOfLine;
  table['('] = 7;
  table[')'] = 8;
  table['-'] = 9;
  table['.'] = 10;
  table['/'] = 11;
  table[':'] = 12;
  table[';'] = 13;
  table['<'] = 14;
  table['='] = 15;
  table['>'] = 16;
  table['*'] = 17;
  table['+'] = 18;
  table['['] = 20;
  table[']'] = 21;
  table['!'] = 22;
  table['&'] = 23;
  table['|'] = 24;
  table[0xFF] = 109;
  table[0] = kCharEndOfText;
  return table;
}

constexpr std::array<unsigned char, 256> kClasses = MakeClasses();

int ClassAt(std::string_view text, size_t at) {
  return at < text.size() ? kClasses[static_cast<unsigned char>(text[at])] : kCharEndOfText;
}

bool EndsNumberBadly(int cls) { return cls == kCharLetter || cls == 3 || cls == 0; }

}  // namespace

int ScriptCharClass(unsigned char byte) { return kClasses[byte]; }

RawToken ReadRawToken(std::string_view text, size_t at) {
  RawToken token;
  while (ClassAt(text, at) == kCharBlank) ++at;
  const int cls = ClassAt(text, at);
  auto single = [&](int code) {
    token.code = code;
    token.end = at + 1;
    return token;
  };
  auto pair = [&](char second, int both, int alone) {
    if (at + 1 < text.size() && text[at + 1] == second) {
      token.code = both;
      token.end = at + 2;
    } else {
      token.code = alone;
      token.end = at + 1;
    }
    return token;
  };
  switch (cls) {
    case kCharLetter: {
      size_t end = at;
      while (ClassAt(text, end) == kCharLetter || ClassAt(text, end) == kCharDigit) {
        if (end - at + 1 >= kScriptTextLimit) {
          token.code = kTokTooLong;
          token.end = end;
          return token;
        }
        ++end;
      }
      token.code = kTokName;
      token.text.assign(text.substr(at, end - at));
      token.end = end;
      return token;
    }
    case 3: {
      size_t p = at + 1;
      for (;;) {
        const int c = ClassAt(text, p);
        if (c == 3) {
          if (ClassAt(text, p + 1) == 3) {
            token.text.push_back('"');
            p += 2;
          } else {
            ++p;
            break;
          }
        } else if (c == 0 || c == kCharEndOfLine || c == kCharEndOfText) {
          // The error stands before the line's end (and a CR before it).
          token.code = kTokUnfinishedString;
          if (p > at + 1 && c == kCharEndOfLine && text[p - 1] == '\r') --p;
          token.end = p;
          token.text.clear();
          return token;
        } else {
          token.text.push_back(text[p]);
          ++p;
        }
        if (token.text.size() + 1 >= kScriptTextLimit) {
          token.code = kTokTooLong;
          token.end = p;
          token.text.clear();
          return token;
        }
      }
      token.code = kTokString;
      token.end = p;
      return token;
    }
    case kCharDigit: {
      size_t p = at;
      uint64_t value = 0;
      while (ClassAt(text, p) == kCharDigit) {
        if (p - at + 1 >= kDigitLimit) {
          token.code = kTokTooLong;
          token.end = p;
          return token;
        }
        // Beyond 32 bits the value wraps, as the decimal reader's does.
        value = (value * 10 + static_cast<unsigned>(text[p] - '0')) & 0xFFFFFFFFu;
        ++p;
      }
      const int next = ClassAt(text, p);
      if (EndsNumberBadly(next)) {
        token.code = kTokBadNumber;
        token.end = p;
        return token;
      }
      if (next == 10) {
        long double real = 0;
        for (size_t q = at; q < p; ++q) real = real * 10 + (text[q] - '0');
        ++p;
        long double place = 0.1L;
        while (ClassAt(text, p) == kCharDigit) {
          real += (text[p] - '0') * place;
          place /= 10;
          ++p;
        }
        const int after = ClassAt(text, p);
        if (EndsNumberBadly(after) || after == 10) {
          token.code = kTokBadFloat;
          token.end = p;
          return token;
        }
        token.code = kTokFloat;
        token.real = real;
        token.end = p;
        return token;
      }
      token.code = kTokInt;
      token.number = static_cast<int32_t>(static_cast<uint32_t>(value));
      token.end = p;
      return token;
    }
    case 15: return pair('=', kTokEqual, kTokAssign);
    case 22: return pair('=', kTokNotEqual, kTokNot);
    case 16:
      if (at + 1 < text.size() && text[at + 1] == '>') return pair('>', kTokShiftRight, kTokGreater);
      return pair('=', kTokGreaterEqual, kTokGreater);
    case 14:
      if (at + 1 < text.size() && text[at + 1] == '<') return pair('<', kTokShiftLeft, kTokLess);
      return pair('=', kTokLessEqual, kTokLess);
    case 23: return single(kTokAnd);
    case 24: return single(kTokOr);
    case 9: return single(kTokMinus);
    case 18: return single(kTokPlus);
    case 17: return single(kTokTimes);
    case 11: return single(kTokDivide);
    case kCharEndOfLine: return single(kTokEndOfLine);
    case kCharEndOfText:
      token.code = kTokEndOfText;
      token.end = at;
      return token;
    default: return single(cls);
  }
}

int PeekClass(std::string_view text, size_t* position, int wanted) {
  size_t at = *position;
  while (ClassAt(text, at) == kCharBlank) ++at;
  const int cls = ClassAt(text, at);
  if (cls == wanted) {
    *position = at + 1;
    return 0;
  }
  if (cls == kCharEndOfLine || cls == kCharEndOfText) return cls;
  return -1;
}

size_t SkipLine(std::string_view text, size_t at) {
  while (at < text.size() && text[at] != '\n' && text[at] != '\0') ++at;
  return at;
}

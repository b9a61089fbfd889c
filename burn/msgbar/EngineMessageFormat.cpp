/*
 * Builds message texts from consecutive string resources. The first resource's header is parsed
 * into fields, then the body of each part is copied with its placeholders replaced by arguments
 * printed through those fields. The result is held to 1023 bytes, and a full text stops the work
 * early. The buffer, string and message box functions are thin layers over this one path, and no
 * state is kept between calls.
 */
#include "burn/msgbar/EngineMessageFormat.h"

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <string>
#include <vector>

#include "platform/mfc/CWinThread.h"
#include "platform/mfc/CWnd.h"
#include "platform/user/User.h"
#include "platform/user/UserTypes.h"

namespace {

constexpr size_t kMessageLimit = 1023;
// A placeholder is one digit, %0 to %9, so an eleventh field could not be named.
constexpr size_t kMaxFields = 10;
constexpr size_t kMaxFieldLength = 13;
constexpr int kMaxPathRoom = 260;
// Widths and precisions beyond the text's own limit would only pad.
constexpr long kMaxFieldWidth = static_cast<long>(kMessageLimit);

// One parsed header field. `format` goes straight to snprintf, so it may hold just what the parser
// has accepted.
struct EngineField {
  enum Kind { kNumber, kCharacter, kText, kPath, kProgramName };
  std::string format;
  Kind kind = kNumber;
  int argument = -1;  // index into the arguments, -1 for none
  int precision = -1;
};

// Checks each run of digits in the field: "%5.2000s" passes 5 and fails at 2000. Returning at the
// first excess also keeps `value` from overflowing.
bool EngineFieldWithinLimits(const std::string& format) {
  for (size_t at = 1; at < format.size();) {
    if (format[at] < '0' || format[at] > '9') {
      ++at;
      continue;
    }
    long value = 0;
    while (at < format.size() && format[at] >= '0' && format[at] <= '9') {
      value = value * 10 + (format[at] - '0');
      if (value > kMaxFieldWidth) return false;
      ++at;
    }
  }
  return true;
}

// Gives -1 without a dot and 0 for a dot without digits; "%.20p" gives 20. The limit check must
// come first, as nothing here stops an overflow.
int EnginePrecisionOf(const std::string& format) {
  const size_t dot = format.find('.');
  if (dot == std::string::npos) return -1;
  int value = 0;
  for (size_t at = dot + 1; at < format.size() && format[at] >= '0' && format[at] <= '9'; ++at)
    value = value * 10 + (format[at] - '0');
  return value;
}

// The fields of `first`'s header and where its body starts; false
// when it has no header or a broken one (then all of it is body).
bool ParseEngineHeader(const std::string& first, std::vector<EngineField>& fields, size_t& body) {
  fields.clear();
  if (first.empty() || first[0] != '%') return false;
  int nextArgument = 0;
  // Each pass starts at a field's '%'. "%lu%s%zCopied %0 of %1" yields the formats "%u" and "%s"
  // for arguments 0 and 1, and a body starting at 7.
  for (size_t at = 0;;) {
    if (at >= first.size() || first[at] != '%') return false;
    if (at + 1 < first.size() && first[at + 1] == 'z') {
      body = at + 2;
      return true;
    }
    if (fields.size() == kMaxFields) return false;
    EngineField field;
    if (at + 1 < first.size() && first[at + 1] == 'N') {
      // "%N" takes a placeholder number but no argument: in "%N%s%z", %0 is the program name,
      // written as empty text, and %1 is the first argument.
      field.kind = EngineField::kProgramName;
      field.format = "%N";
      fields.push_back(field);
      at += 2;
      continue;
    }
    size_t end = at + 1;
    while (end < first.size() && first[end] != '\0' && std::strchr("#-.0123456789", first[end])) ++end;
    bool longForm = false;
    if (end < first.size() && first[end] == 'l') {
      longForm = true;
      ++end;
    }
    if (end >= first.size()) return false;
    const char type = first[end];
    // strchr also finds the terminating zero, so a zero byte has to be ruled out first.
    if (type != '\0' && std::strchr("diuxX", type)) {
      field.kind = EngineField::kNumber;
    } else if (type == 'c' || type == 's' || type == 'p') {
      if (longForm) return false;
      field.kind = type == 'c'   ? EngineField::kCharacter
                           : type == 's' ? EngineField::kText
                                         : EngineField::kPath;
    } else {
      return false;
    }
    const size_t length = end + 1 - at;
    if (length < 2 || length > kMaxFieldLength) return false;
    field.format = first.substr(at, length);
    if (!EngineFieldWithinLimits(field.format)) return false;
    // Every number is 32 bits here: the long form is the plain one.
    if (longForm) field.format.erase(field.format.size() - 2, 1);
    if (field.kind == EngineField::kPath) {
      field.precision = EnginePrecisionOf(field.format);
      // The argument is a text, so snprintf must see 's'. The precision stays in the format but
      // cuts nothing, because the path is shortened to fit below it.
      field.format.back() = 's';
    }
    field.argument = nextArgument++;
    fields.push_back(field);
    at = end + 1;
  }
}

std::string EngineArgumentText(const EngineField& field, const EngineMessageArgument* arguments,
                               int argumentCount) {
  if (field.kind == EngineField::kProgramName) return std::string();
  if (field.argument < 0 || field.argument >= argumentCount || !arguments) return std::string();
  const EngineMessageArgument& argument = arguments[field.argument];
  // Room beyond the text's limit, so that an argument running over it is
  // seen to.
  char out[2 * (kMessageLimit + 1)] = "";
  switch (field.kind) {
    case EngineField::kNumber:
      // Numbers are stored unsigned; the cast brings back the sign, so -1, held as 4294967295,
      // prints as -1.
      if (field.format.back() == 'd' || field.format.back() == 'i')
        std::snprintf(out, sizeof out, field.format.c_str(), static_cast<int32_t>(argument.number));
      else
        std::snprintf(out, sizeof out, field.format.c_str(), argument.number);
      break;
    case EngineField::kCharacter:
      std::snprintf(out, sizeof out, field.format.c_str(), static_cast<int>(argument.number & 0xFF));
      break;
    case EngineField::kText:
      std::snprintf(out, sizeof out, field.format.c_str(), argument.text ? argument.text : "");
      break;
    case EngineField::kPath: {
      int room = field.precision < 0 ? kMaxPathRoom : std::min(field.precision, kMaxPathRoom);
      const CString shortened = ShortenEngineMessagePath(argument.text ? argument.text : "", room);
      std::snprintf(out, sizeof out, field.format.c_str(), shortened.GetString());
      break;
    }
    case EngineField::kProgramName:
      break;
  }
  return out;
}

// The length of `text` cut to at most `limit` bytes without splitting a
// character.
size_t EngineWholeCharacters(const std::string& text, size_t limit) {
  // Steps back over UTF-8 continuation bytes (10xxxxxx). For the bytes 61 C3 A9 and a limit of 2,
  // the cut would fall before A9, so it moves to 1 and drops the whole two-byte character.
  if (text.size() <= limit) return text.size();
  size_t cut = limit;
  while (cut > 0 && (static_cast<unsigned char>(text[cut]) & 0xC0) == 0x80) --cut;
  return cut;
}

// Copies `body` into `out`, filling the placeholders; false once the text
// is full.
bool AppendEngineBody(std::string& out, const std::string& body,
                      const std::vector<EngineField>& fields, const EngineMessageArgument* arguments,
                      int argumentCount) {
  for (size_t at = 0; at < body.size(); ++at) {
    if (out.size() >= kMessageLimit) return false;
    if (body[at] != '%') {
      out += body[at];
      continue;
    }
    if (++at >= body.size()) return true;
    const char next = body[at];
    // A '%' before anything but a digit vanishes and the character stays, so "%%" writes one
    // percent sign.
    if (next < '0' || next > '9') {
      out += next;
      continue;
    }
    const size_t index = static_cast<size_t>(next - '0');
    // A digit without a field writes nothing.
    if (index >= fields.size()) continue;
    out += EngineArgumentText(fields[index], arguments, argumentCount);
    // An argument that runs over is cut to at most 1022 bytes and ends the text; one that fills
    // exactly 1023 is kept whole.
    if (out.size() > kMessageLimit) {
      out.resize(EngineWholeCharacters(out, kMessageLimit - 1));
      return false;
    }
  }
  return true;
}

// The sink's own texts, for a string table that lacks them.
const char* EngineBuiltInText(UINT id) {
  switch (id) {
    case 3004: return "Hint";
    case 3005: return "Warning";
    case 3006: return "Error";
    case 3007: return "FATAL ERROR";
    case 3010: return "%s%z%0";
    default: return "";
  }
}

std::string EngineResourceText(UINT id) {
  CString part;
  return part.LoadString(id) ? std::string(part.GetString()) : std::string(EngineBuiltInText(id));
}

std::string FormatEngineText(UINT textId, int partCount, const EngineMessageArgument* arguments, int argumentCount) {
  if (partCount <= 0) return std::string();
  const std::string first = EngineResourceText(textId);
  std::vector<EngineField> fields;
  size_t body = 0;
  // A failed parse can leave some fields behind, so they are cleared and the whole resource
  // becomes body. "%d items" has no closing "%z" and comes out as "d items".
  if (!ParseEngineHeader(first, fields, body)) {
    fields.clear();
    body = 0;
  }
  std::string out;
  bool room = AppendEngineBody(out, first.substr(body), fields, arguments, argumentCount);
  for (int part = 1; part < partCount && room; ++part)
    room = AppendEngineBody(out, EngineResourceText(textId + static_cast<UINT>(part)), fields, arguments,
                            argumentCount);
  out.resize(EngineWholeCharacters(out, kMessageLimit));
  return out;
}

}  // namespace

CString ShortenEngineMessagePath(const char* path, int room) {
  const std::string whole = path ? path : "";
  if (room <= 6) return CString();
  const size_t fits = static_cast<size_t>(room - 1);
  if (whole.size() <= fits) return CString(whole.c_str());
  std::string out;
  size_t from = 0;
  if (whole.size() > 1 && whole[1] == ':') {
    out = whole.substr(0, 2);
    from = 2;
  }
  if (from < whole.size() && whole[from] == '\\') out += '\\';
  out += "...";
  // Reached just for a room of 7 with a drive and backslash, where "C:\..." already takes all 6
  // bytes. Past this point at least one byte is left for the tail.
  if (out.size() >= fits) return CString(out.substr(0, fits).c_str());
  const size_t left = fits - out.size();
  size_t tail = whole.size() - left;
  // The tail starts at a whole character.
  while (tail < whole.size() && (static_cast<unsigned char>(whole[tail]) & 0xC0) == 0x80) ++tail;
  const size_t slash = whole.find('\\', tail);
  // A tail starting inside a folder name is moved on to the next backslash.
  // "C:\Music\Albums\Song.mp3" in a room of 18 leaves 11 bytes, "ms\Song.mp3", and becomes
  // "C:\...\Song.mp3". Without a later backslash the partial name is kept.
  if (slash == std::string::npos || whole[tail] == '\\' || whole[tail - 1] == '\\')
    out += whole.substr(tail);
  else
    out += whole.substr(slash);
  return CString(out.c_str());
}

int FormatEngineMessage(LPSTR buffer, int length, UINT textId, int partCount, const EngineMessageArgument* arguments,
                        int argumentCount) {
  if (!buffer) return 0;
  buffer[0] = '\0';
  if (partCount <= 0 || length <= 0) return 0;
  const std::string text = FormatEngineText(textId, partCount, arguments, argumentCount);
  // The copy may fill all `length` bytes and the zero follows it, so a length of 10 needs a buffer
  // of 11.
  const size_t copied = EngineWholeCharacters(text, static_cast<size_t>(length));
  std::memcpy(buffer, text.data(), copied);
  buffer[copied] = '\0';
  return static_cast<int>(copied);
}

CString FormatEngineMessageToString(UINT textId, int partCount, std::initializer_list<EngineMessageArgument> arguments) {
  return CString(
      FormatEngineText(textId, partCount, arguments.begin(), static_cast<int>(arguments.size())).c_str());
}

int EngineMessageBox(HWND owner, UINT style, UINT captionId, UINT textId, int partCount,
                     std::initializer_list<EngineMessageArgument> arguments) {
  // The caption is taken as it stands; header fields and placeholders are not processed in it.
  const std::string caption = EngineResourceText(captionId);
  const CString text = FormatEngineMessageToString(textId, partCount, arguments);
  HCURSOR previous = ::SetCursor(::LoadCursor(nullptr, IDC_ARROW));
  const int answer = ::MessageBox(owner, text, caption.c_str(), style);
  ::SetCursor(previous);
  return answer;
}

int ShowEngineMessage(int type, const char* text) {
  static constexpr UINT kIcons[] = {MB_ICONINFORMATION, MB_ICONWARNING, MB_ICONERROR, MB_ICONERROR};
  // The type indexes the icons and is added to the first caption id, so type 2 shows caption 3006.
  // Both sequences must keep the same order.
  if (type < 0 || type > 3) return 1;
  constexpr UINT kFirstCaption = 3004;
  constexpr UINT kTextOnly = 3010;
  // The window on top of the program (the burn dialog during a burn) owns
  // the box.
  CWnd* main = AfxGetMainWnd();
  HWND owner = ::GetActiveWindow();
  if (!owner && main) owner = main->GetSafeHwnd();
  // The text travels as an argument of the "%s" field, so percent signs in it are shown and not
  // read as placeholders.
  EngineMessageBox(owner, MB_OK | MB_TASKMODAL | kIcons[type], kFirstCaption + static_cast<UINT>(type), kTextOnly, 1,
                   {text ? text : ""});
  return 1;
}

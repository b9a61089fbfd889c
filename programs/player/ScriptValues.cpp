// Value conversions of the script language, its predefined constants and
// error texts, and where a script may read and write files.

#include <cctype>
#include <cmath>
#include <cstring>
#include <ctime>

#include "platform/files/FileApi.h"
#include "platform/files/PathConversion.h"
#include "platform/files/SpecialFolders.h"
#include "programs/player/AttributeStore.h"
#include "programs/player/Player.h"
#include "programs/player/PresentationClasses.h"
#include "programs/player/ScriptInternals.h"
#include "programs/player/TextRoutines.h"

namespace script {
namespace {

// Turns a count of 100-nanosecond steps since 1601 into text through strftime. Dividing by
// 10,000,000 gives whole seconds, and the subtraction moves the start to 1970, which time_t counts
// from: 116444736000000000 becomes second 0, the first moment of 1970. The fraction of a second is
// dropped. gmtime_r breaks the time down as UTC, so no local time zone is applied here.
std::string CountText(int64_t count, const char* format) {
  const int64_t seconds = count / 10'000'000 - 11644473600LL;
  const std::time_t when = static_cast<std::time_t>(seconds);
  std::tm fields{};
  gmtime_r(&when, &fields);
  char text[64] = {};
  std::strftime(text, sizeof text, format, &fields);
  return text;
}

// One predefined name with its integer. Rows are found by name and not by position, and several
// names may share a value, as ANIM_SHADES and ANIM_SHADESDOWN do with 5. Adding or removing a row
// also means changing the count in the static_assert after the table.
struct Constant {
  const char* name;
  int32_t value;
};

// clang-format off
constexpr Constant kConstants[] = {
    {"ANIM_NONE", 0}, {"ANIM_STRIPESHORZ", 1}, {"ANIM_STRIPESVERT", 2}, {"ANIM_FADE", 3}, {"ANIM_CUBES", 4},
    {"ANIM_SHADES", 5}, {"ANIM_SHADESDOWN", 5}, {"ANIM_SHADESUP", 6}, {"ANIM_SHADESLEFT", 7},
    {"ANIM_SHADESRIGHT", 8}, {"ANIM_BLEND", 9}, {"ANIM_BLENDDOWN", 9}, {"ANIM_BLENDUP", 10},
    {"ANIM_BLENDLEFT", 12}, {"ANIM_BLENDRIGHT", 11}, {"ANIM_OPENHORZ", 13}, {"ANIM_OPENVERT", 14},
    {"ANIM_CLOSEHORZ", 15}, {"ANIM_CLOSEVERT", 16}, {"ANIM_PIXEL", 17},
    {"ANIM_SPEED_SLOWER", 1}, {"ANIM_SPEED_SLOW", 3}, {"ANIM_SPEED_NORMAL", 5}, {"ANIM_SPEED_FAST", 15},
    {"ANIM_SPEED_FASTER", 25},
    {"CURSOR_NONE", 1}, {"CURSOR_ARROW", 2}, {"CURSOR_HAND", 3}, {"CURSOR_NORMAL", 0}, {"CURSOR_WAIT", 4},
    {"SCREENWIDTH", 0}, {"SCREENHEIGHT", 1}, {"WINDOWLEFT", 2}, {"WINDOWTOP", 3}, {"WINDOWRIGHT", 4},
    {"WINDOWBOTTOM", 5},
    {"IMAGE_CLIP", 256}, {"IMAGE_SCALE", 512}, {"IMAGE_ZOOM", 1024}, {"IMAGE_TILE", 768},
    {"BORDER_COLOR", 256}, {"BORDER_SIMPLE_NO", 512}, {"BORDER_SIMPLE_SO", 768}, {"BORDER_SIMPLE_SW", 1024},
    {"BORDER_SIMPLE_NW", 1280}, {"BORDER_EDGE_NO", 1536}, {"BORDER_EDGE_SO", 1792}, {"BORDER_EDGE_SW", 2048},
    {"BORDER_EDGE_NW", 2304},
    {"TRUE", 1}, {"FALSE", 0},
    {"BLACK", 0x000000}, {"RED", 0xFF0000}, {"GREEN", 0x00FF00}, {"BLUE", 0x0000FF}, {"LIGHTBLUE", 0x00FFFF},
    {"YELLOW", 0xFFFF00}, {"MAGENTA", 0xFF00FF}, {"DARKRED", 0x7F0000}, {"DARKGREEN", 0x007F00},
    {"DARKBLUE", 0x00007F}, {"OCHRE", 0x7F7F00}, {"PURPLE", 0x7F007F}, {"OCEANBLUE", 0x007F7F},
    {"WHITE", 0xFFFFFF}, {"GRAY", 0x7F7F7F},
    {"ON_CONSTRUCT", 0}, {"ON_DESTRUCT", 1}, {"ON_LDOWN", 2}, {"ON_LUP", 3}, {"ON_RUP", 5}, {"ON_RDOWN", 4},
    {"ON_MUP", 7}, {"ON_MDOWN", 6}, {"ON_MOUSEENTER", 9}, {"ON_MOUSEEXIT", 10}, {"ON_TIMER", 11},
    {"ON_DBLCLICK", 8}, {"ON_INPUT", 16}, {"ON_PLAYEND", 14}, {"ON_KEYDOWN", 13}, {"ON_KEYUP", 12},
    {"LOG_APPEND", 0}, {"LOG_OVERWRITE", 1},
    {"KEY_BACK", 8}, {"KEY_TAB", 9}, {"KEY_CLEAR", 12}, {"KEY_RETURN", 13}, {"KEY_ESCAPE", 27}, {"KEY_SPACE", 32},
    {"KEY_PRIOR", 33}, {"KEY_NEXT", 34}, {"KEY_END", 35}, {"KEY_HOME", 36}, {"KEY_LEFT", 37}, {"KEY_UP", 38},
    {"KEY_RIGHT", 39}, {"KEY_DOWN", 40}, {"KEY_PRINT", 42}, {"KEY_INSERT", 45}, {"KEY_DELETE", 46},
    {"KEY_NUMPAD0", 96}, {"KEY_NUMPAD1", 97}, {"KEY_NUMPAD2", 98}, {"KEY_NUMPAD3", 99}, {"KEY_NUMPAD4", 100},
    {"KEY_NUMPAD5", 101}, {"KEY_NUMPAD6", 102}, {"KEY_NUMPAD7", 103}, {"KEY_NUMPAD8", 104}, {"KEY_NUMPAD9", 105},
    {"KEY_MULTIPLY", 106}, {"KEY_ADD", 107}, {"KEY_SUBTRACT", 109}, {"KEY_DECIMAL", 110}, {"KEY_DIVIDE", 111},
    {"KEY_F1", 112}, {"KEY_F2", 113}, {"KEY_F3", 114}, {"KEY_F4", 115}, {"KEY_F5", 116}, {"KEY_F6", 117},
    {"KEY_F7", 118}, {"KEY_F8", 119}, {"KEY_F9", 120}, {"KEY_F10", 121}, {"KEY_F11", 122}, {"KEY_F12", 123},
    {"FOLDER_CURRENT", 1}, {"FOLDER_WINDOWS", 2}, {"FOLDER_SYSTEM", 3}, {"FOLDER_TEMP", 4}, {"FOLDER_BITBUCKET", 5},
    {"FOLDER_COMMON_DESKTOP", 6}, {"FOLDER_COMMON_DOCUMENTS", 7}, {"FOLDER_COMMON_FAVORITES", 8},
    {"FOLDER_COMMON_MUSIC", 9}, {"FOLDER_COMMON_PICTURES", 10}, {"FOLDER_COMMON_STARTMENU", 11},
    {"FOLDER_COMMON_STARTUP", 12}, {"FOLDER_COMMON_VIDEO", 13}, {"FOLDER_DESKTOP", 14}, {"FOLDER_DOCUMENTS", 15},
    {"FOLDER_FAVORITES", 16}, {"FOLDER_MUSIC", 17}, {"FOLDER_PICTURES", 18}, {"FOLDER_STARTMENU", 19},
    {"FOLDER_STARTUP", 20}, {"FOLDER_VIDEO", 21}, {"FOLDER_PROGRAM_FILES", 22},
};
// clang-format on
static_assert(std::size(kConstants) == 150, "every context starts with 150 constants");

// One message of the table below. The text must be a string literal or live as long as the
// program, because ScriptErrorText hands the bare pointer to its callers.
struct ErrorText {
  int number;
  const char* text;
};

// The numbers that ConvertValue returns, 21203 for a value out of range and 21253 for types that
// do not fit, have their texts here. The rows are searched one after the other, so their order
// carries no meaning, but the first of two equal numbers would win.
const ErrorText kErrors[] = {
    {2304, "unbekanntes Schlüsselwort"},
    {2305, "unbekanntes Attribut"},
    {2306, "unbekannte Methode"},
    {2560, "unvollständige Zeichenkette"},
    {2561, "ungültiges Zeichen in einer Zahl"},
    {2563, "fehlerhaftes Objektattribut"},
    {2564, "ungültiges Zeichen in einer Fließkommazahl"},
    {2565, "ungültige Zeichen nach dem Ende eines Kommandos"},
    {2566, "ungültige Zeichen nach dem Ende einer Methode"},
    {2567, "die Zeichenkette ist zu lang"},
    {20260, "Die verknüpfte Datei kann nicht geöffnet werden."},
    {21000, "Fehlende oder ungültige Zeitangabe im Befehl <Pause>."},
    {21002, "Fehlender Dokumentenname im Befehl <Execute>."},
    {21003, "Das Dokument im Befehl <Execute> kann nicht gestartet werden."},
    {21004, "Fehlender oder ungültiger Parameter im Befehl <SetCursor>."},
    {21006, "Es wurde keine gültige Seite gefunden."},
    {21007, "Unbekannter Animationseffekt angegeben."},
    {21010, "Die Datei im Befehl <LogFile> kann nicht geöffnet werden."},
    {21011, "Der Befehl <LogFile> kann nicht in die Datei schreiben."},
    {21012, "Fehlender Dateiname im Befehl <LogFile>."},
    {21015, "Fehlende oder ungültige Angabe im Befehl <SendMail>."},
    {21016, "Der Zugang zum Internet konnte nicht hergestellt werden."},
    {21017, "Die eMail konnte nicht erfolgreich versendet werden."},
    {21018, "Fehlender Name im Befehl <SetRegData>."},
    {21019, "Der Zugriff auf die Registrierungsdatenbank ist fehlgeschlagen."},
    {21020, "Die eMail wurde erfolgreich versendet."},
    {21100, "Es wurde ein Argument nach der Funktion <chr> erwartet."},
    {21101, "Der Parameter der Funktion <chr> ist zu groß."},
    {21102, "Es wurde ein Argument nach der Funktion <cint> erwartet."},
    {21103, "Es wurde ein Argument nach der Funktion <cstr> erwartet."},
    {21104, "Die Parameter für die Farbwerte müssen zwischen 0 und 255 liegen."},
    {21105, "Fehlender oder ungültiger Parameter in der Funktion <rgb> / <argb>."},
    {21106, "Es wurde ein Parameter in der Funktion <left> erwartet."},
    {21107, "Es wurde ein Parameter in der Funktion <right> erwartet."},
    {21108, "Es wurde ein Argument nach der Funktion <rnd> erwartet."},
    {21109, "Es wurden zwei Parameter in der Funktion <strcmpi> erwartet."},
    {21110, "Es wurden zwei Parameter in der Funktion <strcmp> erwartet."},
    {21111, "Es wurden zwei Parameter in der Funktion <instr> erwartet."},
    {21112, "Es wurde ein Argument nach der Funktion <strlen> erwartet."},
    {21113, "Fehlender oder ungültiger Parameter in der Funktion <GetSystemInfo>."},
    {21114, "Fehlender Dateiname in der Funktion <InitLineFile>."},
    {21115, "Datei in der Funktion <InitLineFile> kann nicht gelesen werden."},
    {21117, "Fehlendes Handle in der Funktion <GetLineFileCount>."},
    {21118, "Fehlendes Handle in der Funktion <GetLineFile>."},
    {21119, "Zu wenige Zeilen in der Datei in der Funktion <GetLineFile>."},
    {21120, "Fehlende Zeilennummer in der Funktion <GetLineFile>."},
    {21121, "Fehlendes Handle in der Funktion <ReleaseLineFile>."},
    {21122, "Ungültiges Handle in der Funktion <GetLineFile> bzw. <GetLineFileCount>."},
    {21123, "Es wurde ein Argument nach der Funktion <asc> erwartet."},
    {21124, "Fehlender Name in der Funktion <GetRegData>."},
    {21125, "Der Zugriff auf die Registrierungsdatenbank ist fehlgeschlagen."},
    {21126, "Fehlender oder ungültiger Parameter in der Funktion <GetIniString>."},
    {21127, "Fehlender oder ungültiger Parameter in der Funktion <SetIniString>."},
    {21128, "Es wurde ein Argument nach der Funktion <cfloat> erwartet."},
    {21129, "Das Argument für <cfloat> kann nicht in Fließkomma umgewandelt werden."},
    {21200, "Es wurde eine Anweisung am Beginn der Zeile erwartet."},
    {21201, "Doppelte Verwendung von Pause innerhalb eines Elementes."},
    {21202, "Falsche Verschachtelung von <if>,\t<switch> oder <for> Befehlen."},
    {21203, "Überlauf bei einer mathematischen Berechnung."},
    {21204, "Division durch null."},
    {21206, "Der Bezeichner kann nicht für eine Variable verwendet werden."},
    {21207, "Die Variable existiert bereits mit einem anderen Typ."},
    {21208, "Falsches oder ungültiges Zeichen im Befehl <int>."},
    {21209, "Falsches oder ungültiges Zeichen im Befehl <string>."},
    {21210, "Falsches oder ungültiges Zeichen im Befehl <float>."},
    {21211, "Das Datenfeld wurde bereits in einer anderen Größe angelegt."},
    {21214, "Der Variablen kann kein Wert zugewiesen werden."},
    {21215, "Der Befehl <step> wurde außerhalb einer <for> Schleife verwendet."},
    {21216, "Es wurde eine numerische Variable nach <for> erwartet."},
    {21217, "Es wurde ein ist gleich (=) im <for> Befehl erwartet."},
    {21218, "Der Befehl <to> nach dem Befehl <for> fehlt."},
    {21219, "Der Befehl <next> wurde ohne <for> verwendet."},
    {21220, "Der Befehl <to> wurde ohne <for> verwendet."},
    {21221, "Der Befehl <case> wurde außerhalb einer <switch> Verzweigung verwendet."},
    {21222, "Der Doppelpunkt nach <case> <Bedingung>: fehlt."},
    {21223, "Der Befehl <endcase> zum Befehl <switch> fehlt."},
    {21224, "Der Befehl <endcase> wurde ohne <switch> verwendet."},
    {21225, "Der Befehl <if> wurde ohne <then>,\t<else> oder <endif> verwendet."},
    {21226, "Der Befehl <then> wurde ohne <if> verwendet."},
    {21227, "Der Befehl <else> wurde ohne <endif> verwendet."},
    {21228, "Der Befehl <else> wurde ohne <if> verwendet."},
    {21229, "Der Befehl <endif> wurde ohne <if> verwendet."},
    {21230, "Ein ist gleich (=) wurde nach dem Objektattribut erwartet."},
    {21231, "Es wurde ein Objektname ohne Methode oder Attribut verwendet."},
    {21232, "Eine öffnende Klammer fehlt."},
    {21233, "Eine schließende Klammer fehlt."},
    {21234, "Es wurde ein ist gleich (=) nach der Variable erwartet."},
    {21235, "Es wurde ein Punkt nach dem Objektnamen erwartet."},
    {21236, "Es wurde eine Methode oder ein Attribut nach dem Objektnamen erwartet."},
    {21237, "Ein unbekanntes Wort wurde nach dem Objektnamen gefunden."},
    {21238, "Ungültiger mathematischer Ausdruck."},
    {21239, "Fehlender mathematischer Ausdruck."},
    {21242, "Das Hinzufügen einer Vorder- / Hintergrundseite ist fehlgeschlagen."},
    {21243, "Das Entfernen einer Vorder- / Hintergrundseite ist fehlgeschlagen."},
    {21244, "Das Datenfeld wurde zu groß dimensioniert (mehr als 2 GByte Speicher)."},
    {21245, "Eine Variable wurde mit einem ungültigen Feldindex verwendet."},
    {21246, "Der Feldindex ist zu groß oder zu klein."},
    {21247, "Es wurde eine eckige Klammer zu \"]\" erwartet."},
    {21248, "Das Datenfeld wurde mit zu vielen Dimensionen angelegt."},
    {21249, "Es wurde ein ungültiger Index für ein Datenfeld gefunden."},
    {21250, "Unbekanntes Objekt verwendet."},
    {21251, "Das Objekt ist nicht mehr gültig."},
    {21252, "Die Schrittweite der <for> Schleife muss ungleich null sein."},
    {21253, "Die Datentypen sind nicht kompatibel."},
    {kScriptStepsSpent, "The script was stopped: it ran too long without a pause."},
    {21304, "Unknown language."},
    {21305, "The property cannot be changed."},
    {21306, "The presentation may not reach this file: it lies outside the presentation's folders."},
    {21307, "The presentation may not write this file: outside its own data folder it may only create a new file, "
            "and only when the viewer allows it."},
};

}  // namespace

// Dates and times hold the same kind of count and differ only in the format given to CountText, so
// the type alone decides which half of the moment is shown. %x follows the C locale that is set. A
// type without a case of its own yields whatever its text field holds.
std::string ValueText(const ScriptValue& value) {
  switch (value.type) {
    case kValueInt: return std::to_string(value.number);
    case kValueFloat: return ScriptFloatText(value.real);
    case kValueDate: return CountText(value.count, "%x");
    case kValueTime: return CountText(value.count, "%H:%M:%S");
    default: return value.text;
  }
}

// Converts in place and returns 0, or an error number for ScriptErrorText. Each error return comes
// before the first change to the value, so a caller that gets an error still holds the old value
// and type.
int ConvertValue(ScriptValue* value, int wanted) {
  if (wanted == kValueAny || wanted == value->type) return 0;
  switch (wanted) {
    case kValueInt: {
      if (value->type == kValueFloat) {
        // The test is written as a negated range so that NaN, for which both comparisons are
        // false, is refused as well. It must come before the cast, as a number outside the range
        // of int32_t has no defined result there. llroundl rounds halves away from zero: 2.5
        // becomes 3 and -2.5 becomes -3.
        if (!(value->real >= -2147483648.0L && value->real <= 2147483647.0L)) return 21203;
        *value = ScriptValue::Int(static_cast<int32_t>(std::llroundl(value->real)));
      } else if (value->type == kValueString) {
        LONG number = 0;
        int kind = 0;
        // Text that does not parse as a number leaves this 0 standing, so converting a string to
        // an integer does not fail.
        int32_t result = 0;
        if (ParseNumber(value->text.c_str(), &number, &kind) == S_OK) {
          if (kind == kNumberFloat) {
            float real = 0;
            // For a float, ParseNumber puts the bits of the float into the integer it fills;
            // copying the four bytes reads them back without converting the number.
            std::memcpy(&real, &number, 4);
            // As a float the limit rounds up to 2147483648, and the strict comparison keeps
            // lroundf below it. Larger numbers and NaN become 0 here, unlike a float value, which
            // gives error 21203.
            result = std::fabs(real) < 2147483647.0f ? static_cast<int32_t>(std::lroundf(real)) : 0;
          } else {
            result = number;
          }
        }
        *value = ScriptValue::Int(result);
      } else {
        // A count fits when its upper 32 bits are zero. The lower half is then taken bit for bit,
        // so 4294967295 becomes -1, while a negative count has its upper bits set and is refused.
        // The way back from integer to date undoes this exactly.
        if ((static_cast<uint64_t>(value->count) >> 32) != 0) return 21203;
        *value = ScriptValue::Int(static_cast<int32_t>(static_cast<uint32_t>(value->count)));
      }
      return 0;
    }
    case kValueFloat:
      // Only the integer conversion parses text; a string wanted as a float is an error.
      if (value->type == kValueString) return 21253;
      *value = ScriptValue::Float(value->type == kValueInt ? value->number : static_cast<long double>(value->count));
      return 0;
    case kValueString: *value = ScriptValue::String(ValueText(*value)); return 0;
    case kValueDate:
    case kValueTime:
      if (value->type == kValueInt) {
        // Widening through uint32_t keeps the upper half zero: -1 becomes 4294967295, not a
        // negative count. The number has to be read before the value is reset in the next step,
        // which clears it.
        const int64_t count = static_cast<uint32_t>(value->number);
        *value = ScriptValue{};
        value->count = count;
      } else if (value->type != kValueDate && value->type != kValueTime) {
        return 21253;
      }
      // Between date and time only the type changes. The count stays whole, so a date turned into
      // a time and back loses nothing.
      value->type = wanted;
      return 0;
    default: return 21253;
  }
}

// Works byte by byte and maps each byte it does not accept to one underscore: "A/B.c" becomes
// "A_B_c". Dots, colons and slashes are replaced, so the result is a single path component. At
// most 100 bytes of the name are used. The loop variable is unsigned because isalnum is undefined
// for negative values.
std::string SafeFileName(const std::string& name) {
  std::string safe;
  for (unsigned char c : name.substr(0, 100)) safe.push_back(std::isalnum(c) || c == '-' || c == '_' || c == ' ' ? static_cast<char>(c) : '_');
  return safe;
}

bool AskViewer(Run& run, const std::string& question) { return run.context->host->Agree(run.player, question); }

// Builds the path of the presentation's own .ini file from the text in attribute 6 of the root
// record. An empty result means that there is no such file: no player, no usable name or no
// settings folder. The folders are created on the way, the file itself is not.
std::string ScriptDataFile(Player* player) {
  if (player == nullptr) return {};
  const std::string name = BlobText(GetAttr(player->rootRecord(), 6));
  if (name.empty()) return {};
  const std::string safe = SafeFileName(name);
  // Blanks pass SafeFileName unchanged, so a name made only of them would still be blank here and
  // give a file with no visible name.
  if (safe.find_first_not_of(' ') == std::string::npos) return {};
  const std::string folder = PlayerSettingsFolder(true);
  return folder.empty() ? std::string() : folder + "\\" + safe + ".ini";
}

// With `make` false nothing is created and nothing is checked below the application data folder,
// so the path returned may name a folder that does not exist. Empty means that the system could
// not name the application data folder.
std::string PlayerSettingsFolder(bool make) {
  char config[MAX_PATH] = {};
  if (!SHGetSpecialFolderPath(nullptr, config, CSIDL_APPDATA, make ? TRUE : FALSE)) return {};
  std::string folder = config;
  // CreateDirectory makes only the last part of a path, so the two levels are made one after the
  // other, outer first. Its result is not used, as the call also fails when the folder is already
  // there.
  for (const char* step : {"\\lumira", "\\glimview"}) {
    folder += step;
    if (make) CreateDirectory(folder.c_str(), nullptr);
  }
  return folder;
}

void ClearHandles(Context* context) {
  context->lineFiles.clear();
  context->searches.clear();
}

// Gives the context one variable per table row. The value is stored as an integer field of one
// element, so scripts read a constant the way they read a variable.
void EnterConstants(Context* context) {
  for (const Constant& constant : kConstants) {
    Variable variable;
    variable.ints.assign(1, constant.value);
    context->variables.emplace(constant.name, std::move(variable));
  }
}

}  // namespace script

// Returns an empty string, not null, for a number the table does not hold, so the result can be
// used as text without a test.
const char* ScriptErrorText(int error) {
  for (const auto& entry : script::kErrors) {
    if (entry.number == error) return entry.text;
  }
  return "";
}

// Writes at most six decimals, with no exponent and no trailing zeros. The decimals are cut off,
// not rounded, and a run of nines at the end is then carried upwards. This hides binary fractions
// that fall just short: digits 0.099999 come out as 0.1, and 2.500000 as 2.5.
std::string ScriptFloatText(long double value) {
  const bool negative = value < 0;
  // Without its sign the number can be split by floor, which would otherwise move -1.5 down to -2.
  // The sign is put back at the end.
  if (negative) value = -value;
  if (!std::isfinite(value)) return negative ? "-inf" : "inf";
  const long double whole = std::floor(value);
  char digits[80] = {};
  std::snprintf(digits, sizeof digits, "%.0Lf", whole);
  std::string text = digits;
  text.push_back('.');
  long double rest = value - whole;
  for (int i = 0; i < 6; ++i) {
    rest *= 10;
    long double digit = std::trunc(rest);
    // Should the multiplication round up to 10, this keeps the character between '0' and '9'.
    if (digit > 9) digit = 9;
    text.push_back(static_cast<char>('0' + static_cast<int>(digit)));
    rest -= digit;
  }
  // A single nine at the end is enough for the carry: digits .123459 become .12346. The digit
  // raised is never a nine, so no trailing zero can arise in this branch.
  if (text.back() == '9') {
    while (text.back() == '9') text.pop_back();
    size_t at = text.size() - 1;
    // All six decimals were nines, so the point goes too and the whole part rises by one: 1.999999
    // becomes 2.
    if (text[at] == '.') {
      text.pop_back();
      // The carry goes into the integer digits.
      size_t i = text.size();
      while (i > 0 && text[i - 1] == '9') text[--i] = '0';
      // Every whole digit was a nine and is now 0, so the number grows by a digit: 99.999999
      // becomes 100.
      if (i == 0) text.insert(text.begin(), '1');
      else ++text[i - 1];
    } else {
      ++text[at];
    }
  } else {
    while (text.back() == '0') text.pop_back();
    // The point stops the loop above, which keeps the zeros of the whole part: 10.000000 becomes
    // 10.
    if (text.back() == '.') text.pop_back();
  }
  return negative ? "-" + text : text;
}

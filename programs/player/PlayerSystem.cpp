#include "programs/player/PlayerSystem.h"

#include <cstring>
#include <string>

#include "platform/base/Utf8.h"
#include "platform/base/WinError.h"
#include "platform/diag/CpuId.h"
#include "platform/diag/SystemInfo.h"
#include "platform/files/FileApi.h"
#include "platform/files/SpecialFolders.h"
#include "platform/gdi/Gdi.h"
#include "platform/kernel/UserAccounts.h"

namespace {

// E_INVALIDARG, for the routines that answer a DWORD.
constexpr DWORD kInvalidArgument = static_cast<DWORD>(E_INVALIDARG);

DWORD g_cpuFeatures = 0;
DWORD g_randomSeed = 1;

struct OwnString {
  UINT id;
  const char* text;
};

// The texts of the player's messages, as the presentations' authors know
// them.
constexpr OwnString kOwnStrings[] = {
    {20001, "GLIMVIEW Warnung"},
    {20004, "Ihr System unterstützt nur 16 Farben. Bitte stellen Sie mindestens 256 Farben ein. Sie können die "
            "Farbtiefe über das Symbol <Anzeige> in der Systemsteuerung ändern."},
    {20006, "Glimview Information:"},
    {20007, "Die Kennwortoption wird nur von Windows NT unterstützt."},
    {20008, "Keine Optionen vorhanden."},
    {20009, "Die Präsentation kann auf Ihrem Gerät nicht korrekt angezeigt werden.\n\n\tProblem: %08lx\n"
            "\tAdresse: %08lx\n\nBitte senden Sie nach Möglichkeit diese beiden Nummern als eMail an "
            "support@lumira.invalid.\nSie helfen uns so, das Problem zu beseitigen."},
    {20201, "Es können nur JPEG Bilder mit 8 bit Auflösung geladen werden."},
    {20202, "Es können nur YUV oder Graustufen JPEG Bilder geladen werden."},
    {20203, "Es können nur JPEG Bilder einfacher und doppelter Sampleauflösung geladen werden."},
    {20206, "Es können keine verlustfreien JPEG Bilder geladen werden."},
    {20207, "Es können keine differentiell codierten JPEG Bilder geladen werden."},
    {20208, "Aus patentrechtlichen Gründen können keine arithmetisch codierten JPEG Bilder geladen werden."},
    {20209, "Fehlerhafte JPEG Dateistruktur."},
    {20260, "Die verknüpfte Datei \"%s\" kann nicht geöffnet werden."},
    {20263, "Die Datei kann nicht gelesen werden."},
    {20264, "Die angeforderte Seite kann nicht geladen werden."},
};

DWORD ErrorOr(DWORD fallback) {
  const DWORD error = GetLastError();
  return error != 0 ? error : fallback;
}

DWORD CopyName(const char* text, char* buffer, DWORD size) {
  const size_t length = std::strlen(text);
  if (length + 1 > size) return ERROR_INSUFFICIENT_BUFFER;
  std::memcpy(buffer, text, length + 1);
  return 0;
}

}  // namespace

DWORD GetSystemName(int kind, char* buffer, DWORD size) {
  if (kind < kSystemUserName || kind > kSystemFontsFolder || buffer == nullptr) return kInvalidArgument;
  if (size == 0) return 0;
  DWORD room = size;
  switch (kind) {
    case kSystemUserName:
      return GetUserName(buffer, &room) ? 0 : ErrorOr(ERROR_INSUFFICIENT_BUFFER);
    case kSystemComputerName:
      return GetComputerName(buffer, &room) ? 0 : ErrorOr(ERROR_INSUFFICIENT_BUFFER);
    default: {
      char path[MAX_PATH] = {};
      if (!SHGetSpecialFolderPath(nullptr, path, kind == kSystemFolder ? CSIDL_SYSTEM : CSIDL_FONTS, FALSE)) {
        return ErrorOr(ERROR_PATH_NOT_FOUND);
      }
      std::string folder = path;
      if (kind == kSystemFontsFolder && (folder.empty() || folder.back() != '\\')) folder += '\\';
      return CopyName(folder.c_str(), buffer, size);
    }
  }
}

DWORD DetectCpuFeatures() {
  DWORD registers[4] = {};
  g_cpuFeatures = 0;
  if (!platform::CpuId(0, registers)) return 0;
  char vendor[13] = {};
  std::memcpy(vendor, &registers[1], 4);
  std::memcpy(vendor + 4, &registers[3], 4);
  std::memcpy(vendor + 8, &registers[2], 4);
  const bool intel = std::strcmp(vendor, "GenuineIntel") == 0;
  const bool amd = std::strcmp(vendor, "AuthenticAMD") == 0;
  if (!intel && !amd) return 0;
  platform::CpuId(1, registers);
  const DWORD edx = registers[3];
  DWORD features = 0;
  if (edx & (1u << 0)) features |= kCpuFpu;
  if (edx & (1u << 15)) features |= kCpuCmov;
  if (edx & (1u << 23)) features |= kCpuMmx;
  if (edx & (1u << 25)) features |= kCpuSse;
  if (intel && (edx & (1u << 26))) features |= kCpuSse2Or3DNow;
  if (amd && platform::CpuId(0x80000001u, registers)) {
    if (registers[3] & (1u << 31)) features |= kCpuSse2Or3DNow;
    if (registers[3] & (1u << 30)) features |= kCpuExtended3DNow;
  }
  g_cpuFeatures = features;
  return features;
}

DWORD CpuFeatures() { return g_cpuFeatures; }

void SeedRandom(DWORD seed) {
  g_randomSeed = seed % 0x7FFFFFFFu;
  // Zero would stay zero for ever.
  if (g_randomSeed == 0) g_randomSeed = 1;
}

DWORD RandomBelow(DWORD n) {
  g_randomSeed = static_cast<DWORD>((static_cast<uint64_t>(g_randomSeed) * 16807u) % 0x7FFFFFFFu);
  return n == 0 ? 0 : g_randomSeed % n;
}

int EnumFiles(const char* folder, const char* pattern, EnumFilesCallback callback, void* context) {
  if (folder == nullptr || pattern == nullptr || callback == nullptr) return 0;
  char previous[MAX_PATH] = {};
  if (GetCurrentDirectory(MAX_PATH, previous) == 0) return 0;
  if (!SetCurrentDirectory(folder)) return 0;
  WIN32_FIND_DATA found{};
  HANDLE search = FindFirstFile(pattern, &found);
  if (search == INVALID_HANDLE_VALUE) {
    SetCurrentDirectory(previous);
    return 0;
  }
  do {
    if ((found.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY) != 0) continue;
    if (callback(found.cFileName, context) == 0) break;
  } while (FindNextFile(search, &found));
  FindClose(search);
  SetCurrentDirectory(previous);
  return 1;
}

LONG LookupPairValue(LONG key, const KeyValuePair* table) {
  if (table == nullptr) return 0;
  for (const KeyValuePair* p = table; p->key != 0; ++p) {
    if (p->key == key) return p->value;
  }
  return table[0].value;
}

int LookupPairOut(LONG key, const KeyValuePair* table, LONG* value) {
  if (table == nullptr) return 0;
  for (const KeyValuePair* p = table; p->key != 0; ++p) {
    if (p->key == key) {
      if (value != nullptr) *value = p->value;
      return 1;
    }
  }
  return 0;
}

const BYTE* LookupPairField(LONG key, const BYTE* base, const KeyValuePair* table) {
  LONG offset = 0;
  if (base == nullptr || !LookupPairOut(key, table, &offset)) return nullptr;
  DWORD word = 0;
  std::memcpy(&word, base + offset, 4);
  return word != 0 ? base + offset : nullptr;
}

void EnterLock(CRITICAL_SECTION* lock) {
  if (lock != nullptr) EnterCriticalSection(lock);
}

void LeaveLock(CRITICAL_SECTION* lock) {
  if (lock != nullptr) LeaveCriticalSection(lock);
}

void DeleteGdiObject(HGDIOBJ* object) {
  if (object == nullptr || *object == nullptr) return;
  DeleteObject(*object);
  *object = nullptr;
}

const char* OwnStringText(UINT id) {
  for (const OwnString& s : kOwnStrings) {
    if (s.id == id) return s.text;
  }
  return "";
}

int LoadOwnString(HINSTANCE, UINT id, WCHAR* buffer, DWORD bufferBytes) {
  if (buffer == nullptr || bufferBytes < sizeof(WCHAR)) return 0;
  const std::u16string text = utf8::ToUtf16(OwnStringText(id));
  const size_t room = bufferBytes / sizeof(WCHAR) - 1;
  const size_t length = text.size() < room ? text.size() : room;
  std::memcpy(buffer, text.data(), length * sizeof(WCHAR));
  buffer[length] = 0;
  return static_cast<int>(length);
}

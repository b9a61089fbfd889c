#include "programs/player/Player.h"

#include <cstring>

#include "platform/files/FileApi.h"
#include "platform/files/FileSupport.h"
#include "platform/user/User.h"
#include "programs/player/AnimationClock.h"
#include "programs/player/AttributeStore.h"
#include "programs/player/FontRegistry.h"
#include "programs/player/PlayerFiles.h"
#include "programs/player/PlayerSystem.h"
#include "programs/player/TextRoutines.h"

namespace {

constexpr DWORD kResultBufferBytes = 4096;
constexpr LONG kNoMessagesStyle = 0x80;

// Timer identifiers are unique per process: the counter's high bits, the
// tag in the low byte.
DWORD g_timerCounter = 256;

bool OpensFile(int mode) {
  return mode == kModeOwnResource || mode == kModeFile || mode == kModeOwnResourceToo || mode == kModeFileToo;
}

bool FromOwnResource(int mode) { return mode == kModeOwnResource || mode == kModeOwnResourceToo; }

bool OwnsRecords(int mode) { return mode != kModeEditing && mode != kModeOffscreen; }

void FreeRecords(ObjectList& list, bool owned) {
  for (auto& object : list) {
    if (owned && object) BlockFree(object->record);
  }
  list.clear();
}

// The text with its placeholders filled from `arguments`, which list the
// last placeholder's value first.
std::string FormatArguments(const std::string& text, int count, const LONG_PTR* arguments) {
  std::string out;
  int next = count - 1;
  for (size_t i = 0; i < text.size(); ++i) {
    if (text[i] != '%' || i + 1 >= text.size()) {
      out += text[i];
      continue;
    }
    const char conversion = text[++i];
    if (conversion == '%') {
      out += '%';
      continue;
    }
    if (next < 0 || arguments == nullptr) break;
    const LONG_PTR value = arguments[next--];
    char number[16];
    switch (conversion) {
      case 's': out += value != 0 ? reinterpret_cast<const char*>(value) : ""; break;
      case 'd': NumberToText(static_cast<LONG>(value), kNumberNegative, number), out += number; break;
      case 'u': NumberToText(static_cast<LONG>(value), kNumberDecimal, number), out += number; break;
      case 'x': NumberToText(static_cast<LONG>(value), kNumberHex, number), out += number; break;
      default: break;
    }
  }
  return out;
}

}  // namespace

Player::Player() : resultBuffer(kResultBufferBytes) { InitializeCriticalSection(&lock); }

Player::~Player() {
  // The clock's timer thread must not see the player once it is freed.
  StopClock(this);
  DestroyPlayerSurface(this);
  const bool owned = OwnsRecords(mode);
  // The presentation object's record is the root record, which the
  // presentation itself owns.
  for (auto& object : appObjectList) {
    if (object && object->record == presentation.root.get()) object->record = nullptr;
  }
  FreeRecords(pageForegroundList, owned);
  FreeRecords(pageBackgroundList, owned);
  FreeRecords(foregroundList, owned);
  FreeRecords(backgroundList, owned);
  FreeRecords(appObjectList, owned);
  FileClose(&sourceFile);
  DeleteCriticalSection(&lock);
}

const BYTE* Player::pageDirectory() const { return GetAttr(presentation.root.get(), 16); }

Player* CreatePlayer(int mode, const char* sourcePath) {
  auto player = std::make_unique<Player>();
  if (sourcePath != nullptr) {
    player->sourcePath = sourcePath;
  } else {
    char folder[MAX_PATH] = {};
    GetCurrentDirectory(MAX_PATH, folder);
    player->sourcePath = folder;
  }
  player->mode = mode;
  if (!OpensFile(mode)) return player.release();
  if (FileOpen(player->sourcePath.c_str(), kFileRead, &player->sourceFile) != 0) return nullptr;
  ULONGLONG base = 0;
  if (FromOwnResource(mode)) {
    DWORD size = 0;
    if (!FindResourceInFile(player->sourceFile, kResourceRcData, "PRESENTATION", 0, &base, &size)) return nullptr;
    player->resourceOffset = static_cast<LONG>(base);
  }
  if (LoadPresentationHead(player->sourceFile, base, kRootSkipMask, &player->presentation) != 0) return nullptr;
  std::memcpy(player->pageKey, player->presentation.pageKey, kPageKeyBytes);
  RegisterEmbeddedFonts(player->presentation, player->presentation.leftOutAt[30],
                        [&](const char* face, ULONGLONG at, DWORD bytes) {
                          player->embeddedFonts.push_back(EmbeddedFont{face, at, bytes});
                        });
  // Fonts beside the presentation and inside it; a font the presentation
  // carries wins over one of the same name found earlier.
  std::string linuxSource;
  if (platform::LinuxPathOf(player->sourcePath.c_str(), linuxSource)) {
    PlayerFonts().ScanFontFolder(player->sourcePath.substr(0, FileNameOffset(player->sourcePath.c_str())) + "Fonts");
    for (const EmbeddedFont& font : player->embeddedFonts) {
      FontSourceInfo info;
      info.sourceKind = kFontEmbedded;
      info.dataOffset = font.at;
      info.length = font.bytes;
      PlayerFonts().RegisterFont(font.face, linuxSource, info);
    }
  }
  return player.release();
}

void DestroyPlayer(Player* player) { delete player; }

int ShowPlayerMessage(Player* player, UINT captionId, UINT textId, int count, const LONG_PTR* arguments) {
  if (player != nullptr) {
    if (player->mode == kModeNoScripts || player->mode == kModeOffscreen) return 0;
    if (GetAttrInt(player->rootRecord(), 11, 0) & kNoMessagesStyle) return 0;
  }
  const std::string caption = OwnStringText(captionId);
  const std::string text = OwnStringText(textId);
  if (caption.empty() || text.empty()) return 0;
  const std::string shown = count > 0 ? FormatArguments(text, count, arguments) : text;
  HWND owner = player != nullptr && player->surface ? player->surface->window : nullptr;
  return MessageBox(owner, shown.substr(0, 259).c_str(), caption.substr(0, 259).c_str(),
                    MB_OK | MB_ICONEXCLAMATION | MB_TASKMODAL);
}

DWORD StartWindowTimer(Player* player, UINT milliseconds, BYTE tag, WindowTimer* record, UINT_PTR* id) {
  if (player == nullptr || !player->surface || player->surface->window == nullptr) return ERROR_INVALID_WINDOW_HANDLE;
  const UINT_PTR wanted = static_cast<UINT_PTR>(g_timerCounter & ~0xFFu) | tag;
  g_timerCounter = g_timerCounter == 0xFFFFFF00u ? 256 : g_timerCounter + 256;
  const UINT_PTR started = SetTimer(player->surface->window, wanted, milliseconds, nullptr);
  if (started == 0) return ERROR_INVALID_WINDOW_HANDLE;
  if (record != nullptr) *record = WindowTimer{player->surface->window, started};
  if (id != nullptr) *id = started;
  return 0;
}

void StopWindowTimer(Player*, WindowTimer* record) {
  if (record == nullptr || record->id == 0) return;
  KillTimer(record->window, record->id);
  *record = WindowTimer{};
}

void ResetTimerCounter() { g_timerCounter = 256; }

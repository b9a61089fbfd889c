#pragma once
// One presentation being played or rendered off screen: its open source
// file and root record, the live element objects, the player lock and the
// frame surface they draw into.

#include <atomic>
#include <memory>
#include <string>
#include <vector>

#include "platform/kernel/Synch.h"
#include "programs/player/ElementObject.h"
#include "programs/player/FrameSurface.h"
#include "programs/player/Presentation.h"

enum PlayerMode : int {
  kModeOwnResource = 1,  // the presentation travels inside the program's own file
  kModeFile = 2,         // a presentation file of its own
  kModeEditing = 4,
  kModeOwnResourceToo = 5,
  kModeNoScripts = 6,
  kModeOffscreen = 7,
  kModeFileToo = 8,
};

struct AnimationClock {
  std::atomic<UINT> timerId{0};
  LONG currentTime = 0;  // ms of the last frame handled
  std::atomic<LONGLONG> frameCounter{0};
  LONGLONG startCounter = 0;
};

// A font the presentation carries, as the font registry takes it.
struct EmbeddedFont {
  std::string face;
  ULONGLONG at = 0;
  DWORD bytes = 0;
};

// Tells the element's script of an event; set by the script engine, none
// before it exists.
using ElementEventSink = void (*)(Player* player, ElementObject* object, int event);

enum PlayerFlag : DWORD {
  kPlayerCapture = 0x1,
  kPlayerClockRuns = 0x2,
};

struct Player {
  Player();
  ~Player();
  Player(const Player&) = delete;
  Player& operator=(const Player&) = delete;

  int mode = 0;
  std::string sourcePath;
  HANDLE sourceFile = nullptr;
  Presentation presentation;  // rootRecord is presentation.root
  ObjectList appObjectList;
  ElementObject* appObject = nullptr;
  std::string targetPageName;
  ElementObject* currentPage = nullptr;
  std::vector<char> pageHistory;
  ObjectList pageBackgroundList;
  ObjectList pageForegroundList;
  ObjectList backgroundList;
  ObjectList foregroundList;
  LONG resourceOffset = 0;
  int lastPageIndex = 0;
  int currentPageIndex = 0;
  int cursorKind = 0;
  int lastKey = 0;
  std::unique_ptr<FrameSurface> surface;
  HWND tooltipWindow = nullptr;
  int runningTransitions = 0;
  // Read by the timer threads of the transitions and the clock.
  std::atomic<bool> stepInProgress{false};
  std::atomic<HWND> presentationWindow{nullptr};
  int nextToolId = 1;
  AnimationClock clock;
  BYTE pageKey[kPageKeyBytes] = {};
  std::atomic<DWORD> playerFlags{0};
  std::vector<char> resultBuffer;
  CRITICAL_SECTION lock;
  std::vector<EmbeddedFont> embeddedFonts;
  ElementEventSink eventSink = nullptr;
  // The script engine's context (its variables and handles); it lives as
  // long as the player.
  std::unique_ptr<void, void (*)(void*)> scriptContext{nullptr, nullptr};

  const BYTE* rootRecord() const { return presentation.root.get(); }
  // The page directory: root attribute 16.
  const BYTE* pageDirectory() const;
};

// Holds the player lock for its scope; nothing for a null player.
class PlayerLockGuard {
 public:
  explicit PlayerLockGuard(Player* player) : lock_(player != nullptr ? &player->lock : nullptr) {
    if (lock_ != nullptr) EnterCriticalSection(lock_);
  }
  ~PlayerLockGuard() {
    if (lock_ != nullptr) LeaveCriticalSection(lock_);
  }
  PlayerLockGuard(const PlayerLockGuard&) = delete;
  PlayerLockGuard& operator=(const PlayerLockGuard&) = delete;

 private:
  CRITICAL_SECTION* lock_;
};

// Null when the source cannot be opened or read.
Player* CreatePlayer(int mode, const char* sourcePath);
void DestroyPlayer(Player* player);
struct PlayerDeleter {
  void operator()(Player* player) const { DestroyPlayer(player); }
};
using PlayerPtr = std::unique_ptr<Player, PlayerDeleter>;

// A warning box of the player's strings; nothing in modes 6 and 7 or when
// the presentation's style asks for no messages. `arguments` fill the
// text's placeholders, the value of the last placeholder listed first.
int ShowPlayerMessage(Player* player, UINT captionId, UINT textId, int count, const LONG_PTR* arguments);

// A window timer of the player's window with a unique identifier:
// (running counter with its low byte cleared) or the tag byte.
struct WindowTimer {
  HWND window = nullptr;
  UINT_PTR id = 0;
};
DWORD StartWindowTimer(Player* player, UINT milliseconds, BYTE tag, WindowTimer* record, UINT_PTR* id);
void StopWindowTimer(Player* player, WindowTimer* record);
void ResetTimerCounter();

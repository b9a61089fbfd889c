/*
 * Routes the presentation window's messages to painting, timers and the element objects.
 * PresentationWindowProc first answers the messages that need no pointer, then notes the pointer
 * position, relays mouse messages to the tooltip window and dispatches cursor, mouse and key
 * input. Input travels as a callback over the object lists: top-down walks offer presses and keys
 * and stop at the first 0, bottom-up walks inform objects or search among them. The callbacks
 * share two file-level points and the capture bits on player and object. Click commands change the
 * target page through a history that SetTargetPage pushes and GoBack pops.
 */
#include "programs/player/PresentationInput.h"

#include <algorithm>
#include <cstring>
#include <string>

#include "platform/gdi/Gdi.h"
#include "platform/user/CommonControls.h"
#include "platform/user/User.h"
#include "programs/player/AnimationClock.h"
#include "programs/player/AttrTypes.h"
#include "programs/player/AttributeStore.h"
#include "programs/player/ElementClass.h"
#include "programs/player/ElementObject.h"
#include "programs/player/FramePalette.h"
#include "programs/player/FrameSurface.h"
#include "programs/player/PageDisplay.h"
#include "programs/player/Player.h"
#include "programs/player/PresentationClasses.h"
#include "programs/player/RasterEngine.h"
#include "programs/player/ScriptEngine.h"
#include "programs/player/Transitions.h"

namespace {

constexpr int kAttrClickCommand = 7;
// Event numbers double as bit positions in an element's script mask, so ScriptTakes accepts 0 to
// 31 only; a double click, 8, is tested with 0x100.
constexpr int kEventMouseEnter = 9;
constexpr int kEventMouseExit = 10;
constexpr int kEventDoubleClick = 8;
// The kind is the low byte of a timer's id, by which OnTimer tells the timers apart: id 0x1201
// belongs to a script timer.
constexpr BYTE kElementTimerKind = 0;
constexpr BYTE kScriptTimerKind = 1;
// The palette messages: no display here has a palette, so the window
// system never sends them; the window still answers them.
constexpr UINT WM_QUERYNEWPALETTE = 0x030F;
constexpr UINT WM_PALETTECHANGED = 0x0311;

// The pointer in client coordinates, now and at the previous move.
POINT g_currentPoint{};
// Catches up with the current point only after the exit and enter walks of a WM_MOUSEMOVE, so the
// pair describes one pointer step.
POINT g_previousPoint{};

bool Eligible(const ElementObject* object) {
  return (object->flags & kObjectDrawn) && !(object->flags & (kObjectHidden | kObjectDisabled));
}

bool Inside(Player* player, const ElementObject* object, POINT point) {
  return HitTestShape(object, player->surface.get(), point.x, point.y);
}

void SendEvent(Player* player, ElementObject* object, int event) {
  if (player->eventSink != nullptr) player->eventSink(player, object, event);
}

// Whether an element script would take the event; none runs before the
// script engine is registered.
bool ScriptTakes(Player* player, ElementObject* object, int event) {
  if (player->eventSink == nullptr) return false;
  // The attribute is a counted value that starts with the four-byte event mask. A missing or
  // shorter value leaves the mask 0, so no event is taken.
  const BYTE* scripts = GetAttr(object->record, 3);
  DWORD count = 0;
  const BYTE* body = CountedBytes(scripts, &count);
  DWORD mask = 0;
  if (body != nullptr && count >= 4) std::memcpy(&mask, body, 4);
  if (event < 0 || event >= 32 || !(mask & (1u << event))) return false;
  SendEvent(player, object, event);
  return true;
}

int VisitList(ObjectList& list, ObjectVisitor visit, void* data);

// A page is visited before its children; a 0 from either ends the list.
int VisitOne(ElementObject* object, ObjectVisitor visit, void* data) {
  if (visit(object, data) == 0) return 0;
  if (object->tag == kTagSIDE) {
    // A 0 from a child passes through here to the list that holds the page, so it ends that outer
    // list as well.
    if (ObjectList* children = ChildrenOf(object)) return VisitList(*children, visit, data);
  }
  return 1;
}

int VisitList(ObjectList& list, ObjectVisitor visit, void* data) {
  for (size_t i = 0; i < list.size(); ++i) {
    if (VisitOne(list[i].get(), visit, data) == 0) return 0;
  }
  return 1;
}

// Goes from the last object, which lies on top, to the first. A page's children come before the
// page, so a button gets the press ahead of the page beneath it.
int VisitListTopDown(ObjectList& list, ObjectVisitor visit, void* data) {
  for (size_t i = list.size(); i-- > 0;) {
    ElementObject* object = list[i].get();
    if (object->tag == kTagSIDE) {
      if (ObjectList* children = ChildrenOf(object)) {
        if (VisitListTopDown(*children, visit, data) == 0) return 0;
      }
    }
    if (visit(object, data) == 0) return 0;
  }
  return 1;
}

// A walk that offers one input event to the objects.
struct EventVisit {
  Player* player;
  int event;
};

// Offers a button event to one object in the order class hook, event script, click command. A 0
// means taken and ends the top-down walk, so objects beneath do not see the event; a 1 passes it
// on.
int ButtonRoutine(ElementObject* object, void* data) {
  auto* visit = static_cast<EventVisit*>(data);
  Player* player = visit->player;
  if (!Eligible(object)) return 1;
  // During a capture the position no longer counts: only the object holding the capture bit gets
  // the event, so a release outside its shape still reaches it.
  if (player->playerFlags.load() & kPlayerCapture) {
    if (!(object->flags & kObjectCapture)) return 1;
  } else if (!Inside(player, object, g_currentPoint)) {
    return 1;
  }
  if (object->inputHooks != nullptr) {
    const ElementInputHooks* hooks = object->inputHooks;
    // A double click counts as a press for the hooks, because Windows sends WM_LBUTTONDBLCLK in
    // place of the second WM_LBUTTONDOWN. The right and middle buttons have no hook here and go
    // straight to the script.
    if ((visit->event == kOnLeftDown || visit->event == kEventDoubleClick) && hooks->mouseDown != nullptr) {
      if (hooks->mouseDown(player, object, g_currentPoint.x, g_currentPoint.y) == 0) return 0;
    } else if (visit->event == kOnLeftUp && hooks->mouseUp != nullptr) {
      if (hooks->mouseUp(player, object, g_currentPoint.x, g_currentPoint.y) == 0) return 0;
    }
  }
  if (ScriptTakes(player, object, visit->event)) return 0;
  // The command runs on release, and only if neither hook nor script took the event. One that does
  // not run returns false, and the event goes on to the object below.
  if (visit->event == kOnLeftUp && RunClickCommand(player, object)) return 0;
  return 1;
}

int EnterRoutine(ElementObject* object, void* data) {
  auto* player = static_cast<Player*>(data);
  if (!Eligible(object)) return 1;
  // An enter is a crossing: inside now, outside at the previous move. Moving about within the
  // shape raises nothing.
  if (Inside(player, object, g_currentPoint) && !Inside(player, object, g_previousPoint)) {
    return ScriptTakes(player, object, kEventMouseEnter) ? 0 : 1;
  }
  return 1;
}

int ExitRoutine(ElementObject* object, void* data) {
  auto* player = static_cast<Player*>(data);
  if (!Eligible(object)) return 1;
  if (Inside(player, object, g_previousPoint) && !Inside(player, object, g_currentPoint)) {
    if (object->inputHooks != nullptr && object->inputHooks->mouseExit != nullptr) {
      object->inputHooks->mouseExit(player, object);
    }
    return ScriptTakes(player, object, kEventMouseExit) ? 0 : 1;
  }
  return 1;
}

// A press that took the mouse (a scroll bar's thumb) follows the pointer.
int MoveRoutine(ElementObject* object, void* data) {
  auto* player = static_cast<Player*>(data);
  if ((object->flags & kObjectCapture) && object->inputHooks != nullptr && object->inputHooks->mouseMove != nullptr) {
    object->inputHooks->mouseMove(player, object, g_currentPoint.x, g_currentPoint.y);
  }
  return 1;
}

// Keys have no position, so nothing is hit-tested. An object with a hook for this key event
// decides the answer alone and its script is not asked; without one, only the presentation and
// pages can take keys by script.
int KeyRoutine(ElementObject* object, void* data) {
  auto* visit = static_cast<EventVisit*>(data);
  if (const ElementInputHooks* hooks = object->inputHooks) {
    int (*hook)(Player*, ElementObject*) = visit->event == kOnKeyDown ? hooks->keyDown : hooks->keyUp;
    if (hook != nullptr) return hook(visit->player, object);
  }
  if ((object->tag != kTagAPPL && object->tag != kTagSIDE) || !Eligible(object)) return 1;
  return ScriptTakes(visit->player, object, visit->event) ? 0 : 1;
}

int CharacterRoutine(ElementObject* object, void* data) {
  const ElementInputHooks* hooks = object->inputHooks;
  if (hooks == nullptr || hooks->character == nullptr) return 1;
  return hooks->character(static_cast<Player*>(data), object);
}

// A press outside an object that is being typed into ends the typing.
int PressElsewhereRoutine(ElementObject* object, void* data) {
  auto* player = static_cast<Player*>(data);
  const ElementInputHooks* hooks = object->inputHooks;
  if (hooks != nullptr && hooks->pressElsewhere != nullptr && !(object->flags & kObjectCapture) &&
      !(Eligible(object) && Inside(player, object, g_currentPoint))) {
    hooks->pressElsewhere(player, object);
  }
  return 1;
}

struct HandSearch {
  Player* player;
  bool found = false;
};

int HandRoutine(ElementObject* object, void* data) {
  auto* search = static_cast<HandSearch*>(data);
  if (Eligible(object) && (object->flags & kObjectHandCursor) && Inside(search->player, object, g_currentPoint)) {
    search->found = true;
  }
  return 1;
}

struct TimerSearch {
  UINT_PTR id;
  bool second;
  ElementObject* found = nullptr;
};

int TimerRoutine(ElementObject* object, void* data) {
  auto* search = static_cast<TimerSearch*>(data);
  // The whole id is compared, kind byte included. The walk does not stop at a match, so with equal
  // ids the last object visited wins.
  if ((search->second ? object->secondTimerId : object->timerId) == search->id) search->found = object;
  return 1;
}

struct SerialSearch {
  int serial;
  ElementObject* found = nullptr;
};

struct ClassTimer {
  Player* player;
  UINT_PTR id;
};

int ClassTimerRoutine(ElementObject* object, void* data) {
  auto* timer = static_cast<ClassTimer*>(data);
  if (object->inputHooks != nullptr && object->inputHooks->timer != nullptr) {
    object->inputHooks->timer(timer->player, object, timer->id);
  }
  return 1;
}

void OnTimer(Player* player, HWND window, WPARAM id) {
  const BYTE kind = static_cast<BYTE>(id & 0xFF);
  if (kind == kClassTimerKind) {
    ClassTimer timer{player, id};
    VisitObjects(player, ClassTimerRoutine, &timer, 7);
    return;
  }
  if (kind == kElementTimerKind || kind == kScriptTimerKind) {
    TimerSearch search{id, kind == kScriptTimerKind};
    VisitObjects(player, TimerRoutine, &search, 7);
    ElementObject* object = search.found;
    if (object == nullptr) return;
    if (kind == kScriptTimerKind) {
      SendEvent(player, object, -1);
      return;
    }
    // A WM_TIMER already queued can still arrive after its timer was stopped; the flag drops it.
    if (!(object->flags & kObjectTimerRuns)) return;
    if (!(object->flags & kObjectTimerRepeats)) {
      // A one-shot timer is cleared and killed before its event is sent, so a handler that starts
      // the timer anew does not lose it afterwards.
      object->flags &= ~kObjectTimerRuns;
      KillTimer(window, id);
    }
    SendEvent(player, object, kOnTimer);
  }
}

void OnSetCursor(Player* player, HWND window, LPARAM lParam) {
  switch (player->cursorKind) {
    case 1: SetCursor(nullptr); return;
    case 2: SetCursor(LoadCursor(nullptr, IDC_ARROW)); return;
    case 3: SetCursor(PlayerHandCursor()); return;
    case 4: SetCursor(LoadCursor(nullptr, IDC_WAIT)); return;
    default: break;
  }
  if (LOWORD(lParam) != HTCLIENT) {
    DefWindowProc(window, WM_SETCURSOR, reinterpret_cast<WPARAM>(window), lParam);
    return;
  }
  HandSearch search{player};
  VisitObjects(player, HandRoutine, &search, 7);
  SetCursor(search.found ? PlayerHandCursor() : LoadCursor(nullptr, IDC_ARROW));
}

}  // namespace

void VisitObjects(Player* player, ObjectVisitor visit, void* data, int layers) {
  if (player == nullptr || visit == nullptr) return;
  // The presentation object is visited whatever `layers` holds, and its answer is ignored, so a 0
  // from it does not keep the walk from the lists.
  if (player->appObject != nullptr) visit(player->appObject, data);
  if (layers & 2) {
    VisitList(player->backgroundList, visit, data);
    VisitList(player->pageBackgroundList, visit, data);
  }
  if ((layers & 4) && player->appObject != nullptr) {
    if (ObjectList* children = ChildrenOf(player->appObject)) VisitList(*children, visit, data);
  }
  if (layers & 1) {
    VisitList(player->pageForegroundList, visit, data);
    VisitList(player->foregroundList, visit, data);
  }
}

void VisitObjectsTopDown(Player* player, ObjectVisitor visit, void* data, int layers) {
  if (player == nullptr || visit == nullptr) return;
  if (layers & 1) {
    if (VisitListTopDown(player->foregroundList, visit, data) == 0) return;
    if (VisitListTopDown(player->pageForegroundList, visit, data) == 0) return;
  }
  if ((layers & 4) && player->appObject != nullptr) {
    if (ObjectList* children = ChildrenOf(player->appObject)) {
      if (VisitListTopDown(*children, visit, data) == 0) return;
    }
  }
  if (layers & 2) {
    if (VisitListTopDown(player->pageBackgroundList, visit, data) == 0) return;
    if (VisitListTopDown(player->backgroundList, visit, data) == 0) return;
  }
  if (player->appObject != nullptr) visit(player->appObject, data);
}

ElementObject* FindObjectBySerial(Player* player, int serial) {
  SerialSearch search{serial};
  VisitObjects(
      player,
      [](ElementObject* object, void* data) {
        auto* s = static_cast<SerialSearch*>(data);
        if (object->serial == s->serial) s->found = object;
        return 1;
      },
      &search, 7);
  return search.found;
}

// Sets the name only; callers show the page with ShowCurrentPage. The old name joins the history
// with a closing zero: history "A\0" and target "B" become "A\0B\0" and "C" when "C" is set. An
// empty old name pushes nothing.
void SetTargetPage(Player* player, const char* name) {
  if (player == nullptr || name == nullptr) return;
  if (!player->targetPageName.empty()) {
    player->pageHistory.insert(player->pageHistory.end(), player->targetPageName.begin(),
                               player->targetPageName.end());
    player->pageHistory.push_back('\0');
  }
  player->targetPageName = name;
}

HRESULT GoBack(Player* player) {
  if (player == nullptr || player->pageHistory.empty()) return E_FAIL;
  std::vector<char>& history = player->pageHistory;
  // The newest name ends at the last zero; it starts after the zero before.
  size_t end = history.size() - 1;
  // With "A\0B\0" the size is 4, so `end` is 3; `start` steps back from 3 to 2 and stops there
  // because history[1] is a zero.
  size_t start = end;
  while (start > 0 && history[start - 1] != '\0') --start;
  // Written directly, since SetTargetPage would push the page being left and a second "Back" would
  // only return to it.
  player->targetPageName.assign(history.begin() + static_cast<long>(start), history.begin() + static_cast<long>(end));
  history.resize(start);
  return S_OK;
}

// The two bits belong together: the player's makes ButtonRoutine ignore positions, the object's
// marks the receiver. With the player's bit alone, no object would get button events.
HRESULT TakeObjectCapture(Player* player, ElementObject* object) {
  if (player == nullptr || object == nullptr) return E_INVALIDARG;
  player->playerFlags |= kPlayerCapture;
  object->flags |= kObjectCapture;
  return S_OK;
}

HRESULT DropObjectCapture(Player* player, ElementObject* object) {
  if (player == nullptr || object == nullptr) return E_INVALIDARG;
  player->playerFlags &= ~kPlayerCapture;
  object->flags &= ~kObjectCapture;
  return S_OK;
}

// Posted rather than sent, so the click being handled finishes before the request is processed.
// The 1 in lParam tells it from the request WM_CLOSE posts, which carries 0.
void QuitCommand(Player*, HWND window) { PostMessage(window, kQuitRequestMessage, 0, 1); }

bool RunClickCommand(Player* player, ElementObject* object) {
  const std::string command = BlobText(GetAttr(object->record, kAttrClickCommand));
  if (command.empty()) return false;
  ULONGLONG offset = 0;
  DWORD length = 0;
  // Page names are tried first, so a page called "Exit" is shown instead of ending the
  // presentation. An entry with offset 0 does not count as a page.
  if (LookUpPage(player->presentation, command.c_str(), &offset, &length) == 0 && offset != 0) {
    SetTargetPage(player, command.c_str());
    return ShowCurrentPage(player, 0, 0) == 1;
  }
  // The one-line scripts a click command is written as most often; any
  // other line goes to the script engine.
  std::string word = command;
  // The lambda takes an unsigned char because tolower is undefined for the negative values a plain
  // char can hold. The script engine still gets the command in its own case.
  std::transform(word.begin(), word.end(), word.begin(), [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
  if (word == "back") return GoBack(player) == S_OK && ShowCurrentPage(player, 0, 0) == 1;
  if (word == "exit") {
    QuitCommand(player, player->presentationWindow.load());
    return true;
  }
  return RunScriptLine(player, object, command.c_str()) == 1;
}

LRESULT PresentationWindowProc(Player* player, HWND window, UINT message, WPARAM wParam, LPARAM lParam,
                               const MSG* msgRecord) {
  if (player == nullptr) return DefWindowProc(window, message, wParam, lParam);
  switch (message) {
    case kAnimationFrameMessage: OnAnimationFrame(player, static_cast<LONG>(lParam)); return 0;
    case kMailSentMessage: ShowMailOutcome(player, static_cast<int>(wParam)); return 0;
    case WM_ERASEBKGND: return 1;
    case WM_PAINT: {
      PAINTSTRUCT paint{};
      // BeginPaint and EndPaint run even for an empty rectangle, because they validate the window;
      // otherwise Windows would keep sending WM_PAINT.
      BeginPaint(window, &paint);
      const PixelRect rect{paint.rcPaint.left, paint.rcPaint.top, paint.rcPaint.right - paint.rcPaint.left,
                           paint.rcPaint.bottom - paint.rcPaint.top};
      if (rect.width > 0 && rect.height > 0) PresentRect(player, &rect);
      EndPaint(window, &paint);
      return 0;
    }
    case WM_SIZE: {
      const WORD kind = LOWORD(wParam);
      // Leaves out SIZE_MINIMIZED, SIZE_MAXSHOW and SIZE_MAXHIDE: a minimized window has no useful
      // client size, and the other two concern other windows.
      if (kind != 1 && kind != 3 && kind != 4) {
        const LONG width = LOWORD(lParam), height = HIWORD(lParam);
        ResizeFrame(player, width, height);
        RedrawWithTransition(player, 0, 5, PixelRect{0, 0, width, height});
        struct Size {
          Player* player;
          LONG width, height;
        } size{player, width, height};
        VisitObjects(
            player,
            [](ElementObject* object, void* data) {
              auto* s = static_cast<Size*>(data);
              if (object->classOps->frameResized != nullptr)
                object->classOps->frameResized(object, s->player, s->width, s->height);
              return 1;
            },
            &size, 7);
      }
      return 0;
    }
    case kTransitionStepMessage: StepTransition(player, static_cast<UINT>(lParam)); return 0;
    case WM_TIMER: OnTimer(player, window, wParam); return 0;
    case WM_CLOSE: PostMessage(window, kQuitRequestMessage, 0, 0); return 0;
    case WM_PALETTECHANGED:
      // Answering the window's own palette change could raise the message again without end.
      if (reinterpret_cast<HWND>(wParam) != window) {
        UseSystemPalette(player);
        RedrawAll(player);
      }
      return DefWindowProc(window, message, wParam, lParam);
    case WM_QUERYNEWPALETTE:
      if (player->surface) RedrawWithTransition(player, 0, 5, player->surface->frameRect);
      return DefWindowProc(window, message, wParam, lParam);
    case kSourcePathMessage: {
      auto* buffer = reinterpret_cast<char*>(lParam);
      if (buffer != nullptr && wParam > 0) {
        // wParam is the buffer size including the zero: a path of 10 characters and a size of 5
        // give 4 characters and the zero.
        const size_t count = std::min<size_t>(player->sourcePath.size(), wParam - 1);
        std::memcpy(buffer, player->sourcePath.data(), count);
        buffer[count] = '\0';
      }
      return 0;
    }
    case kPlayEndMessage:
      // The message carries a serial, not a pointer, so an object gone by the time it arrives is
      // simply not found.
      if (ElementObject* object = FindObjectBySerial(player, static_cast<int>(lParam))) {
        SendEvent(player, object, kOnPlayEnd);
      }
      return 0;
    default: break;
  }
  // The record's point is in screen coordinates and must be converted before any hit test. Without
  // a record the last known point stays in use.
  if (msgRecord != nullptr) {
    POINT point = msgRecord->pt;
    ScreenToClient(window, &point);
    g_currentPoint = point;
  }
  // The tooltips of the elements hear the pointer through the window, as
  // a tooltip that subclasses its window would.
  if (player->tooltipWindow != nullptr && message >= WM_MOUSEMOVE && message <= WM_MBUTTONDBLCLK) {
    MSG relayed{window, message, wParam, lParam, 0, POINT{}};
    SendMessage(player->tooltipWindow, TTM_RELAYEVENT, 0, reinterpret_cast<LPARAM>(&relayed));
  }
  switch (message) {
    case WM_SETCURSOR: OnSetCursor(player, window, lParam); return 1;
    case WM_LBUTTONDOWN:
    case WM_LBUTTONUP:
    case WM_LBUTTONDBLCLK:
    case WM_RBUTTONDOWN:
    case WM_RBUTTONUP:
    case WM_MBUTTONDOWN:
    case WM_MBUTTONUP: {
      int event = kOnLeftDown;
      switch (message) {
        case WM_LBUTTONUP: event = kOnLeftUp; break;
        case WM_LBUTTONDBLCLK: event = kEventDoubleClick; break;
        case WM_RBUTTONDOWN: event = 4; break;
        case WM_RBUTTONUP: event = 5; break;
        case WM_MBUTTONDOWN: event = 6; break;
        case WM_MBUTTONUP: event = 7; break;
        default: break;
      }
      if (event == kOnLeftDown || event == 4 || event == 6) {
        SetFocus(window);
        VisitObjects(player, PressElsewhereRoutine, player, 7);
      }
      EventVisit visit{player, event};
      VisitObjectsTopDown(player, ButtonRoutine, &visit, 7);
      return 0;
    }
    case WM_MOUSEMOVE:
      if (player->playerFlags.load() & kPlayerCapture) VisitObjects(player, MoveRoutine, player, 7);
      VisitObjects(player, ExitRoutine, player, 7);
      VisitObjects(player, EnterRoutine, player, 7);
      // Must follow both walks: with the two points already equal, neither an exit nor an enter
      // would be found.
      g_previousPoint = g_currentPoint;
      return 0;
    case WM_KEYDOWN:
    case WM_SYSKEYDOWN:
    case WM_KEYUP:
    case WM_SYSKEYUP: {
      // The key hooks get no key argument, so the key has to be stored before the walk.
      player->lastKey = static_cast<int>(wParam);
      EventVisit visit{player, (message == WM_KEYDOWN || message == WM_SYSKEYDOWN) ? kOnKeyDown : kOnKeyUp};
      VisitObjectsTopDown(player, KeyRoutine, &visit, 7);
      // Keys go on to DefWindowProc even when an object took them, which keeps system keys such as
      // Alt+F4 working.
      return DefWindowProc(window, message, wParam, lParam);
    }
    case WM_CHAR:
      player->lastKey = static_cast<int>(wParam);
      VisitObjectsTopDown(player, CharacterRoutine, player, 7);
      return 0;
    default: return DefWindowProc(window, message, wParam, lParam);
  }
}

#pragma once
// The presentation window's procedure: painting from the frame, resizing,
// transition steps and animation frames, and the routing of mouse and
// keyboard input to the element objects, with their click commands and
// the history of pages shown.

#include "platform/base/WinTypes.h"
#include "platform/user/UserTypes.h"

struct ElementObject;
struct Player;

constexpr UINT kQuitRequestMessage = 1124;
constexpr UINT kSourcePathMessage = 1123;
constexpr UINT kPlayEndMessage = 1132;

// Bottom to top: the presentation object, the background lists, the current
// page (a page before its children), the foreground lists. `layers`: 2 the
// background lists, 4 the current page, 1 the foreground lists. A callback
// answering 0 ends the walk of its list.
using ObjectVisitor = int (*)(ElementObject* object, void* data);
void VisitObjects(Player* player, ObjectVisitor visit, void* data, int layers);
// Top to bottom; the first 0 ends the whole visit.
void VisitObjectsTopDown(Player* player, ObjectVisitor visit, void* data, int layers);
ElementObject* FindObjectBySerial(Player* player, int serial);

void SetTargetPage(Player* player, const char* name);
// E_FAIL with an empty history.
HRESULT GoBack(Player* player);
HRESULT TakeObjectCapture(Player* player, ElementObject* object);
HRESULT DropObjectCapture(Player* player, ElementObject* object);
void QuitCommand(Player* player, HWND window);
// Runs the element's click command: a page name shows that page; "Back"
// returns to the page before, "Exit" ends the presentation. True when it ran.
bool RunClickCommand(Player* player, ElementObject* object);

LRESULT PresentationWindowProc(Player* player, HWND window, UINT message, WPARAM wParam, LPARAM lParam,
                               const MSG* msgRecord);

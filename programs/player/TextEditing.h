#pragma once
// A text element edited in place: a press in an editable text puts the
// caret there, the pointer dragged with the button down or Shift with a
// press or an arrow key selects, the keys move, type, break lines and
// delete, Ctrl+A/C/X/V select all and use the clipboard, and a press
// elsewhere ends the editing. The caret and the selection are drawn into
// the frame over the text, so the window shows them as the frame does.
// Hooks answer 0 when they took the event, 1 to pass it on.

#include <string>

#include "platform/base/WinTypes.h"
#include "programs/player/TextModel.h"

struct ElementObject;
struct FrameSurface;
struct PixelRect;
struct Player;
struct TextEditState;

// Attribute 13's flag that lets the viewer edit a text in a running show;
// in the editing mode every text is editable.
constexpr DWORD kAlignEditable = 0x200;
bool IsEditableText(const Player* player, const ElementObject* object);

HRESULT BeginEdit(Player* player, ElementObject* object, LONG x, LONG y);
HRESULT EndEdit(Player* player, ElementObject* object, BOOL* modified);

int EditMouseDown(Player* player, ElementObject* object, LONG x, LONG y);
void EditMouseMove(Player* player, ElementObject* object, LONG x, LONG y);
int EditMouseUp(Player* player, ElementObject* object);
int EditKeyDown(Player* player, ElementObject* object, int key);
int EditKeyUp(Player* player, ElementObject* object, int key);
int EditCharacter(Player* player, ElementObject* object, UINT code);

// The format common to the whole text, or while editing to the selection
// or the caret; the editing form of a change goes to the selection, or
// without one to the characters typed next.
HRESULT GetCharFormat(ElementObject* object, CharFormat* format);
HRESULT SetCharFormat(ElementObject* object, Player* player, const CharFormat& change);
// The format common to the whole text, and a change of all of it, whether
// it is edited or not (a script's property is the whole text's).
HRESULT GetWholeTextFormat(ElementObject* object, CharFormat* format);
HRESULT SetWholeTextFormat(ElementObject* object, Player* player, const CharFormat& change);
BOOL HasSelection(const ElementObject* object);
HRESULT GetSelectionText(ElementObject* object, std::string* text);
// a = -1 collapses the selection onto the caret; b = -1 selects all.
HRESULT SetSelection(ElementObject* object, Player* player, LONG a, LONG b);

// Under the player lock, after the text is drawn into `surface` with its
// lines laid out in `inner`.
void DrawEditMarks(FrameSurface* surface, const TextEditState& state, const PixelRect& inner,
                   const PixelRect& visible);

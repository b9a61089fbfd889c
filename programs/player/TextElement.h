#pragma once
// The text element: plain or rich text in its box, in the current
// language, scaled with the frame, inside its margins and with an optional
// shadow. The text is laid out afresh when it is drawn after an erase or
// at another size.

#include <string>

#include "platform/base/WinTypes.h"
#include "programs/player/ElementObject.h"
#include "programs/player/FrameSurface.h"
#include "programs/player/Player.h"
#include "programs/player/TextModel.h"
#include "programs/player/TextScrollBar.h"

struct Player;

enum TextStateFlag : DWORD {
  kTextEditing = 0x1,
  kTextOwnsBlock = 0x2,
  kTextMouseDown = 0x4,
  kTextShift = 0x8,
  kTextSelection = 0x10,
  kTextAnchor = 0x20,
  kTextCtrl = 0x80,
  kTextPendingChar = 0x100,
  kTextModified = 0x400,
  kTextCaretShown = 0x800,
  kTextPlaceholder = 0x1000,
  kTextScrollBar = 0x2000,
};

enum TextSourceFormat : int { kTextPlain = 1, kTextRich = 2 };

struct TextEditState : ElementClassData {
  ~TextEditState() override;
  DWORD flags = 0;
  int format = kTextPlain;
  std::string source;  // the text as the record or its file gives it
  TextDocument document;
  bool laidOut = false;
  LONG layoutWidth = -1;
  float layoutScaleX = 0, layoutScaleY = 0;
  TextScrollBar bar;
  WindowTimer barRepeat;  // repeats a held press on the bar every 50 ms
  // Editing: caret and selection anchor as positions of the text (see
  // TextEditor), the format for the next typed characters, the column
  // Up and Down keep, and where the lines were last laid out.
  size_t caret = 0;
  size_t anchor = 0;
  CharFormat pendingChar;
  LONG columnX = 0;
  PixelRect inner{};
};

struct PropertyTable;

// The text shown in the current language and its format: the placeholder
// when nothing is there in the editing modes, a linked file's text, or the
// record's own; rich when it starts with "{\rtf".
void GetTextContent(Player* player, const BYTE* record, std::string* text, int* format, DWORD* flags);
HRESULT BuildText(ElementObject* object, Player* player, const BYTE* record);

// The pointer on a text's scroll bar.
extern const ElementInputHooks kTextInputHooks;

HRESULT TextConstruct(ElementObject* object, Player* player, BYTE* record, const PageSource* source);
// `fgcolor`: the colour of every run (-1 when they differ); writing it
// colours the whole text.
HRESULT TextProperties(ElementObject* object, PropertyTable* table);
HRESULT TextDestroy(ElementObject* object, Player* player, BYTE* record);
HRESULT DrawTextElement(ElementObject* object, Player* player, BYTE* record, FrameSurface* surface,
                        const PixelRect* clip);
HRESULT TextErase(ElementObject* object, Player* player, const PixelRect* clip);
HRESULT TextBeforeChange(ElementObject* object, Player* player, DWORD changes0, DWORD changes1);
HRESULT TextAfterChange(ElementObject* object, Player* player, DWORD changes0, DWORD changes1);

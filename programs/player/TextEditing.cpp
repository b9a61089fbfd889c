/*
 * Lets a viewer edit the text of a page element in place with mouse, keys and clipboard. A caret
 * and an anchor in the element's TextEditState bound the selection, and both count the units that
 * TextUnits lists, not bytes. HitPosition turns points into such positions and PlaceOf turns
 * positions into pixels. Mouse, key and character input counts only between BeginEdit and EndEdit.
 * Changes go through Unlaid to the document and set kTextModified; the element's stored attributes
 * are written only by EndEdit, and only if that flag is set.
 */
#include "programs/player/TextEditing.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <limits>
#include <vector>

#include "platform/base/Utf8.h"
#include "platform/kernel/GlobalMemory.h"
#include "platform/user/User.h"
#include "programs/player/AttrTypes.h"
#include "programs/player/AttributeStore.h"
#include "programs/player/ElementObject.h"
#include "programs/player/GlyphEngine.h"
#include "programs/player/PageDisplay.h"
#include "programs/player/Player.h"
#include "programs/player/MemoryBlock.h"
#include "programs/player/PresentationInput.h"
#include "programs/player/RichText.h"
#include "programs/player/RasterEngine.h"
#include "programs/player/TextEditor.h"
#include "programs/player/TextElement.h"
#include "programs/player/TextLayout.h"

namespace {

constexpr int kAttrAlignment = 13;
// Control characters as they arrive in EditCharacter: the place of the letter in the alphabet, so
// A is 1 and V is 22.
constexpr UINT kCtrlA = 1, kCtrlC = 3, kCtrlV = 22, kCtrlX = 24;

// Null comes back both for a missing object and for one whose class data is of another kind, so
// callers need to test only the result.
TextEditState* TextEditingStateOf(ElementObject* object) {
  return object != nullptr ? dynamic_cast<TextEditState*>(object->classData.get()) : nullptr;
}
const TextEditState* TextEditingStateOf(const ElementObject* object) {
  return object != nullptr ? dynamic_cast<const TextEditState*>(object->classData.get()) : nullptr;
}

// True implies that the state is not null; the input handlers rely on this and use the state
// without a further test.
bool Editing(const TextEditState* state) { return state != nullptr && (state->flags & kTextEditing); }

// The caret may lie on either side of the anchor, depending on the direction of selecting. Start
// and end put them in order, and the end is exclusive.
size_t SelectionStart(const TextEditState& s) { return std::min(s.caret, s.anchor); }
size_t SelectionEnd(const TextEditState& s) { return std::max(s.caret, s.anchor); }

// Keeps kTextSelection in step with the two positions, so it has to run after either of them was
// changed.
void NoteSelection(TextEditState* s) {
  if (s->caret != s->anchor) s->flags |= kTextSelection;
  else s->flags &= ~kTextSelection;
}

void TextEditingRedraw(Player* player, ElementObject* object) {
  if (player != nullptr && player->surface) RedrawWithTransition(player, 0, 0, object->bounds);
}

// The flag follows the key events of this edit and is cleared by BeginEdit. The negative key state
// means that the key is down now, which also covers a Shift pressed before editing began.
bool ShiftHeld(const TextEditState& s) { return (s.flags & kTextShift) || GetKeyState(VK_SHIFT) < 0; }

// The advance of the first `bytes` of a run, 1/256 pixel; blanks a wrap
// set aside take no room.
LONG AdvanceTo(const TextDocument& doc, const TextRun& run, size_t bytes) {
  if (run.font == nullptr || bytes == 0 || (run.kind & kRunSkipped)) return 0;
  TextExtent extent;
  MeasureText(run.font, doc.text.data() + run.start, std::min(bytes, run.length), run.format, &extent, nullptr);
  return extent.width;
}

// A run in a smaller font starts lower than its line, by the difference of the two ascents. With a
// run top of 108, a line ascent of 20 and a run ascent of 12 the line starts at 100, the same for
// each run on it.
float LineTop(const TextRun& run) { return run.top - (run.lineAscent - run.ascent); }
float LineBottom(const TextRun& run) { return LineTop(run) + run.lineAscent + run.lineDescent + run.lineGapMax; }

// The defaults are the answer for a document without runs: a caret one pixel high at the origin,
// with a null run that callers must test for.
struct CaretPlace {
  LONG x = 0;  // pixels from the inner rectangle's left
  LONG top = 0;
  LONG height = 1;
  const TextRun* run = nullptr;
};

// The caret ends the character or tab before it; after a break, or at the
// start, it starts what follows.
CaretPlace PlaceOf(const TextDocument& doc, size_t position) {
  CaretPlace place;
  if (doc.runs.empty()) return place;
  const std::vector<TextUnit> units = TextUnits(doc);
  position = std::min(position, units.size());
  const TextRun* run = nullptr;
  LONG x = 0;
  // A break has no bytes and is no tab, so the caret after it falls through to the next unit and
  // appears at the start of the new line rather than at the end of the old one.
  if (position > 0 && (units[position - 1].bytes > 0 || (doc.runs[units[position - 1].run].kind & kRunTab))) {
    const TextUnit& u = units[position - 1];
    run = &doc.runs[u.run];
    // A tab has no bytes to measure; its end is its start plus the width that the layout gave it.
    x = run->x + (u.bytes > 0 ? AdvanceTo(doc, *run, u.offset + u.bytes) : run->width);
  } else if (position < units.size()) {
    const TextUnit& u = units[position];
    run = &doc.runs[u.run];
    x = run->x + AdvanceTo(doc, *run, u.offset);
  } else {
    // Nothing lies before or after that could carry the caret, as in an empty text or after a
    // final break. The end marker gives the place then, or the last run if there is no marker.
    run = &doc.runs.back();
    for (const TextRun& r : doc.runs) {
      if (r.kind & kRunEnd) {
        run = &r;
        break;
      }
    }
    x = run->x;
  }
  place.run = run;
  // Run positions are in 1/256 pixel; adding half a pixel before the shift rounds to the nearest
  // one, so 384, which is 1.5 pixels, gives 2.
  place.x = (x + 128) >> 8;
  place.top = std::lround(run->top);
  place.height = std::max<LONG>(1, std::lround(run->ascent + run->descent));
  return place;
}

// The position nearest to a point of the inner rectangle (pixels).
size_t HitPosition(const TextDocument& doc, LONG px, LONG py) {
  // Three choices in falling order: the run under the point, the nearest run on the same line, and
  // the run whose line is nearest in height. A point outside the text thus still finds a position,
  // which dragging and the arrow keys depend on.
  const size_t none = std::numeric_limits<size_t>::max();
  size_t hit = none, sameLine = none, nearest = none;
  LONG sameLineDistance = std::numeric_limits<LONG>::max(), nearestDistance = std::numeric_limits<LONG>::max();
  // Going backwards with strict comparisons lets the later run win a tie, and also the pixel
  // column that two neighbouring runs share.
  for (size_t k = doc.runs.size(); k-- > 0;) {
    const TextRun& run = doc.runs[k];
    if (run.kind & (kRunSkipped | kRunGeneratedBreak | kRunListNumber)) continue;
    const LONG top = std::lround(LineTop(run)), bottom = std::lround(LineBottom(run));
    const LONG x0 = (run.x + 128) >> 8, x1 = x0 + ((run.width + 128) >> 8);
    const bool onLine = py >= top && py < bottom;
    if (onLine && px >= x0 && px <= x1) {
      hit = k;
      break;
    }
    if (onLine) {
      const LONG d = std::min(std::abs(px - x0), std::abs(px - x1));
      if (d < sameLineDistance) sameLineDistance = d, sameLine = k;
    } else {
      const LONG d = std::min(std::abs(py - top), std::abs(py - bottom));
      if (d < nearestDistance) nearestDistance = d, nearest = k;
    }
  }
  if (hit == none) hit = sameLine != none ? sameLine : nearest;
  const std::vector<TextUnit> units = TextUnits(doc);
  // With no run to hit, the position is the end of the text.
  if (hit == none) return units.size();
  const TextRun& run = doc.runs[hit];
  auto firstOf = [&](size_t r) {
    for (size_t i = 0; i < units.size(); ++i) {
      if (units[i].run >= r) return i;
    }
    return units.size();
  };
  // A run may have no unit of its own. The search then gives the first unit of a later run, or the
  // end of the text.
  const size_t first = firstOf(hit);
  // A point beyond the middle of a tab goes behind it. For a tab from pixel 10 to 30, pixel 20
  // still means before and pixel 21 after.
  if (run.kind & kRunTab) return first + (px * 256 > run.x + run.width / 2 ? 1 : 0);
  if (run.kind & (kRunBreak | kRunEnd)) return first;
  // The character boundary whose advance lies nearest to the point.
  std::vector<MeasuredChar> chars;
  if (run.font != nullptr) MeasureText(run.font, doc.text.data() + run.start, run.length, run.format, nullptr, &chars);
  const LONG d = px * 256 - run.x;
  // The start of the run is the first candidate, and each character then offers the boundary
  // behind it. With two characters 10 pixels wide, a point 15 pixels in is equally far from both
  // boundaries and keeps the earlier one, at 10.
  LONG advance = 0, bestDistance = std::abs(d);
  size_t bestOffset = 0;
  for (size_t i = 0; i < chars.size(); ++i) {
    advance += chars[i].advance;
    const size_t offset = i + 1 < chars.size() ? chars[i + 1].offset : run.length;
    if (std::abs(d - advance) < bestDistance) bestDistance = std::abs(d - advance), bestOffset = offset;
  }
  // Converts the byte offset within the run into a position in units.
  size_t position = first;
  while (position < units.size() && units[position].run == hit && units[position].offset < bestOffset) ++position;
  return position;
}

// Edits go to the document without its layout; the next drawing lays it
// out again.
TextEditor Unlaid(TextEditState* state) {
  // Code that changes the document takes its editor from here; editors made directly on the
  // document are used only to read text, length or format.
  StripGeneratedRuns(&state->document);
  state->laidOut = false;
  return TextEditor(&state->document);
}

void MoveCaret(Player* player, ElementObject* object, TextEditState* s, size_t position, bool extend,
               bool keepColumn = false) {
  s->caret = position;
  if (!extend) s->anchor = position;
  // A format chosen for the next typed character belongs to the place where it was chosen, so
  // moving the caret drops it.
  s->pendingChar = CharFormat{};
  s->flags &= ~kTextPendingChar;
  NoteSelection(s);
  // Moving up and down keeps the old column, so that passing through a short line does not pull
  // the caret to the left for good.
  if (!keepColumn) s->columnX = PlaceOf(s->document, s->caret).x;
  TextEditingRedraw(player, object);
}

// Removes the selection; its format stays for the next typed characters.
bool RemoveSelection(Player* player, ElementObject* object, TextEditState* s, bool keepFormat) {
  // The result tells Backspace and Delete whether the key has already done its work or must still
  // remove one unit.
  if (s->caret == s->anchor) return false;
  const size_t from = SelectionStart(*s), to = SelectionEnd(*s);
  TextEditor editor = Unlaid(s);
  if (keepFormat) {
    // Read before the deletion, and one position inside the selection, because the format wanted
    // is that of the removed text and not that of what stands before it.
    s->pendingChar = editor.FormatAt(from + 1);
    s->pendingChar.mask = kMaskAll & ~kEffectAutoColour;
    s->flags |= kTextPendingChar;
  }
  s->caret = s->anchor = editor.Delete(from, to);
  s->flags = (s->flags & ~kTextSelection) | kTextModified;
  TextEditingRedraw(player, object);
  return true;
}

// Replaces the selection, if there is one, by the text. Keys, characters and pasted text all come
// through here, so they share the handling of the pending format.
void Type(Player* player, ElementObject* object, TextEditState* s, const std::string& text) {
  RemoveSelection(player, object, s, true);
  TextEditor editor = Unlaid(s);
  const CharFormat* format = nullptr;
  CharFormat typed;
  if (s->flags & kTextPendingChar) {
    // The pending format may set only some properties; laying it over the format at the caret
    // fills in the others.
    typed = editor.FormatAt(s->caret);
    ApplyCharFormat(s->pendingChar, &typed);
    format = &typed;
  }
  const size_t caret = editor.InsertText(s->caret, text, format);
  // An unmoved caret means that nothing was inserted. The pending format then stays for the next
  // attempt and the text does not count as modified for it.
  if (caret != s->caret) {
    s->flags = (s->flags & ~kTextPendingChar) | kTextModified;
    s->pendingChar = CharFormat{};
  }
  s->caret = s->anchor = caret;
  NoteSelection(s);
  TextEditingRedraw(player, object);
  // Taken after the redraw and not before it as in MoveCaret, because Unlaid has dropped the
  // layout that PlaceOf measures by.
  s->columnX = PlaceOf(s->document, s->caret).x;
}

void Copy(Player* player, TextEditState* s) {
  const std::string text = TextEditor(&s->document).Text(SelectionStart(*s), SelectionEnd(*s));
  // The empty text is tested first, so copying without a selection leaves the clipboard as it was.
  if (text.empty() || !OpenClipboard(player->presentationWindow.load())) return;
  EmptyClipboard();
  if (HGLOBAL block = GlobalAlloc(GMEM_MOVEABLE, text.size() + 1)) {
    if (void* bytes = GlobalLock(block)) {
      std::memcpy(bytes, text.c_str(), text.size() + 1);
      GlobalUnlock(block);
      // Once the clipboard has accepted the block, the system owns it, so it is not freed here.
      // The block holds a terminating zero, which CF_TEXT requires.
      SetClipboardData(CF_TEXT, block);
    }
  }
  CloseClipboard();
}

std::string ClipboardText(Player* player) {
  std::string text;
  if (!OpenClipboard(player->presentationWindow.load())) return text;
  if (HANDLE block = GetClipboardData(CF_TEXT)) {
    if (const auto* bytes = static_cast<const char*>(GlobalLock(block))) {
      // The length is bounded by the size of the block, since another program filled it and may
      // have left out the terminating zero, and by the editor's own limit. The block stays the
      // clipboard's and is only unlocked.
      text.assign(bytes, strnlen(bytes, std::min<SIZE_T>(GlobalSize(block), TextEditor::kMaxTextBytes)));
      GlobalUnlock(block);
    }
  }
  CloseClipboard();
  return text;
}

constexpr int kAttrText = 22;
constexpr int kAttrTextFormat = 23;
constexpr LONG kFormatPlain = 0x300, kFormatRich = 0x301;

// A copy of a per-language attribute record, or a new empty one.
BYTE* LanguageRecord(const BYTE* value) {
  // A record begins with the number of bytes that follow these four, so a count of 10 means
  // copying 14. The caller frees the copy with BlockFree.
  DWORD count = 0;
  if (value == nullptr) return NewAttrRecord();
  std::memcpy(&count, value, 4);
  BYTE* copy = BlockAlloc(count + 4);
  if (copy != nullptr) std::memcpy(copy, value, count + 4);
  return copy;
}

// The edited text becomes the element's text in the current language, so
// that scripts read what the viewer typed; a linked file stays untouched.
void StoreEditedText(Player* player, ElementObject* object, TextEditState* s) {
  const int lang = static_cast<int>(GetPlayerSetting(player, kSettingLanguage));
  TextEditor editor(&s->document);
  const std::string text =
      s->format == kTextRich ? WriteRichText(s->document) : editor.Text(0, editor.Length());
  std::vector<BYTE> blob(4);
  // The count includes the terminating zero but not itself: "abc" gives a count of 4 in a blob of
  // 8 bytes.
  const DWORD bytes = static_cast<DWORD>(text.size() + 1);
  std::memcpy(blob.data(), &bytes, 4);
  blob.insert(blob.end(), text.begin(), text.end());
  blob.push_back(0);
  // Working on a copy of the whole record keeps the texts of the other languages when the current
  // one is replaced.
  BYTE* texts = LanguageRecord(GetAttr(object->record, kAttrText));
  if (texts == nullptr) return;
  if (SetRecordAttr(&texts, lang, AttrValue::Counted(blob.data()), kKindLanguageText) == S_OK) {
    SetAttr(&object->record, kAttrText, AttrValue::Counted(texts));
    s->source = text;
  }
  BlockFree(texts);
  if (const BYTE* formats = GetAttr(object->record, kAttrTextFormat)) {
    // The format code is rewritten only where this language already has one. It has to agree with
    // the form chosen for the text above, rich or plain.
    if (GetRecordAttr(formats, lang, kKindLanguageInt) != nullptr) {
      BYTE* codes = LanguageRecord(formats);
      const LONG code = s->format == kTextRich ? kFormatRich : kFormatPlain;
      if (codes != nullptr && SetRecordAttr(&codes, lang, AttrValue::Int(code), kKindLanguageInt) == S_OK) {
        SetAttr(&object->record, kAttrTextFormat, AttrValue::Counted(codes));
      }
      BlockFree(codes);
    }
  }
}

}  // namespace

// In the player's editing mode an element with a text state is enough; otherwise the element
// itself must carry the editable bit in its alignment attribute.
bool IsEditableText(const Player* player, const ElementObject* object) {
  if (player == nullptr || object == nullptr || TextEditingStateOf(object) == nullptr) return false;
  if (player->mode == kModeEditing) return true;
  return (static_cast<DWORD>(GetAttrInt(object->record, kAttrAlignment, 0)) & kAlignEditable) != 0;
}

HRESULT BeginEdit(Player* player, ElementObject* object, LONG x, LONG y) {
  TextEditState* s = TextEditingStateOf(object);
  if (player == nullptr || s == nullptr) return E_INVALIDARG;
  // kTextEditing must be set before EditMouseDown, which refuses the press without it. Clearing
  // kTextModified makes EndEdit report only what changes from now on.
  s->flags = (s->flags | kTextEditing) & ~(kTextShift | kTextSelection | kTextAnchor | kTextModified);
  EditMouseDown(player, object, x, y);
  if (s->flags & kTextPlaceholder) {
    // The placeholder goes with the first press; typing starts empty.
    TextEditor editor = Unlaid(s);
    // Removing the placeholder does not set kTextModified, so if the viewer types nothing, EndEdit
    // leaves the stored text alone.
    editor.Delete(0, editor.Length());
    s->caret = s->anchor = 0;
    s->flags &= ~(kTextPlaceholder | kTextSelection);
    TextEditingRedraw(player, object);
  }
  return S_OK;
}

HRESULT EndEdit(Player* player, ElementObject* object, BOOL* modified) {
  TextEditState* s = TextEditingStateOf(object);
  if (s == nullptr) return E_INVALIDARG;
  const bool changed = (s->flags & kTextModified) != 0;
  // The capture taken by EditMouseDown is given back here if editing ends while the button is
  // still down, when no EditMouseUp would do it: that returns early once kTextEditing is gone.
  if (s->flags & kTextMouseDown) DropObjectCapture(player, object);
  s->flags &= ~(kTextEditing | kTextSelection | kTextMouseDown | kTextShift | kTextAnchor | kTextCtrl |
                kTextCaretShown);
  s->anchor = s->caret;
  if (changed) {
    s->flags &= ~kTextPlaceholder;
    if (player != nullptr && object != nullptr) StoreEditedText(player, object, s);
  }
  if (modified != nullptr) *modified = changed ? TRUE : FALSE;
  TextEditingRedraw(player, object);
  return S_OK;
}

// Returns 1 if the element is not being edited and 0 if the press was used, as the other input
// handlers do.
int EditMouseDown(Player* player, ElementObject* object, LONG x, LONG y) {
  TextEditState* s = TextEditingStateOf(object);
  if (!Editing(s)) return 1;
  const size_t position = HitPosition(s->document, x - s->inner.x, y - s->inner.y);
  // With Shift, or while an earlier press has not been released, the anchor stays and the
  // selection grows to the new point.
  const bool extend = ShiftHeld(*s) || (s->flags & kTextMouseDown);
  s->flags |= kTextMouseDown | kTextAnchor;
  TakeObjectCapture(player, object);
  MoveCaret(player, object, s, position, extend);
  return 0;
}

void EditMouseMove(Player* player, ElementObject* object, LONG x, LONG y) {
  TextEditState* s = TextEditingStateOf(object);
  if (!Editing(s) || !(s->flags & kTextMouseDown)) return;
  const size_t position = HitPosition(s->document, x - s->inner.x, y - s->inner.y);
  // Movement within the same position is ignored, which saves a redraw.
  if (position != s->caret) MoveCaret(player, object, s, position, true);
}

int EditMouseUp(Player* player, ElementObject* object) {
  TextEditState* s = TextEditingStateOf(object);
  if (!Editing(s)) return 1;
  if (s->flags & kTextMouseDown) DropObjectCapture(player, object);
  s->flags &= ~kTextMouseDown;
  return 0;
}

int EditKeyDown(Player* player, ElementObject* object, int key) {
  TextEditState* s = TextEditingStateOf(object);
  if (!Editing(s)) return 1;
  const bool shift = ShiftHeld(*s);
  const CaretPlace place = PlaceOf(s->document, s->caret);
  const LONG lineHeight = place.run != nullptr ? std::lround(LineBottom(*place.run) - LineTop(*place.run)) : 1;
  const LONG lineTop = place.run != nullptr ? std::lround(LineTop(*place.run)) : 0;
  const size_t length = TextEditor(&s->document).Length();
  // Movement by line or page, and to the ends of a line, is done by aiming at a point, so wrapped
  // lines need no handling of their own. Shift extends the selection in the same way for all of
  // them.
  auto toPoint = [&](LONG x, LONG y, bool keepColumn) {
    MoveCaret(player, object, s, HitPosition(s->document, x, y), shift, keepColumn);
  };
  switch (key) {
    case VK_SHIFT: s->flags |= kTextShift | kTextAnchor; break;
    case VK_CONTROL: s->flags |= kTextCtrl; break;
    case VK_LEFT: MoveCaret(player, object, s, s->caret > 0 ? s->caret - 1 : 0, shift); break;
    case VK_RIGHT: MoveCaret(player, object, s, std::min(s->caret + 1, length), shift); break;
    case VK_HOME: toPoint(0, lineTop + lineHeight / 2, false); break;
    // Far to the right of any text, yet small enough that the multiplication by 256 in HitPosition
    // stays within LONG.
    case VK_END: toPoint(std::numeric_limits<LONG>::max() / 512, lineTop + lineHeight / 2, false); break;
    // One pixel above the line lies in the line before it. On the first line no run is there, and
    // HitPosition falls back to the nearest line.
    case VK_UP: toPoint(s->columnX, lineTop - 1, true); break;
    // The bottom of a line is exclusive, so this is already the first pixel row of the next one.
    case VK_DOWN: toPoint(s->columnX, lineTop + lineHeight, true); break;
    case VK_PRIOR: toPoint(s->columnX, lineTop - s->inner.height, true); break;
    case VK_NEXT: toPoint(s->columnX, lineTop + lineHeight + s->inner.height, true); break;
    case VK_TAB: Type(player, object, s, "\t"); break;
    case VK_RETURN: Type(player, object, s, "\r\n"); break;
    case VK_BACK:
    case VK_DELETE: {
      // With a selection both keys remove just that. Otherwise Backspace takes the unit before the
      // caret and Delete the one after it, and at the matching end of the text nothing happens.
      if (RemoveSelection(player, object, s, true)) break;
      const bool back = key == VK_BACK;
      if (back ? s->caret == 0 : s->caret >= length) break;
      const size_t at = back ? s->caret - 1 : s->caret;
      TextEditor editor = Unlaid(s);
      editor.Delete(at, at + 1, back);
      s->caret = s->anchor = at;
      s->flags = (s->flags & ~kTextSelection) | kTextModified;
      TextEditingRedraw(player, object);
      s->columnX = PlaceOf(s->document, s->caret).x;
      break;
    }
    default: break;
  }
  // Keys typed into the text are the text's, not the page's scripts'.
  return 0;
}

int EditKeyUp(Player*, ElementObject* object, int key) {
  TextEditState* s = TextEditingStateOf(object);
  if (!Editing(s)) return 1;
  if (key == VK_SHIFT) s->flags &= ~(kTextShift | kTextAnchor);
  if (key == VK_CONTROL) s->flags &= ~kTextCtrl;
  return 0;
}

int EditCharacter(Player* player, ElementObject* object, UINT code) {
  TextEditState* s = TextEditingStateOf(object);
  if (!Editing(s)) return 1;
  switch (code) {
    case kCtrlA: SetSelection(object, player, 0, -1); return 0;
    case kCtrlC: Copy(player, s); return 0;
    case kCtrlX:
      // The copy has to come first, as it reads the selection that the next step removes. Unlike
      // typing over a selection, cutting does not keep its format.
      Copy(player, s);
      RemoveSelection(player, object, s, false);
      return 0;
    case kCtrlV: {
      const std::string text = ClipboardText(player);
      // Type would remove the selection before inserting, so an empty clipboard must not reach it.
      if (!text.empty()) Type(player, object, s, text);
      return 0;
    }
    default: break;
  }
  // Tab, Enter and Backspace arrive as keys.
  if (code < 0x20 || code == 0x7F || code > 0x10FFFF || (code >= 0xD800 && code <= 0xDFFF)) return 0;
  // Only whole code points get here; control codes and surrogates were turned away above. One
  // character may take up to four bytes, so 0xE4 becomes C3 A4.
  std::string text;
  utf8::Append(text, static_cast<char32_t>(code));
  Type(player, object, s, text);
  return 0;
}

HRESULT GetCharFormat(ElementObject* object, CharFormat* format) {
  TextEditState* s = TextEditingStateOf(object);
  if (s == nullptr || format == nullptr) return E_INVALIDARG;
  if (!Editing(s)) return GetWholeTextFormat(object, format);
  const TextDocument& doc = s->document;
  TextEditor editor(&s->document);
  // Without a selection the answer is what the next typed character would look like: the format at
  // the caret with the pending changes laid over it.
  if (s->caret == s->anchor) {
    *format = editor.FormatAt(s->caret);
    if (s->flags & kTextPendingChar) ApplyCharFormat(s->pendingChar, format);
    format->mask = kMaskAll;
    return S_OK;
  }
  const std::vector<TextUnit> units = TextUnits(doc);
  const size_t from = SelectionStart(*s), to = SelectionEnd(*s);
  if (to > units.size() || from >= to) return E_FAIL;
  // The range is given in runs with an exclusive end, so the run of the last selected unit is
  // raised by one.
  return CommonCharFormat(doc, units[from].run, units[to - 1].run + 1, format) ? S_OK : E_FAIL;
}

HRESULT SetCharFormat(ElementObject* object, Player* player, const CharFormat& change) {
  TextEditState* s = TextEditingStateOf(object);
  if (s == nullptr) return E_INVALIDARG;
  // With nothing selected there is no text to change, so the change waits for the next typed
  // characters and the document stays untouched.
  if (Editing(s) && s->caret == s->anchor) {
    if (!(s->flags & kTextPendingChar)) {
      s->pendingChar = CharFormat{};
      s->pendingChar.mask = 0;
    }
    CharFormat pending = s->pendingChar;
    ApplyCharFormat(change, &pending);
    // Joining the masks lets changes add up: bold followed by italic leaves both pending.
    pending.mask |= s->pendingChar.mask;
    s->pendingChar = pending;
    s->flags |= kTextPendingChar;
    return S_OK;
  }
  if (!Editing(s)) return SetWholeTextFormat(object, player, change);
  Unlaid(s).SetCharFormat(SelectionStart(*s), SelectionEnd(*s), change);
  if (player != nullptr && object != nullptr && (object->flags & kObjectDrawn)) TextEditingRedraw(player, object);
  return S_OK;
}

HRESULT GetWholeTextFormat(ElementObject* object, CharFormat* format) {
  TextEditState* s = TextEditingStateOf(object);
  if (s == nullptr || format == nullptr) return E_INVALIDARG;
  const TextDocument& doc = s->document;
  return CommonCharFormat(doc, 0, doc.runs.size(), format) ? S_OK : E_FAIL;
}

HRESULT SetWholeTextFormat(ElementObject* object, Player* player, const CharFormat& change) {
  TextEditState* s = TextEditingStateOf(object);
  if (s == nullptr) return E_INVALIDARG;
  TextEditor editor = Unlaid(s);
  editor.SetCharFormat(0, editor.Length() + 1, change);
  // The end marker carries the format the text's last typing takes.
  for (TextRun& run : s->document.runs) {
    if (run.kind & kRunEnd) ApplyCharFormat(change, &run.format);
  }
  if (player != nullptr && object != nullptr && (object->flags & kObjectDrawn)) TextEditingRedraw(player, object);
  return S_OK;
}

BOOL HasSelection(const ElementObject* object) {
  const TextEditState* s = TextEditingStateOf(object);
  // Outside of editing the answer is FALSE, whatever the two positions hold.
  return s != nullptr && Editing(s) && s->caret != s->anchor ? TRUE : FALSE;
}

HRESULT GetSelectionText(ElementObject* object, std::string* text) {
  TextEditState* s = TextEditingStateOf(object);
  if (s == nullptr || text == nullptr) return E_INVALIDARG;
  *text = TextEditor(&s->document).Text(SelectionStart(*s), SelectionEnd(*s));
  return S_OK;
}

HRESULT SetSelection(ElementObject* object, Player* player, LONG a, LONG b) {
  TextEditState* s = TextEditingStateOf(object);
  if (s == nullptr) return E_INVALIDARG;
  const size_t caret = s->caret, anchor = s->anchor;
  // An `a` of -1 drops the selection and leaves the caret where it is; a `b` of -1 selects the
  // whole text with the caret at its end.
  if (a == -1) {
    s->anchor = s->caret;
  } else if (b == -1) {
    s->anchor = 0;
    s->caret = TextEditor(&s->document).Length();
  }
  NoteSelection(s);
  if (s->caret != caret || s->anchor != anchor) TextEditingRedraw(player, object);
  return S_OK;
}

void DrawEditMarks(FrameSurface* surface, const TextEditState& s, const PixelRect& inner, const PixelRect& visible) {
  if (surface == nullptr || !(s.flags & kTextEditing)) return;
  const TextDocument& doc = s.document;
  if (s.caret != s.anchor) {
    const std::vector<TextUnit> units = TextUnits(doc);
    // The positions may reach past the units now in the document, so the end is limited before
    // units are looked up.
    const size_t to = std::min(SelectionEnd(s), units.size());
    for (size_t i = SelectionStart(s); i < to;) {
      // The selected part of one run as one box of its line.
      const size_t r = units[i].run;
      size_t j = i;
      while (j < to && units[j].run == r) ++j;
      const TextRun& run = doc.runs[r];
      LONG x0 = run.x, x1 = run.x;
      if (run.kind & kRunTab) {
        x1 = run.x + run.width;
      } else if (run.kind & kRunBreak) {
        // A selected break has no width of its own; its box runs to the right edge, which shows
        // that the line end is part of the selection.
        x1 = inner.width * 256;
      } else {
        x0 = run.x + AdvanceTo(doc, run, units[i].offset);
        x1 = run.x + AdvanceTo(doc, run, units[j - 1].offset + units[j - 1].bytes);
      }
      const LONG top = std::lround(LineTop(run)), bottom = std::lround(LineBottom(run));
      const LONG left = (x0 + 128) >> 8, right = (x1 + 128) >> 8;
      // Runs without visible width, such as blanks set aside at a wrap, give no box.
      if (right > left) {
        InvertRectangle(surface, PixelRect{inner.x + left, inner.y + top, right - left, bottom - top}, &visible);
      }
      i = j;
    }
  }
  const CaretPlace caret = PlaceOf(doc, s.caret);
  InvertRectangle(surface, PixelRect{inner.x + caret.x, inner.y + caret.top, 1, caret.height}, &visible);
}

/*
 * Builds, draws and feeds input to the text elements of a page. BuildText reads the element's
 * record into a TextEditState with a document of runs, and DrawTextElement lays that document out
 * when needed and draws shadow, text, editing marks and scroll bar. The input hooks share the same
 * state and send an event either to the scroll bar or to the editing functions. A change to one of
 * the attributes the document is made from drops the state before the change and builds it again
 * after it, so the hooks must bear an element without a state.
 */
#include "programs/player/TextElement.h"

#include <algorithm>
#include <cmath>
#include <cstring>

#include "platform/base/CodePage.h"
#include "platform/base/Utf8.h"
#include "programs/player/AttributeStore.h"
#include "programs/player/ElementClass.h"
#include "programs/player/FontRegistry.h"
#include "programs/player/GlyphEngine.h"
#include "programs/player/PageDisplay.h"
#include "programs/player/Player.h"
#include "programs/player/PlayerText.h"
#include "programs/player/PresentationClasses.h"
#include "programs/player/PresentationInput.h"
#include "programs/player/RasterEngine.h"
#include "programs/player/RichText.h"
#include "programs/player/TextEditing.h"
#include "programs/player/TextEditor.h"
#include "programs/player/TextLayout.h"
#include "programs/player/TextRoutines.h"

namespace {

constexpr int kAttrColour = 11;
constexpr int kAttrFont = 12;
constexpr int kTextElementAttrAlignment = 13;
constexpr int kAttrLeftMargin = 15;
constexpr int kAttrTopMargin = 16;
constexpr int kAttrShadowColour = 17;
constexpr int kAttrShadowX = 18;
constexpr int kAttrShadowY = 19;
constexpr int kAttrRightMargin = 20;
constexpr int kAttrBottomMargin = 21;
constexpr int kTextElementAttrText = 22;
constexpr int kTextElementAttrTextFormat = 23;
constexpr int kTextElementAttrOriginX = 24;
constexpr LONG kDefaultAlignment = 0x11;
constexpr DWORD kAlignHasScrollBar = 0x100;
constexpr UINT kBarRepeatMs = 50;
// The attributes the document is built from: colour, font, alignment, text and text format.
// Margins, origin and shadow are missing on purpose, as DrawTextElement reads them from the record
// at every draw.
constexpr DWORD kRebuildMask = (1u << 11) | (1u << 12) | (1u << 13) | (1u << 22) | (1u << 23);

// Shown in the editing modes for a text without content, and instead of a
// linked text file that cannot be read.
constexpr const char* kEmptyText =
    "{\\rtf1\\ansi{\\colortbl;\\red128\\green128\\blue128;}\\pard\\qc\\cf1 - leerer Text -\\par "
    "Doppelklicken, um Text einzugeben\\par}";
constexpr const char* kUnreadableText = "{\\rtf1\\ansi\\pard\\qc - Fehler bei Laden -\\par}";

// Null for no object, for an object without class data and for class data of another type, so
// callers need just the one test.
TextEditState* TextElementStateOf(ElementObject* object) {
  return object != nullptr ? dynamic_cast<TextEditState*>(object->classData.get()) : nullptr;
}

// `value` is a 16.16 fraction of `size`, rounded to the nearest pixel: 0x4000 of 639 is 159.75 and
// gives 160. The product is taken in 64 bits because it can pass the range of a LONG.
LONG Fraction(LONG size, LONG value) { return static_cast<LONG>((int64_t{value} * size + 0x8000) >> 16); }

bool IsUtf8(const std::string& text) {
  const char* p = text.data();
  const char* end = p + text.size();
  while (p < end) {
    size_t length = 0;
    const char32_t c = utf8::Decode(p, end, &length);
    // A single byte decoded into this range is one that fits no UTF-8 sequence; the text is then
    // taken as code page text.
    if (c >= 0xDC80 && c <= 0xDCFF && length <= 1) return false;
    p += std::max<size_t>(length, 1);
  }
  return true;
}

// Plain text of a record in its font's code page, unless it is UTF-8 already.
std::string PlainTextAsUtf8(const std::string& text, LONG charset) {
  return IsUtf8(text) ? text : EightBitToUtf8(text, charset);
}

// Characters collect in `pending` and become a run when a tab, a break or the end comes. "a\r\nb"
// gives the text a, one paragraph break, the text b and the end marker; an empty text still gets
// its end marker, which the editor needs as its last position.
void BuildPlainDocument(const std::string& text, const CharFormat& format, const ParaFormat& paragraph,
                        TextDocument* doc) {
  *doc = TextDocument{};
  doc->paragraphs.push_back(paragraph);
  std::string pending;
  auto mark = [&](DWORD kind) {
    AppendTextRun(doc, pending, format);
    pending.clear();
    AppendMarkRun(doc, kind, format, paragraph, paragraph);
  };
  for (size_t i = 0; i < text.size(); ++i) {
    const char c = text[i];
    if (c == '\r' || c == '\n') {
      if (c == '\r' && i + 1 < text.size() && text[i + 1] == '\n') ++i;
      mark(kRunBreak | kRunParagraphEnd);
    } else if (c == '\t') {
      mark(kRunTab);
    } else {
      pending += c;
    }
  }
  mark(kRunEnd);
}

// Resets class data only when it is a text state. The state's destructor stops its timer and gives
// back its fonts.
void Unbuild(ElementObject* object) {
  TextEditState* state = TextElementStateOf(object);
  if (state != nullptr) object->classData.reset();
}

// The bar's column: the rightmost bar-width pixels of the element's box
// inside its border.
bool BarColumn(Player* player, ElementObject* object, const TextEditState& state, PixelRect* column) {
  // Fails without a surface, as the box is worked out from the frame's width, and for a text
  // without a bar; callers then treat the whole box as text.
  if (player == nullptr || !player->surface || !(state.flags & kTextScrollBar)) return false;
  RECT inside;
  if (!InnerRect(object, object->record, player->surface->frameRect.width, &inside)) return false;
  *column = PixelRect{inside.right - state.bar.width, inside.top, state.bar.width, inside.bottom - inside.top};
  return column->width > 0 && column->height > 0;
}

void RedrawBox(Player* player, ElementObject* object) { RedrawWithTransition(player, 0, 0, object->bounds); }

// A press beside the scroll bar edits an editable text.
int TextDown(Player* player, ElementObject* object, LONG x, LONG y) {
  TextEditState* state = TextElementStateOf(object);
  if (state == nullptr) return 1;
  PixelRect column;
  const bool bar = BarColumn(player, object, *state, &column);
  const LONG fromRight = bar ? column.x + column.width - x : -1;
  // Only x decides between bar and text, and both edges of the column count as bar. A press right
  // of the column, in the border, gives a negative distance and goes to the text.
  if (!bar || fromRight < 0 || fromRight > column.width) {
    if (!IsEditableText(player, object)) return 1;
    // While editing, a press moves the caret; the first press starts the editing instead and is
    // always taken.
    if (state->flags & kTextEditing) return EditMouseDown(player, object, x, y);
    BeginEdit(player, object, x, y);
    return 0;
  }
  // True means the thumb was caught: the capture keeps the drag alive when the pointer leaves the
  // element. Otherwise an arrow or the page area was pressed, and the timer repeats it, unless one
  // is already running.
  if (PressScrollBar(&state->bar, y, column)) {
    TakeObjectCapture(player, object);
  } else if (state->bar.flags != 0 && state->barRepeat.id == 0) {
    StartWindowTimer(player, kBarRepeatMs, kClassTimerKind, &state->barRepeat, nullptr);
  }
  RedrawBox(player, object);
  return 1;
}

// A held arrow or page area presses again at the place it was pressed.
void BarTimer(Player* player, ElementObject* object, UINT_PTR id) {
  TextEditState* state = TextElementStateOf(object);
  PixelRect column;
  // The id is compared because the element can get ticks of other timers, or a late one of a timer
  // already stopped.
  if (state == nullptr || state->barRepeat.id != id || !BarColumn(player, object, *state, &column)) return;
  // The pressed parts are remembered, since the page bits are cleared for the new press and have
  // to be put back for the next tick.
  const DWORD held = state->bar.flags & (kBarUpPressed | kBarDownPressed | kBarPageUp | kBarPageDown);
  if (held == 0) {
    StopWindowTimer(player, &state->barRepeat);
    return;
  }
  state->bar.flags &= ~(kBarPageUp | kBarPageDown);
  if (PressScrollBar(&state->bar, state->bar.lastY, column)) {
    // The thumb came under the held pointer: paging ends there.
    state->bar.flags = 0;
    StopWindowTimer(player, &state->barRepeat);
  } else {
    state->bar.flags |= held;
  }
  RedrawBox(player, object);
}

int TextUp(Player* player, ElementObject* object, LONG x, LONG) {
  TextEditState* state = TextElementStateOf(object);
  // A selection being dragged ends wherever the button comes up, even over the scroll bar, so it
  // is asked before the bar.
  if (state != nullptr && (state->flags & kTextMouseDown)) return EditMouseUp(player, object);
  PixelRect column;
  if (state == nullptr || !BarColumn(player, object, *state, &column)) return 1;
  // Read before ReleaseScrollBar gets the bar, because the capture taken for a drag has to be
  // given back after it. A drag also ends outside the column, while a plain press ends only inside
  // it.
  const bool dragging = (state->bar.flags & kBarDragging) != 0;
  const LONG fromRight = column.x + column.width - x;
  if (!dragging && (fromRight < 0 || fromRight > column.width)) return 1;
  StopWindowTimer(player, &state->barRepeat);
  if (ReleaseScrollBar(&state->bar)) {
    if (dragging) DropObjectCapture(player, object);
    RedrawBox(player, object);
  }
  return 1;
}

void TextMove(Player* player, ElementObject* object, LONG x, LONG y) {
  TextEditState* state = TextElementStateOf(object);
  if (state != nullptr && (state->flags & kTextMouseDown)) {
    EditMouseMove(player, object, x, y);
    return;
  }
  PixelRect column;
  // Moves count for the bar only while the thumb is held; pressing again at the new y makes the
  // thumb follow.
  if (state == nullptr || !(state->bar.flags & kBarDragging) || !BarColumn(player, object, *state, &column)) return;
  PressScrollBar(&state->bar, y, column);
  RedrawBox(player, object);
}

void BarExit(Player* player, ElementObject* object) {
  TextEditState* state = TextElementStateOf(object);
  // A drag outlives the pointer leaving the element, but a held arrow or page area does not: its
  // timer stops here, as the button may come up elsewhere.
  if (state == nullptr || (state->bar.flags & kBarDragging)) return;
  StopWindowTimer(player, &state->barRepeat);
  if (ReleaseScrollBar(&state->bar)) RedrawBox(player, object);
}

// The hooks get no key of their own; the player's lastKey holds it, and for a typed character its
// code.
int TextKeyDown(Player* player, ElementObject* object) { return EditKeyDown(player, object, player->lastKey); }
int TextKeyUp(Player* player, ElementObject* object) { return EditKeyUp(player, object, player->lastKey); }
int TextCharacter(Player* player, ElementObject* object) {
  return EditCharacter(player, object, static_cast<UINT>(player->lastKey));
}

void TextPressElsewhere(Player* player, ElementObject* object) {
  TextEditState* state = TextElementStateOf(object);
  if (state != nullptr && (state->flags & kTextEditing)) EndEdit(player, object, nullptr);
}

}  // namespace

// Filled by position, so the order here must stay that of the members of ElementInputHooks; note
// that the exit hook comes before the timer hook.
const ElementInputHooks kTextInputHooks = {TextDown,    TextUp,    TextMove,      BarExit,           BarTimer,
                                           TextKeyDown, TextKeyUp, TextCharacter, TextPressElsewhere};

// Runs however the state goes, whether Unbuild resets it or BuildText puts a new one in its place.
// No player is at hand here, so the timer is stopped without one.
TextEditState::~TextEditState() {
  StopWindowTimer(nullptr, &barRepeat);
  ReleaseRunFonts(&document, &PlayerFonts());
}

// Settles the text in steps, each replacing the one before: the placeholder in the editing modes,
// the record's text in the player's language, and the content of a linked file.
void GetTextContent(Player* player, const BYTE* record, std::string* text, int* format, DWORD* flags) {
  *text = {};
  *format = kTextPlain;
  *flags = 0;
  if (player != nullptr && (player->mode == kModeEditing || player->mode == kModeOffscreen)) {
    *text = kEmptyText;
    *format = kTextRich;
    *flags |= kTextPlaceholder;
  }
  const int lang = static_cast<int>(GetPlayerSetting(player, kSettingLanguage));
  DWORD count = 0;
  const BYTE* bytes = CountedBytes(GetRecordAttr(GetAttr(record, kTextElementAttrText), lang, kKindLanguageText), &count);
  // A record with a text, even an empty one, replaces the placeholder and clears its flag. The
  // count bounds the bytes, and a NUL before it ends the text.
  if (bytes != nullptr) {
    *text = std::string(reinterpret_cast<const char*>(bytes), strnlen(reinterpret_cast<const char*>(bytes), count));
    *flags &= ~kTextPlaceholder;
    const LONG code = GetRecordAttrInt(GetAttr(record, kTextElementAttrTextFormat), lang, kKindLanguageInt, 0);
    // The stored format matters only for telling a file name from a text. Whether the text is rich
    // is decided at the end from its first five characters.
    if (static_cast<DWORD>(code) == kFileTypeIsFileName) {
      std::vector<BYTE> file;
      // A file that cannot be read shows a message in its place and leaves early, as its format is
      // already known.
      if (LoadReferencedFile(player, text->c_str(), &file) != 0) {
        *text = kUnreadableText;
        *format = kTextRich;
        return;
      }
      if (FileTypeOfName(text->c_str()) != 0) {
        *text = std::string(reinterpret_cast<const char*>(file.data()), file.size());
        *flags |= kTextOwnsBlock;
      }
    }
  }
  *format = text->compare(0, 5, "{\\rtf") == 0 ? kTextRich : kTextPlain;
  // A linked file may be of any size; more than a text box can show is cut.
  if (*format == kTextPlain && text->size() > kMaxRichTextBytes) text->resize(kMaxRichTextBytes);
}

// The new state is filled completely before it replaces the old one, and it is installed even when
// the rich text reader reports an error, which is only passed back to the caller.
HRESULT BuildText(ElementObject* object, Player* player, const BYTE* record) {
  if (object == nullptr) return E_INVALIDARG;
  auto state = std::make_unique<TextEditState>();
  GetTextContent(player, record, &state->source, &state->format, &state->flags);
  CharFormat format;
  if (player != nullptr && player->surface) {
    // The surface's default font is the starting point for both kinds of text; without a surface
    // CharFormat's own defaults remain. A size of at least 1 is enforced.
    format.height = format.width = std::max(1, player->surface->defaultFontSize);
    format.face = std::string(player->surface->defaultFontFace,
                              strnlen(player->surface->defaultFontFace, sizeof player->surface->defaultFontFace));
  }
  HRESULT result = S_OK;
  if (state->format == kTextRich) {
    result = ReadRichText(state->source.data(), state->source.size(), format, &state->document);
  } else {
    // Colour, alignment and font attributes shape plain text only; rich text brings its own over
    // the defaults. The colour effect is set only if the attribute exists, so that a missing one
    // does not turn into an explicit black.
    const BYTE* colour = GetAttr(record, kAttrColour);
    if (colour != nullptr) {
      format.colour = static_cast<DWORD>(GetAttrInt(record, kAttrColour, 0)) & 0xFFFFFF;
      format.effects |= kEffectColour;
    }
    ParaFormat paragraph;
    const DWORD align = static_cast<DWORD>(GetAttrInt(record, kTextElementAttrAlignment, kDefaultAlignment));
    // The first bit found wins: 0x6 centres, and the default 0x11 aligns left. With none of the
    // three the paragraph keeps its default.
    if (align & 0x1) paragraph.alignment = kAlignLeft;
    else if (align & 0x2) paragraph.alignment = kAlignCentre;
    else if (align & 0x4) paragraph.alignment = kAlignRight;
    const BYTE* font = GetAttr(record, kAttrFont);
    if (font != nullptr) {
      LONG size = GetRecordAttrInt(font, 0, kKindFont, 0);
      // Larger values carry the size in their low 16 bits: 0x10190 gives 0x190, that is 400. If
      // those bits are 0, as in 0x10000, the default size stays.
      if (size > 0xFFFE) size &= 0xFFFF;
      if (size > 0) format.height = format.width = size;
      const std::string face = BlobText(GetRecordAttr(font, 1, kKindFont));
      if (!face.empty()) format.face = face.substr(0, 31);
      format.charset = GetRecordAttrInt(font, 2, kKindFont, 0);
    }
    // Comes after the font attribute because the charset read there selects the code page of the
    // text.
    BuildPlainDocument(PlainTextAsUtf8(state->source, format.charset), format, paragraph, &state->document);
  }
  object->classData = std::move(state);
  return result;
}

// The result of the build is dropped: an element whose text cannot be read is still constructed
// and still gets its input hooks.
HRESULT TextConstruct(ElementObject* object, Player* player, BYTE* record, const PageSource*) {
  BuildText(object, player, record);
  if (object != nullptr) object->inputHooks = &kTextInputHooks;
  return S_OK;
}

HRESULT TextDestroy(ElementObject* object, Player* player, BYTE*) {
  // The capture goes first, so that no pointer events are still directed at an element whose state
  // is gone.
  if (object != nullptr && (object->flags & kObjectCapture)) DropObjectCapture(player, object);
  Unbuild(object);
  return S_OK;
}

HRESULT TextErase(ElementObject* object, Player*, const PixelRect*) {
  TextEditState* state = TextElementStateOf(object);
  if (state != nullptr) {
    // Takes the breaks of the layout out again and marks the document as not laid out, so the next
    // draw measures and breaks it anew, whatever changed in between.
    StripGeneratedRuns(&state->document);
    state->laidOut = false;
  }
  return S_OK;
}

// Together with TextAfterChange this replaces the whole state, so the scroll position and any
// caret or selection in it do not survive such a change.
HRESULT TextBeforeChange(ElementObject* object, Player*, DWORD changes0, DWORD) {
  if (changes0 & kRebuildMask) Unbuild(object);
  return S_OK;
}

HRESULT TextAfterChange(ElementObject* object, Player* player, DWORD changes0, DWORD) {
  if (object != nullptr && (changes0 & kRebuildMask)) BuildText(object, player, object->record);
  return S_OK;
}

namespace {

constexpr int kAttrTextColour = 11;

// The one colour of every run, -1 when they differ.
LONG TextColour(const ElementObject* object) {
  auto* text = const_cast<ElementObject*>(object);
  const TextEditState* state = TextElementStateOf(text);
  // Without a document the record's attribute answers, with 0 if it is missing.
  if (state == nullptr || state->document.runs.empty()) return GetAttrInt(object->record, kAttrTextColour, 0);
  CharFormat common;
  if (GetWholeTextFormat(text, &common) != S_OK || !(common.mask & kMaskColour)) return -1;
  return static_cast<LONG>(common.colour);
}

// The colour of the whole text: attribute 11 and every run, then drawn.
HRESULT SetTextColour(ElementObject* object, Player* player, LONG colour) {
  if (object == nullptr || player == nullptr) return E_INVALIDARG;
  const bool drawn = (object->flags & kObjectDrawn) && player->surface;
  // Erased before anything changes, and drawn again at the end only if it was drawn before, so
  // that setting the colour never makes a hidden text appear.
  if (drawn) EraseObject(player, object, nullptr);
  // The attribute alone would not recolour the text, since the runs hold copies of it or colours
  // from the rich text; therefore both are changed. The runs take just the low 24 bits.
  SetAttr(&object->record, kAttrTextColour, AttrValue::Int(colour));
  CharFormat change;
  change.mask = kMaskColour;
  change.colour = static_cast<DWORD>(colour) & 0xFFFFFF;
  if (TextElementStateOf(object) != nullptr) SetWholeTextFormat(object, nullptr, change);
  if (drawn) DrawObject(player, object, nullptr);
  return S_OK;
}

constexpr ObjectProperty kTextProperties[] = {
    {"fgcolor", TextColour, SetTextColour},
};

}  // namespace

HRESULT TextProperties(ElementObject*, PropertyTable* table) {
  if (table != nullptr) *table = PropertyTable{kTextProperties, static_cast<int>(std::size(kTextProperties))};
  return S_OK;
}

// Works out the box for the text, lays the document out if its width or scale changed, then draws
// under the player lock. A text without room or outside the visible area is no error and gives
// S_OK.
HRESULT DrawTextElement(ElementObject* object, Player* player, BYTE* record, FrameSurface* surface,
                        const PixelRect* clip) {
  if (player == nullptr) return E_INVALIDARG;
  TextEditState* state = TextElementStateOf(object);
  if (surface == nullptr || state == nullptr) return S_OK;
  DesignSize design;
  GetDesignSize(player, &design);
  const LONG W = surface->frameRect.width, H = surface->frameRect.height;
  // Frame pixels per design pixel: a frame 1280 wide over a design of 640 gives 2, and the 16
  // pixel scroll bar becomes 32 wide. A missing design size counts as 640 by 480, which also
  // avoids a division by zero.
  const float sx = static_cast<float>(W) / static_cast<float>(design.width > 0 ? design.width : 640);
  const float sy = static_cast<float>(H) / static_cast<float>(design.height > 0 ? design.height : 480);
  const LONG left = Fraction(W, GetAttrInt(record, kAttrLeftMargin, 0));
  const LONG right = Fraction(W, GetAttrInt(record, kAttrRightMargin, 0));
  const LONG top = Fraction(H, GetAttrInt(record, kAttrTopMargin, 0));
  const LONG bottom = Fraction(H, GetAttrInt(record, kAttrBottomMargin, 0));
  const LONG originX = Fraction(W, GetAttrInt(record, kTextElementAttrOriginX, 0));
  TextScrollBar& bar = state->bar;
  if (static_cast<DWORD>(GetAttrInt(record, kTextElementAttrAlignment, kDefaultAlignment)) & kAlignHasScrollBar) {
    state->flags |= kTextScrollBar;
    bar.width = std::lround(16 * sx);
    bar.arrowHeight = std::lround(16 * sy);
    bar.unit = std::lround(4096 * sy);
  } else {
    state->flags &= ~kTextScrollBar;
    bar = TextScrollBar{};
  }
  // The unit is a step in 1/256 pixel, and 0x80 rounds. At position 3 with a unit of 4096 this is
  // -48: the text starts 48 pixels higher.
  const LONG scrolled = (state->flags & kTextScrollBar) ? ((-bar.position * bar.unit + 0x80) >> 8) : 0;
  const PixelRect box = object->bounds;
  // The offset is added to the top and taken from the height, so scrolling moves the upper edge
  // while the lower one stays. The width is not affected, so scrolling alone needs no new layout.
  const PixelRect inner{box.x + left + originX, box.y + top + scrolled, box.width - left - right - originX - bar.width,
                        box.height - top - bottom - scrolled};
  if (inner.width < 0 || inner.height < 0) return S_OK;
  PixelRect visible = inner;
  if (!IntersectRect(&visible, visible, surface->frameRect) || !IntersectRect(&visible, visible, box)) return S_OK;
  if (clip != nullptr && !IntersectRect(&visible, visible, *clip)) return S_OK;

  TextDocument& doc = state->document;
  // The layout is kept from draw to draw until one of its inputs changes. Generated breaks have to
  // go first, or the old line ends would stay among the new ones.
  if (!state->laidOut || state->layoutWidth != inner.width || state->layoutScaleX != sx || state->layoutScaleY != sy) {
    StripGeneratedRuns(&doc);
    for (TextRun& run : doc.runs) {
      run.format.m11 = sx;
      run.format.m22 = sy;
    }
    // Measuring needs the scale just put into the formats, breaking lines needs the measured
    // widths, and placing needs the lines. The state is marked laid out after all three have
    // succeeded, so a failure is tried again at the next draw.
    if (!MeasureRuns(&doc, &PlayerFonts())) return S_OK;
    if (LayoutTextRuns(&doc, inner.width, sx) != S_OK) return S_OK;
    if (LinePlacement(&doc, inner.width, sx) != S_OK) return S_OK;
    state->laidOut = true;
    state->layoutWidth = inner.width;
    state->layoutScaleX = sx;
    state->layoutScaleY = sy;
  }
  const BYTE* shadow = GetAttr(record, kAttrShadowColour);
  const DWORD shadowColour = static_cast<DWORD>(GetAttrInt(record, kAttrShadowColour, 0)) & 0xFFFFFF;
  const LONG dx = Fraction(W, GetAttrInt(record, kAttrShadowX, 0)), dy = Fraction(H, GetAttrInt(record, kAttrShadowY, 0));

  if (state->flags & kTextScrollBar) {
    float first = 0, last = 0;
    for (const TextRun& run : doc.runs) {
      first = std::min(first, run.top);
      last = std::max(last, run.top + run.lineAscent + run.lineDescent + run.lineGapMax);
    }
    // The height of the text in scroll steps: 800 pixels with a unit of 4096 make 50. It comes
    // from the finished layout, which is why it is set only now.
    bar.total = bar.unit > 0 ? static_cast<LONG>(std::lround((last - first) * 256 / static_cast<float>(bar.unit))) : 0;
  }

  // Held to the end of the function, as DrawEditMarks requires the lock.
  PlayerLockGuard guard(player);
  auto drawRuns = [&](bool asShadow) {
    for (TextRun& run : doc.runs) {
      // Tabs, breaks and the end marker have nothing to draw; they have done their work in the
      // layout.
      if ((run.kind & kRunKinds) != 0 || run.font == nullptr || run.length == 0) continue;
      // run.x is in 1/256 pixel while run.top is in pixels: an x of 640 lies 2.5 pixels from the
      // inner edge.
      const float x0 = static_cast<float>(inner.x) + static_cast<float>(run.x) / 256.0f + (asShadow ? dx : 0);
      const float y0 = static_cast<float>(inner.y) + run.top + (asShadow ? dy : 0);
      const float lineBottom = y0 + run.lineAscent + run.lineDescent + run.lineGapMax;
      if (lineBottom < visible.y || y0 > visible.y + visible.height) continue;
      // A copy, so that the shadow's colour does not get into the document.
      CharFormat format = run.format;
      if (asShadow) {
        format.colour = shadowColour;
        format.effects |= kEffectColour;
      }
      const float rect[4] = {x0, y0, static_cast<float>(inner.x + inner.width) + (asShadow ? dx : 0),
                             static_cast<float>(inner.y + inner.height) + (asShadow ? dy : 0)};
      DrawText(surface, doc.text.data() + run.start, run.length, run.font, &format, rect, &visible);
    }
  };
  state->inner = inner;
  if (visible.width > 0 && visible.height > 0) {
    // The shadow of the whole text comes first; drawn run by run, it could cover letters of a
    // neighbouring run. The caret and selection go on top, by the same `inner` as the text.
    if (shadow != nullptr) drawRuns(true);
    drawRuns(false);
    DrawEditMarks(surface, *state, inner, visible);
  }
  PixelRect column;
  // The bar is drawn last and clipped to its own column, not to `visible`, which leaves the bar's
  // width out.
  if (BarColumn(player, object, *state, &column)) {
    PixelRect barClip = column;
    if (clip == nullptr || IntersectRect(&barClip, barClip, *clip)) DrawScrollBar(surface, &bar, column, &barClip);
  }
  return S_OK;
}

#pragma once
// A presentation (".gvp"): one root `APPL` record whose length is the
// length of the presentation, with its pages, page directory and embedded
// fonts inside it. Only the root's small attributes are read at once; pages,
// their element lists and fonts are read from the open file when needed.
// Every length, count and offset is checked against the presentation's
// bytes, so a truncated or hostile file fails with the codes below.

#include <functional>
#include <vector>

#include "platform/base/WinTypes.h"
#include "programs/player/MemoryBlock.h"

constexpr DWORD kPresentationUnreadable = 30;
constexpr DWORD kPageUnreadable = 20263;
constexpr DWORD kPageNotFound = 20264;

// Attributes the head reader leaves on disk: the pages (15) and the
// embedded fonts (30) of the root, the element list (12) of a page.
constexpr DWORD kRootSkipMask = 0x40008000u;
constexpr DWORD kPageSkipMask = 0x1000u;
constexpr int kPageKeyBytes = 16;

struct Presentation {
  HANDLE file = nullptr;  // not owned: the player opens and closes it
  ULONGLONG base = 0;     // where the presentation starts in the file
  DWORD length = 0;       // the root record's length in the file
  BlockPtr root;          // without the left-out attributes
  // Offsets (from the root's start) of the byte counts of the attributes
  // left out, by index; 0 for one that is absent.
  DWORD leftOutAt[31] = {};
  bool hasPageKey = false;
  BYTE pageKey[kPageKeyBytes] = {};
};

// Reads the root record at `base`; the attributes whose bits are in
// `skipMask` are left on disk. kPresentationUnreadable on any failure.
DWORD LoadPresentationHead(HANDLE file, ULONGLONG base, DWORD skipMask, Presentation* presentation);

// A presentation carried by a packaged player: the player's bytes, the
// presentation, then a trailer of this magic, the u64 offset and the u32
// length of the presentation.
constexpr char kPresentationTrailerMagic[9] = "GLIMPRES";
constexpr DWORD kPresentationTrailerBytes = 20;
constexpr WORD kResourceRcData = 10;
// The offset and size of the resource's data inside the file; only the
// RCDATA resource "PRESENTATION" of language 0 is carried this way.
bool FindResourceInFile(HANDLE file, WORD type, const char* name, WORD language, ULONGLONG* offset, DWORD* size);

// The absolute file offset and length of the named page (case-sensitive).
DWORD LookUpPage(const Presentation& presentation, const char* pageName, ULONGLONG* offset, DWORD* length);

// A page without its element list, which stays on disk (elementsAt, the
// absolute position of its byte count; 0 when the page has none) or, for an
// enciphered page, comes along in memory.
struct LoadedPage {
  BlockPtr record;
  ULONGLONG elementsAt = 0;
  ULONGLONG end = 0;  // the page's last byte + 1 in the file
  BlockPtr elements;  // a list block: byte count, then the element records
};
DWORD LoadPage(const Presentation& presentation, const char* pageName, LoadedPage* page);
// The page's element records, each in a block of its own, in drawing order.
DWORD LoadPageElements(const Presentation& presentation, const LoadedPage& page, std::vector<BlockPtr>* elements);

// Hands each embedded font's face name and the absolute position and size
// of its font bytes to `registerFont`. `fontsAt` is the left-out offset of
// root attribute 30 (0: no fonts). E_FAIL for a font record without name
// or file, kPresentationUnreadable for unreadable bytes.
using EmbeddedFontSink = std::function<void(const char* face, ULONGLONG fontAt, DWORD fontBytes)>;
DWORD RegisterEmbeddedFonts(const Presentation& presentation, DWORD fontsAt, const EmbeddedFontSink& registerFont);

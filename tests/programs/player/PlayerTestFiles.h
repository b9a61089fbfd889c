#pragma once
// Presentation files made by the second writer (tests/programs/player/gvp.py) and
// opened through the player's own file calls.

#include <string>
#include <utility>
#include <vector>

#include "platform/base/WinTypes.h"
#include "programs/player/Player.h"
#include "programs/player/RasterEngine.h"

namespace player_test {

// The fixture written by gvp.py into `linuxPath`; with a key, its pages are
// enciphered. Empty when the script cannot run.
bool WriteFixture(const std::string& linuxPath, const std::string& keyHex = "");
// What gvp.py reads from a file, one fact per line.
std::string ScriptListing(const std::string& linuxPath);
// Opens a Linux path for reading through the player's file calls.
HANDLE OpenForReading(const std::string& linuxPath);
std::vector<unsigned char> ReadBytes(const std::string& linuxPath);
void WriteBytes(const std::string& linuxPath, const std::vector<unsigned char>& bytes);

// An element record with the given Int attributes and, when `blobIndex`
// is 0 or more, one Blob (the text with its zero, or raw bytes).
unsigned char* Element(unsigned int tag, const std::vector<std::pair<int, long>>& ints, int blobIndex = -1,
                       const std::string& blob = "", bool withZero = true);
// The text as a Blob value: its u32 byte count, then its bytes (and a
// closing zero when `withZero`).
std::vector<unsigned char> Blob(const std::string& text, bool withZero = true);
// The records back to back after their u32 byte count (an ElementList).
std::vector<unsigned char> Counted(const std::vector<unsigned char*>& records);
// A colour gradient as a binary PPM in `folder` (a Linux path).
std::string WritePpm(const std::string& folder, int width, int height);
// `ppm` compressed by cjpeg with `options`; empty when cjpeg fails.
std::vector<unsigned char> MakeJpeg(const std::string& folder, const std::string& ppm,
                                    const std::vector<std::string>& options, const std::string& name);

// Three pages of 200 × 100: "One" red with a yellow box (12 to 62, 6 to
// 31) whose click command names "Three" and whose tooltip says "Go to
// page three", and a fitted JPEG at (100, 50);
// "Two" green; "Three" blue with a magenta box there whose command is
// "Back". `rootInts` are further attributes of the presentation (style,
// background colour). Written into `folder` as `name`; its path.
std::string WriteClickShow(const std::string& folder, const std::vector<std::pair<int, long>>& rootInts = {},
                           const std::string& name = "show.gvp");

// Three 640 × 480 pages with scripts. "One": "Button" (0, 0, 160 × 120,
// red) counts its clicks in `clicks` and shows "Three" on the second;
// "Next" (320, 0, green) has the click command ShowNextPage; "Logo" (320,
// 240, blue). "Two": "Back" (0, 0, yellow) with ShowFormerPage. "Three":
// "Bye" over the whole page (magenta), whose click script ends the show.
// Written into `folder` as "show.gvp"; its path.
std::string WriteScriptShow(const std::string& folder, const std::string& rootName = "Scripted");

// One 640 × 480 page "One" wholly covered by "Trap" (magenta), whose click
// script is `script`; the presentation is named "Hostile". Written into
// `folder` as "hostile.gvp"; its path.
std::string WriteHostileShow(const std::string& folder, const std::string& script);

// A player without presentation or window drawing into a 32-bit memory
// frame (its design size is then 640 × 480).
struct FramePlayer {
  PlayerPtr player{CreatePlayer(kModeNoScripts, nullptr)};
  FramePlayer(LONG w, LONG h) {
    InitBlendTables();
    FrameSurface* surface = nullptr;
    CreateMemorySurface(w, h, 32, &surface);
    player->surface.reset(surface);
  }
  void Fill(DWORD colour) {
    FillRectangle(player->surface.get(), colour, PixelRect{0, 0, player->surface->frameRect.width << 8,
                                                           player->surface->frameRect.height << 8}, nullptr);
  }
  DWORD at(LONG x, LONG y) const { return ReadPixel(player->surface.get(), x, y) & 0xFFFFFF; }
};

// The DejaVu Sans file of the system; empty when it is not installed.
std::string DejaVuSansFile();
// One 640 × 480 page "Text" on white: a plain TEXT element (24 pt, dark
// blue, "Lumira 24 pt") at (32, 24) 576 × 60, and a rich one at (32, 110)
// 380 × 340 with a bold and a red run at 48 pt and a paragraph that wraps,
// and ten lines at (440, 110) 168 × 120 with a scroll bar; all in "DejaVu
// Sans", which the presentation carries embedded. The path
// of the file written into `folder`, or empty without the font.
std::string WriteTextShow(const std::string& folder, const std::string& name = "text.gvp");
// One 640 × 480 page "Edit" on white: an empty TEXT field the viewer may
// edit at (80, 60) 160 × 60 and a fixed one showing "ab" at (320, 60) of
// the same size, both in the embedded DejaVu Sans at 24 pt. Empty without
// the font.
std::string WriteEditShow(const std::string& folder, const std::string& name = "edit.gvp");
// The rich text of the second element.
extern const char* const kTextShowRich;

}  // namespace player_test

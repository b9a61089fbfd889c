#pragma once
// The parts of the desktop's drag-and-drop protocol (XDND, version 5) that
// need no X server: what a source's enter message offers, the dropped
// text/uri-list turned into drive-form paths, and the protocol's actions
// against drop effects and key states. Everything read here comes from
// another program, so every count and size is bounded. X atoms and windows
// are carried as the unsigned longs Xlib uses.

#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

#include "platform/base/WinTypes.h"

namespace lumira::com::xdnd {

// The version this side speaks; peers below kMinVersion are not served
// (their position messages carry no time stamp or action).
constexpr int kVersion = 5;
constexpr int kMinVersion = 3;
// More offered types than this are not looked at.
constexpr size_t kMaxOfferedTypes = 64;
// A dropped list larger than this is refused as a whole.
constexpr size_t kMaxDropBytes = size_t{4} << 20;

enum class Action { Nothing, Copy, Move, Link, Ask, Private };

struct EnterMessage {
  unsigned long source = 0;
  int version = 0;
  bool typeListFollows = false;  // the types are in the source's XdndTypeList
  std::vector<unsigned long> inlineTypes;
};

// Reads the five data words of XdndEnter.
EnterMessage ReadEnter(const long words[5]);
// The types a source offers: the listed ones when it has a type list, else
// the inline ones; None entries are left out, and at most kMaxOfferedTypes.
std::vector<unsigned long> OfferedTypes(const EnterMessage& enter, const unsigned long* listed, size_t listedCount);

// The root-window point of XdndPosition's packed coordinates.
POINT PointOfPosition(long packed);
long PackPosition(POINT point);

// Drive-form paths of the files of a dropped text/uri-list (other schemes
// and hosts are left out). False, with no paths, for a list above
// kMaxDropBytes or with more entries than a file-list block takes: a drop
// is taken whole or not at all.
bool DroppedFiles(std::string_view uriList, std::vector<std::string>& paths);
// Dropped text as far as its first zero; false above kMaxDropBytes.
bool DroppedText(std::string_view bytes, std::string& text);

// MK_ bits of an X modifier and button mask.
DWORD KeyStateOfModifiers(unsigned int mask);
DWORD EffectOfAction(Action action);
// The action answering `effect`: `preferred` when the effect includes it,
// else copy, move, link in that order; None for no effect.
Action ActionOfEffect(DWORD effect, Action preferred);
// The action a drag asks for with these keys, as the desktop's file
// managers read them: Ctrl+Shift link, Ctrl copy, Shift move, else the
// first of copy, move, link that is allowed.
Action ActionForKeys(DWORD keyState, DWORD allowed);

}  // namespace lumira::com::xdnd

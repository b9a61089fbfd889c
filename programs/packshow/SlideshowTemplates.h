#pragma once
// The template presentations the generator starts from: 900 for a program
// (its overlay page "State" carries the control bar), 910 for a
// screensaver (the same page without elements). Both root scripts drive the
// timed show; the generator adds the onConstruct script that sets it up.

#include "platform/base/WinTypes.h"

constexpr int kProgramTemplate = 900;
constexpr int kScreensaverTemplate = 910;

// A new block holding the whole template presentation; null for a number
// that names no template.
BYTE* LoadSlideshowTemplate(int number);

#pragma once
// How the information dialog arranges its template at run time: which
// answer buttons a flags word asks for, how far the text grows (or the
// dialog shrinks into the place of a hidden check box), and where the
// button row and the help button go. Rectangles are client coordinates.

#include <array>

#include "platform/base/Geometry.h"
#include "platform/base/WinTypes.h"

// The answer buttons' control ids by position, 0 where the set has none.
using InformationButtonIds = std::array<int, 4>;
InformationButtonIds InformationButtonsFor(UINT flags);

struct InformationTemplate {
  UINT flags = 0;
  UINT messageId = 0;
  CRect text;
  // The text as measured word-wrapped within the text control's width.
  int measuredTextHeight = 0;
  bool hasIcon = false;
  CRect icon;
  bool checkBoxShown = false;
  CRect checkBox;
  bool frameVisible = false;
  CRect frame;
  // The template rectangle of the button at each position; a position
  // whose control is missing is skipped.
  std::array<bool, 4> buttonExists{};
  std::array<CRect, 4> buttons;
  CRect helpButton;
};

struct InformationLayout {
  // How much the dialog window grows (negative: shrinks).
  int delta = 0;
  CRect text;
  CRect checkBox;
  CRect frame;
  std::array<CRect, 4> buttons;
  // The position that gets the focus and the default style, -1 for none.
  int defaultPosition = -1;
  bool helpShown = false;
  CRect helpButton;
};

InformationLayout LayOutInformation(const InformationTemplate& dialog);

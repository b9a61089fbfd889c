/*
 * Converts between slider positions and zoom factors on a logarithmic scale, and builds the zoom
 * menu from its table of rows.
 */
#include "video/fullscreen/FullscreenZoom.h"

#include <cmath>

#include "foundation/text/ProgramText.h"
#include "app/skin/MenuSkin.h"
#include "skin/core/menus/CRV_Menu.h"

namespace fullscreen_zoom {

namespace {
// ln(400) / 1000, about 0.00599: one step multiplies the zoom by about 1.006.
double StepLog() { return std::log(kLargest / kSmallest) / kSteps; }
}  // namespace

double ZoomAt(int position) { return kSmallest * std::exp(position * StepLog()); }

// Adding 0.5 before the cast rounds: zoom 2.0 lies at 615.7 and gives 616. Nothing is clamped, so
// a zoom above 20 gives a position above 1000.
int PositionOf(double zoom) { return static_cast<int>(std::log(zoom / kSmallest) / StepLog() + 0.5); }

bool IsWorthSending(double zoom, double current) { return std::fabs(zoom - current) > kSmallestChange; }

double MenuZoom(unsigned command) {
  switch (command) {
    case kZoom1To1Command:
      return 1.0;
    case kZoom1To2Command:
      return 2.0;
    case kZoom2To1Command:
      return 0.5;
    default:
      return 0;
  }
}

void BuildZoomMenu(CRV_Menu& menu, bool stretchSmall) {
  menu.CreatePopupMenu();
  for (const MenuRow& row : kMenuRows) {
    // Separator rows carry no text, so they are sorted out before the text is looked up.
    if (!row.command)
      menu.AppendMenu(MF_SEPARATOR, 0, nullptr);
    else
      menu.AppendMenu(MF_STRING | (row.command == kStretchSmallCommand && stretchSmall ? MF_CHECKED : 0u),
                      row.command, ProgramText(row.textId, row.text).GetString());
  }
  ApplySkinToMenu("MAINMENU", menu);
}

}  // namespace fullscreen_zoom

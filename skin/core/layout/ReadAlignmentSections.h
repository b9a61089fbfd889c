#pragma once
// Reads the alignment rules of a dialog layout file: the sections
// "ALIGNMENT1", "ALIGNMENT2", ... up to the first one missing fill the
// layout sets 0, 1, ...; every key of a section holds one rule
//
//   control, reference, left, top, right, bottom anchor, flags[, left, top, right, bottom distance]
//
// with anchors and flags written as symbolic expressions ("RVGUI_LEFT",
// "RVGUI_SIZEX|RVGUI_CENTERY", "0"). Blanks and tabs are ignored. A rule with
// an anchor not allowed for its edge, flags without a size or centring flag,
// the wrong number of fields, a distance beyond a million pixels or a control
// that cannot be found is skipped; a section's keys after its 1024th are
// ignored.

#include <functional>
#include <string>

class CRVIniFileReader;
class CRVLayoutManager;
class CRVStringAndIntTable;
class CWnd;

// The control id registered for a name, -1 when there is none.
using ControlIdLookup = std::function<int(const std::string& name)>;

// Controls and references are found among `dialog`'s children by numeric
// identifier first, then by the id `idForName` gives for the name; an empty
// or unknown reference stands for the dialog. `names` reads the symbolic
// expressions (no table: every expression reads 0). The number of rules
// handed to the manager and accepted.
int ReadAlignmentSections(CRVIniFileReader* reader, CRVLayoutManager* manager, CWnd* dialog,
                          const CRVStringAndIntTable* names, const ControlIdLookup& idForName);

#pragma once
// The designer's rows for the control classes beyond the button and the
// label, in two groups. Each creatable row turns the class's skin template
// into the control's init record option by option: a template option bit
// selects the same step of the control's Init, fed from the template
// fields that bit reads.

#include <vector>

#include "skin/core/dialogs/DesignerControlClasses.h"

// Colour frame, level meter, colour table, knob and point field.
const std::vector<RVDesignerClass>& PanelDesignerClasses();
// Edit, combo box, list box, spin button, rich edit, date picker, list
// control, status bar and tabs (the last three get their window only). The skinned scroll bars of the edit, list
// box and rich edit get the bar's own default parts: the bar templates
// they name are not turned into bar set-ups yet.
const std::vector<RVDesignerClass>& FieldDesignerClasses();
// Slider and scroll bar; a scroll bar's parts are made from the button,
// slider and static templates its template names.
const std::vector<RVDesignerClass>& BarDesignerClasses();

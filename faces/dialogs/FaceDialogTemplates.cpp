/*
 * Builds the layouts of the face recognition dialog, the manual face dialog and the similarity
 * search page in code and puts them into the program's resource table. Ensure is the way in: it
 * looks the id up first and runs the matching builder only when the table has no such dialog. A
 * builder starts from ModalDialogFrame, appends its controls through the small helpers, which end
 * in Add, and registers the built template under its id. The order of the calls is the order of
 * the controls in the template, which Windows also uses as tab order.
 */
#include "faces/dialogs/FaceDialogTemplates.h"

#include "platform/user/CommonControls.h"
#include "platform/user/Controls.h"
#include "platform/user/DialogTemplate.h"
#include "platform/user/ResourceTable.h"
#include "platform/user/User.h"
#include "ui/dialogs/TemplateItem.h"

namespace face_templates {

namespace {

using lumira::user::DialogDescription;
using lumira::user::ResourceTable;

// A control added with `visible` false keeps its place and id but lacks WS_VISIBLE, so it stays
// out of sight until code shows it.
void Add(DialogDescription& d, const char* className, DWORD style, short x, short y, short cx, short cy, int id,
         const char* title, bool visible = true) {
  d.items.push_back(TemplateItem(className, (visible ? WS_VISIBLE : 0) | style, x, y, cx, cy, id, title));
}
// WS_TABSTOP is added for each control made here, so check boxes and radio buttons passed through
// `style` can be reached by keyboard too. Without a style the result is a plain push button.
void Button(DialogDescription& d, short x, short y, short cx, short cy, int id, const char* title, DWORD style = 0,
            bool visible = true) {
  Add(d, "Button", WS_TABSTOP | style, x, y, cx, cy, id, title, visible);
}
// A frame lets clicks through to the controls inside it, as group boxes do.
void Group(DialogDescription& d, short x, short y, short cx, short cy, int id, const char* title) {
  // Calls Add and not Button, so that the frame does not become a tab stop.
  Add(d, "Button", BS_GROUPBOX, x, y, cx, cy, id, title);
  d.items.back().exStyle |= WS_EX_TRANSPARENT;
}
void Label(DialogDescription& d, short x, short y, short cx, short cy, int id, const char* title, bool visible = true) {
  Add(d, "Static", SS_LEFT, x, y, cx, cy, id, title, visible);
}
// SS_NOTIFY makes the static control report clicks to the dialog; a plain static control sends
// none.
void Picture(DialogDescription& d, short x, short y, short cx, short cy, int id) {
  Add(d, "Static", SS_NOTIFY, x, y, cx, cy, id, "");
}

void RegisterRecognition(ResourceTable& table) {
  DialogDescription d = ModalDialogFrame("Identify persons", 668, 430);
  // Added to the frame's own style, so the user can resize and maximize this dialog.
  d.style |= WS_THICKFRAME | WS_MAXIMIZEBOX;
  Picture(d, 14, 17, 416, 312, 6097);
  Label(d, 14, 333, 416, 10, 5832, "File");
  Button(d, 14, 348, 90, 14, 6101, "<< Previous image");
  Button(d, 110, 348, 90, 14, 6102, "Next image >>");
  Button(d, 206, 348, 50, 14, 6111, "Start", 0, false);
  Button(d, 262, 348, 50, 14, 6112, "End", 0, false);
  Button(d, 340, 348, 90, 14, 6105, "Highlight face", 0, false);
  Label(d, 7, 382, 430, 10, 5835, "* You can highlight all unfound faces with a rectangle.");
  // The persons list is made by the dialog over this area.
  Add(d, "Static", 0, 451, 17, 203, 150, 6103, "", false);
  Picture(d, 451, 172, 96, 96, 6098);
  Button(d, 553, 172, 101, 14, 6099, "<< Previous face");
  Button(d, 553, 190, 101, 14, 6100, "Next face >>");
  Button(d, 553, 208, 101, 14, 4436, "Ignore");
  Button(d, 553, 226, 101, 14, 6104, "New person");
  // The default button of the dialog, which Enter presses. It starts without a caption, and
  // BS_MULTILINE lets a longer one wrap within its 34 units of height.
  Button(d, 444, 278, 217, 34, 4437, "", BS_MULTILINE | BS_DEFPUSHBUTTON);
  Button(d, 444, 318, 60, 14, 6371, "Learn");
  Button(d, 510, 318, 151, 14, 6372, "Always learn for each allocation", BS_AUTOCHECKBOX);
  Label(d, 444, 340, 217, 20, 5834, "STATUS");
  Add(d, "Static", 0, 444, 370, 217, 8, 6136, "");
  Button(d, 444, 408, 60, 14, 6337, "Fullscreen");
  Button(d, 536, 408, 60, 14, 57670, "Help");
  Button(d, 601, 408, 60, 14, IDCANCEL, "Close");
  Group(d, 7, 5, 430, 372, 5867, "Picture");
  Group(d, 444, 5, 217, 268, 5869, "Persons");
  table.Register(ResourceTable::Kind::Dialog, kRecognition, d.Build());
}

void RegisterManualFace(ResourceTable& table) {
  DialogDescription d = ModalDialogFrame("Add a new face", 300, 214);
  Picture(d, 14, 17, 136, 156, 6098);
  // This label and the next share one place and both start hidden, so at most one of them should
  // be shown at a time.
  Label(d, 171, 17, 115, 8, 5830, "Currently selected:", false);
  Label(d, 171, 17, 115, 8, 5832, "Instructions for making...", false);
  Label(d, 171, 30, 115, 110, 5834, "WIZARD...");
  Button(d, 171, 120, 115, 12, 6107, "Left eye", BS_AUTOCHECKBOX | WS_DISABLED, false);
  Button(d, 171, 134, 115, 12, 6108, "Right eye", BS_AUTOCHECKBOX | WS_DISABLED, false);
  Button(d, 171, 148, 115, 12, 6109, "Mouth", BS_AUTOCHECKBOX | WS_DISABLED, false);
  Button(d, 171, 162, 60, 14, 6110, "Back");
  Button(d, 179, 190, 55, 14, IDOK, "OK", BS_DEFPUSHBUTTON);
  Button(d, 238, 190, 55, 14, IDCANCEL, "Cancel");
  Group(d, 7, 5, 150, 176, 5867, "Face");
  Group(d, 164, 5, 129, 176, 5868, "Selection");
  table.Register(ResourceTable::Kind::Dialog, kManualFace, d.Build());
}

void RegisterSimilaritySearch(ResourceTable& table) {
  // A page of the search dialog, inside its tab control; the dialog has
  // the buttons.
  DialogDescription d = ModalDialogFrame("Search for similar motifs", 266, 168);
  // Replaces the whole style instead of adding to it, so that the page loses caption and frame.
  // DS_CONTROL lets the Tab key move between the page and the dialog around it.
  d.style = WS_CHILD | DS_CONTROL | DS_SETFONT;
  Picture(d, 14, 16, 48, 48, 5249);
  Label(d, 68, 16, 184, 8, 5035, "Testimage.jpg");
  Label(d, 68, 26, 184, 8, 5034, "Static");
  // WS_GROUP starts the pair of buttons that picks the kind of search.
  Button(d, 68, 40, 184, 10, 5239, "Search for duplicates", BS_AUTORADIOBUTTON | WS_GROUP);
  Button(d, 68, 52, 184, 10, 5240, "Similarity search", BS_AUTORADIOBUTTON);
  Label(d, 14, 16, 0, 0, 5236, "", false);
  Label(d, 14, 16, 0, 0, 5237, "", false);
  // A second WS_GROUP starts the buttons for the range. Without it they would belong to the pair
  // above, and choosing a folder would clear the kind of search.
  Button(d, 14, 88, 238, 10, 5374, "In all photo files", BS_AUTORADIOBUTTON | WS_GROUP);
  Button(d, 14, 100, 238, 10, 5376, "In current folder", BS_AUTORADIOBUTTON);
  Button(d, 14, 112, 100, 10, 5377, "In the following folder", BS_AUTORADIOBUTTON);
  // The height of 80 includes the list that drops down, not just the closed box.
  Add(d, "ComboBox", CBS_DROPDOWNLIST | WS_VSCROLL | WS_TABSTOP, 120, 111, 132, 80, 5611, "");
  Button(d, 14, 128, 100, 10, 5375, "For the period", BS_AUTORADIOBUTTON);
  Add(d, DATETIMEPICK_CLASS, WS_TABSTOP, 120, 127, 58, 13, 5032, "");
  Label(d, 182, 129, 12, 8, 5318, "to");
  Add(d, DATETIMEPICK_CLASS, WS_TABSTOP, 194, 127, 58, 13, 5033, "");
  Label(d, 14, 146, 238, 8, 5278, "%d photos");
  Group(d, 7, 5, 252, 66, 5608, "Search for");
  Group(d, 7, 76, 252, 86, 5607, "Search in database");
  table.Register(ResourceTable::Kind::Dialog, kSimilaritySearch, d.Build());
}

}  // namespace

// Can be called before each use of a dialog: an id found in the table returns at once, and an id
// other than the three known ones registers nothing.
void Ensure(UINT id) {
  auto& table = ResourceTable::Instance();
  if (table.Find(ResourceTable::Kind::Dialog, id)) return;
  if (id == kRecognition)
    RegisterRecognition(table);
  else if (id == kManualFace)
    RegisterManualFace(table);
  else if (id == kSimilaritySearch)
    RegisterSimilaritySearch(table);
}

}  // namespace face_templates

#pragma once
// What both variants of the information dialog do at start and on the way
// out, whatever their base class: lay the template out for the text and
// the flags, keep the buttons in step with the "do not show again" box,
// and remember the answer the box names.

#include "platform/base/CString.h"
#include "platform/base/WinTypes.h"

class CWnd;

struct InformationContent {
  CString text;
  UINT messageId = 0;
  UINT flags = 0;
  // -1 for none; becomes -1 when the dialog has no check box.
  int defaultAnswer = -1;
  CString caption;
};

// Lays the dialog out; false when it gave the focus to a control itself.
bool ArrangeInformationDialog(CWnd& dialog, InformationContent& content);
// While the box is ticked only the answer it names (and Cancel) can be
// pressed.
void UpdateRememberingButtons(CWnd& dialog, const InformationContent& content);
// The "?" button: the help topic of the message id.
void ShowInformationHelp(const InformationContent& content);
// Remembers the answer when the box is ticked and the store exists.
void RememberInformationAnswer(bool ticked, int answer, const InformationContent& content);

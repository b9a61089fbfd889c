#pragma once
// The notice a start-up ini carries for the first window of a run: its
// text in an information box, with the ini's caption, its help button when
// asked for and its "do not show again" id.

class CRVIniFile;
class CWnd;

// False, with nothing shown, when the ini is not open or holds no text.
bool ShowStartupNotice(CRVIniFile& ini, CWnd* parent);

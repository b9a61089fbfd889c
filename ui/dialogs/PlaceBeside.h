#pragma once
// Where the small windows that work on a list's item open: right of the
// list, aligned with its top, kept on the work area of the list's monitor.

class CWnd;

void PlaceBeside(CWnd& window, CWnd* list);

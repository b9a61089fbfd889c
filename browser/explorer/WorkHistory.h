#pragma once
// The main window's work history: the folders of the explorer list that the
// user last worked in (newest last). The main window hands its list here so
// that the explorer can show it under "Progress"; null while there is none.

class CBrowseHistoryList;

void SetWorkHistoryList(CBrowseHistoryList* history);
CBrowseHistoryList* GetWorkHistoryList();

#pragma once
// The rating popup as the file lists open it over a file's rating band,
// registered for the program's run.

void RegisterRatingPopup();
void UnregisterRatingPopup();

#pragma once
// Gives the main window the face commands of the file lists' menus.

void RegisterFaceDialogs();

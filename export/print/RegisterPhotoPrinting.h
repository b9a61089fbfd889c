#pragma once
// Offers photo printing to the main window's Print button.

void RegisterPhotoPrinting();

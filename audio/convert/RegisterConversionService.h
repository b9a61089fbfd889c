#pragma once
// Makes the conversion manager the main window's conversion service, so
// that its "Convert" commands reach it, and the batch converter the
// controller's converter of the pictures it sends by e-mail. Called by the program entry at
// start; `on` false withdraws it and ends the manager.

void RegisterConversionService(bool on);

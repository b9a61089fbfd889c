#pragma once
// Offers picture export to the main window's Export button and to the
// photo commands' export key.

void RegisterPictureExport();

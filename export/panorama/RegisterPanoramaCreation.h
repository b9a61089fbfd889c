#pragma once
// Registers "Create panorama..." with the main window.
void RegisterPanoramaCreation();

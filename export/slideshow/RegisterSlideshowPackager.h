#pragma once
// Offers the slideshow packager to the main window's "Slideshow as
// program" and "Slideshow as screensaver" commands.

void RegisterSlideshowPackager();

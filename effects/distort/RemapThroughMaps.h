#pragma once
// Remaps the current image-processing group's frame through a builder's
// maps, reading from a copy; pixels whose map entry lies outside the source
// keep their value. `clear` blackens the frame first. False without a frame
// or maps.

class CIplEffectMaps;

bool RemapThroughMaps(CIplEffectMaps& maps, int strength, bool clear);

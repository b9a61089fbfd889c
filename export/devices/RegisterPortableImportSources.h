#pragma once
// Lets the camera import list the phones and players of the device list
// and copy their photos, videos and sounds, and add by hand a phone that
// no device plug-in recognises.

#include <memory>

class CPortableDevices;
class IPortableSources;

void RegisterPortableImportSources();
// The import's view of `devices` (the program's own device list when null).
std::unique_ptr<IPortableSources> MakePortableImportSources(std::unique_ptr<CPortableDevices> devices = nullptr);

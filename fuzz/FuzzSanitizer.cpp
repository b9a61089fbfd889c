// Leaks inside libraries the targets call and cannot mend are not findings
// of this code: fontconfig keeps parts of its configuration after a reload
// of the font list, ImageMagick's ping of some damaged BMPs drops the
// reading settings it cloned, and libgphoto2's USB port driver, which it
// loads to look a port up even for a card, drops the device list libusb
// gave it. Every other leak still ends a run.
extern "C" const char* __lsan_default_suppressions() {
  return "leak:libfontconfig.so\nleak:libMagickCore-6.Q16.so\nleak:libusb_get_device_list\n";
}

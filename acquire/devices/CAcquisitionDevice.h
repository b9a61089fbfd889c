#pragma once
// The camera rows' view of a camera the acquisition module has selected:
// its folders and items, and the transfer of one item into a file. The
// module answers in its own item objects; each is wrapped here once, so
// that a row owns its wrapper and the module's item with it.

#include "browser/items/IAcquisitionDevice.h"

struct IRVWIA;
struct IRVWIAItem;

class CAcquisitionDeviceItem final : public IAcquisitionDeviceItem {
 public:
  // Takes over `item`.
  explicit CAcquisitionDeviceItem(IRVWIAItem* item) : m_item(item) {}

  void Release() override;
  int GetKind() override;
  int GetFormat() override;
  CString GetName() override;
  CString GetFullItemName() override;
  CString GetExtension() override;
  BOOL GetDimensions(int* width, int* height) override;
  BOOL GetDate(SYSTEMTIME* date) override;
  ULONGLONG GetSize() override;
  BOOL GetThumbnail(std::vector<BYTE>* packed) override;

  IRVWIAItem* ModuleItem() const { return m_item; }

 private:
  ~CAcquisitionDeviceItem() override;
  IRVWIAItem* m_item;
};

class CAcquisitionDevice final : public IAcquisitionDevice {
 public:
  // `module` (not owned) is the acquisition module with the camera
  // selected.
  explicit CAcquisitionDevice(IRVWIA* module) : m_module(module) {}

  IAcquisitionDeviceItem* GetFirstItem() override;
  IAcquisitionDeviceItem* GetNextItem() override;
  BOOL SetCurrentItem(IAcquisitionDeviceItem* item) override;
  BOOL TransferItem(const char* fullItemName, const char* targetPath) override;

 private:
  IAcquisitionDeviceItem* Wrap(IRVWIAItem* item);
  IRVWIA* m_module;
};

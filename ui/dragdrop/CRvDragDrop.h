#pragma once
// The program's drop target: whatever is dragged over a registered window
// becomes one reference-counted drop-data object (a list of file paths in
// drive form, or a text in UTF-8) that the window's three handlers see. A
// drop always reports "no effect" to the source, so that a move dragged in
// from another program never deletes that program's files.

#include <atomic>

#include "platform/base/CString.h"
#include "platform/base/CStringArray.h"
#include "platform/com/Ole.h"

class CRvDragDrop : public IDropTarget {
 public:
  class IDropData {
   public:
    virtual ~IDropData() = default;
    // 0 for the interface itself, 1 text, 2 files.
    virtual int GetType() const { return 0; }
    LONG AddRef() { return ++m_references; }
    // Deletes the object at 0.
    LONG Release();

   private:
    std::atomic<LONG> m_references{0};
  };
  class CDroppedFiles : public CStringArray, public IDropData {
   public:
    int GetType() const override { return 2; }
  };
  class CDroppedText : public CString, public IDropData {
   public:
    explicit CDroppedText(const CString& text) : CString(text) {}
    int GetType() const override { return 1; }
  };

  CRvDragDrop() = default;
  CRvDragDrop(const CRvDragDrop&) = delete;
  CRvDragDrop& operator=(const CRvDragDrop&) = delete;

  HRESULT Register(HWND window);
  HRESULT Revoke(HWND window);
  HWND GetRegisteredWindow() const { return m_window; }

  HRESULT QueryInterface(REFIID iid, void** object) override;
  ULONG AddRef() override;
  // Deletes the object when the count reaches 0.
  ULONG Release() override;
  HRESULT DragEnter(IDataObject* data, DWORD keyState, POINTL point, DWORD* effect) override;
  HRESULT DragOver(DWORD keyState, POINTL point, DWORD* effect) override;
  HRESULT DragLeave() override;
  HRESULT Drop(IDataObject* data, DWORD keyState, POINTL point, DWORD* effect) override;

  virtual ~CRvDragDrop();

  virtual void OnDropData(IDropData* data, POINT lastPoint) = 0;
  virtual HRESULT OnDragEnterData(DWORD keyState, IDropData* data, DWORD* effect) = 0;
  virtual HRESULT OnDragOverData(DWORD keyState, int x, int y, DWORD* effect, IDropData* data) = 0;
  // Releases what `data` holds, then reads the data object: a file list
  // first, else text, else wide text. TRUE when `data` holds something.
  virtual BOOL ExtractDropData(IDataObject* object, IDropData*& data);

  IDropData* GetCurrentData() const { return m_data; }

 private:
  std::atomic<LONG> m_references{0};
  IDropData* m_data = nullptr;  // one reference held
  POINT m_lastPoint{0, 0};
  HWND m_window = nullptr;
};

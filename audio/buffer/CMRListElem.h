#pragma once
// One link of the program's circular lists (CMRList): the item it points at
// and its two neighbours. A sentinel links to itself.

class CMRListElem {
 public:
  // A sentinel: previous, next and data all point at the element itself.
  CMRListElem();
  // Linked into the circle right after `after`.
  CMRListElem(CMRListElem* after, void* data);
  // Unlinks the element, joining its neighbours.
  virtual ~CMRListElem();
  CMRListElem(const CMRListElem&) = delete;
  CMRListElem& operator=(const CMRListElem&) = delete;

  void* GetData() const { return m_data; }
  // Answers the previous data.
  void* SetData(void* data);
  CMRListElem* Next() const { return m_next; }
  CMRListElem* Prev() const { return m_prev; }
  // Null where the circle comes back to the element itself.
  CMRListElem* NextOrNull() const;
  CMRListElem* PrevOrNull() const;

 private:
  CMRListElem* m_prev;
  CMRListElem* m_next;
  void* m_data;
};

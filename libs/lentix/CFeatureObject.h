#pragma once
// The feature object for one element type, with its byte encoding:
// version 3 written (2-byte version and kind, the name and the element
// type name, then "Param", "Quant" and "MAT" sub-blocks), versions up to 3
// read. A float object may be stored as bytes through a quantiser: the one
// its stored table describes, or the default of its kind.

#include <map>
#include <vector>

#include "libs/lentix/CFeatureObjectBase.h"
#include "libs/lentix/CQuantModule.h"
#include "libs/lentix/zorm/HeapMatrix.h"

template <typename T>
class CFeatureObject : public CFeatureObjectBase {
 public:
  CFeatureObject() = default;
  CFeatureObject(std::string name, int16_t kind) : m_kind(kind), m_name(std::move(name)) {}
  CFeatureObject(const CFeatureObject& other, bool copyMatrix);
  // An excerpt of the other's rows: skip and duration in milliseconds.
  CFeatureObject(const CFeatureObject& other, unsigned skipMs, unsigned durationMs);
  CFeatureObject& operator=(const CFeatureObject&) = delete;

  static const std::string& elementTypeName();

  std::size_t readFromBuffer(const unsigned char* bytes, std::size_t length) override;
  std::size_t writeToBuffer(unsigned char* out, std::size_t capacity) override;
  std::size_t streamSize() override;
  void storeSettings() override;
  unsigned getDurationMs() const override;
  bool isEmpty() const override { return m_matrix.isEmpty(); }
  SFeatureMatrixView getMatrixView() const override;
  const std::string& getName() const override { return m_name; }
  const std::string& getElementType() const override { return elementTypeName(); }
  std::unique_ptr<CFeatureObjectBase> createCopy(unsigned skipMs, unsigned durationMs) const override;
  unsigned skipMs(unsigned ms) override;
  uint32_t append(const CFeatureObjectBase& other) override;
  uint32_t reserveRows(unsigned extraRows) override;
  int16_t getKind() const override { return m_kind; }
  void printParameters(std::ostream& out) override;
  float getMsPerRow() const override { return m_msPerRow; }
  void clear() override;
  void setIntParam(const std::string& name, int32_t value) override;
  void setFloatParam(const std::string& name, float value) override;
  void setStringParam(const std::string& name, const std::string& value) override;
  bool getIntParam(int32_t& value, const std::string& name, bool remove) override;
  bool getFloatParam(float& value, const std::string& name, bool remove) override;
  bool getStringParam(std::string& value, const std::string& name, bool remove) override;

  void setName(const std::string& name) { m_name = name; }
  virtual void setDefaultMsPerRow();
  virtual void takeSettings();
  virtual bool hasSameSettings(const CFeatureObjectBase& other) const;

  void setMsPerRow(float msPerRow) { m_msPerRow = msPerRow; }
  HeapMatrix<T>& matrix() { return m_matrix; }
  const HeapMatrix<T>& matrix() const { return m_matrix; }
  const std::map<std::string, std::string>& stringParams() const { return m_strParams; }
  const std::map<std::string, int32_t>& intParams() const { return m_intParams; }
  const std::vector<unsigned char>& quantTable() const { return m_quantTable; }
  // The module parsed from the stored table, or null.
  const CQuantModule<float>* streamQuantiser() const { return m_streamQuant.get(); }
  const CQuantModule<float>* defaultQuantiser() const { return m_defaultQuant.get(); }

  // The stored table parsed into the stream quantiser; returns the bytes
  // parsed (0 when the matrix has no columns).
  std::size_t parseQuantTable();
  // The default quantiser of the kind; returns the columns it covers.
  uint32_t makeDefaultQuantiser();

 protected:
  // Takes and removes an integer parameter the subclass's settings need;
  // throws "missing parameter: <name>" when there is none.
  int32_t takeRequiredIntParam(const char* name);

 private:
  void prepareQuantisers();
  std::size_t matrixSize() const;
  std::size_t readMatrix(const unsigned char* bytes, std::size_t length);
  std::size_t writeMatrix(unsigned char* out, std::size_t capacity);
  CQuantModule<float>* activeQuantiser() const;

  int16_t m_kind = 0;
  std::string m_name;
  float m_msPerRow = 0.0f;
  std::map<std::string, std::string> m_strParams;
  std::map<std::string, int32_t> m_intParams;
  bool m_quantInclusive = false;
  std::vector<unsigned char> m_quantTable;
  HeapMatrix<T> m_matrix;
  std::unique_ptr<CQuantModule<float>> m_defaultQuant;
  std::unique_ptr<CQuantModule<float>> m_streamQuant;
};

template <>
const std::string& CFeatureObject<float>::elementTypeName();
template <>
const std::string& CFeatureObject<unsigned char>::elementTypeName();
template <>
const std::string& CFeatureObject<unsigned int>::elementTypeName();

extern template class CFeatureObject<float>;
extern template class CFeatureObject<unsigned char>;
extern template class CFeatureObject<unsigned int>;

// The float objects the identification library makes for itself.
std::unique_ptr<CFeatureObject<float>> CreateFloatFeatureObject(const char* name, int16_t kind);

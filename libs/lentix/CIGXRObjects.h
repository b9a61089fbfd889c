/*
 * Declares the objects a host works with: a manager creates databases, extractors and containers,
 * extractors fill containers, and databases search with them and answer with a result list. They
 * all take their reference counting from CIGXRCounted. The database and the extractor each hold
 * one of two engines, a counted HMM object or an owned class of the library, and hasEngine() tells
 * whether construction succeeded.
 */
#pragma once
// The interface objects of the identification library: the container, the
// result list, the database and the manager. Counts start at 0; each is
// handed out after one AddRef.

#include <memory>
#include <string>
#include <vector>

#include "libs/lentix/IFaceAnalyzer.h"
#include "libs/lentix/IGXRManager.h"
#include "libs/lentix/IGXRXtr.h"
#include "libs/lentix/IGXR_Xtr.h"
#include "libs/lentix/IGXR_Container.h"
#include "libs/lentix/IGXR_Database.h"
#include "libs/lentix/IHmmDatabase.h"

// Implements the counting once for every interface. Objects must come from new, because the last
// Release deletes them, and the interface needs a virtual destructor for that. The count is a
// plain int, so threads sharing an object must serialise these calls.
template <typename Interface>
class CIGXRCounted : public Interface {
 public:
  int AddRef() override { return ++m_refs; }
  int Release() override {
    // Returns the references that remain: from 2 it answers 1, from 1 it deletes the object and
    // answers 0.
    if (--m_refs > 0) {
      return m_refs;
    }
    delete this;
    return 0;
  }

 private:
  int m_refs = 0;
};

class CIGXRContainer : public CIGXRCounted<IGXRContainer> {
 public:
  CIGXRContainer();
  EGXRReturn Save(IGXR_CBStream& stream) override;
  EGXRReturn Load(IGXR_CBStream& stream) override;
  EGXRReturn GetFeatureVersion(char* buf, int& len) override;
  EGXRReturn CopyTo(IGXRContainer*& target) override;
  // The pointer is borrowed and is valid only while the container lives.
  IGXR_Container* content() { return m_content.get(); }

 private:
  std::unique_ptr<IGXR_Container> m_content;
};

class CIGXRT_IdsVec : public CIGXRCounted<IGXRT_IdsVec> {
 public:
  explicit CIGXRT_IdsVec(std::vector<S_FacePerson> results) : m_results(std::move(results)) {}
  int Count() override { return static_cast<int>(m_results.size()); }
  EGXRReturn Get(int index, S_FacePerson& out) override;

 private:
  std::vector<S_FacePerson> m_results;
};

class CIGXRDatabase : public CIGXRCounted<IGXRDatabase> {
 public:
  CIGXRDatabase(IGXRManager::E_GXR_Type type, int param, IGXR_Container* sysData, IGXRManager::E_GXR_Param typeParam);
  ~CIGXRDatabase() override;
  bool hasEngine() const { return m_hmm != nullptr || m_class != nullptr; }

  EGXRReturn ClearDatabase() override;
  EGXRReturn GetSupportedFeatureVersions(char* buf, int& len) override;
  EGXRReturn GetLastError(char* buf, int& len) override;
  int GetSize() override;
  EGXRReturn AddFeature(IGXRContainer* features, unsigned int featureId, int personId) override;
  EGXRReturn Train() override;
  bool IsTrained() override;
  EGXRReturn RemoveFeature(unsigned int featureId) override;
  EGXRReturn Search(IGXRContainer* query, unsigned int maxResults, int mode, IGXRT_IdsVec*& out) override;
  EGXRReturn SetSearchParam(E_GXR_SearchParams which, float percent) override;
  bool GetSearchParam(E_GXR_SearchParams which, float& percent) override;
  EGXRReturn Save(IGXR_CBStream& stream) override;
  EGXRReturn Load(IGXR_CBStream& stream) override;
  void DumpDatabase(std::ostream& out, std::vector<IppImage>& images, std::vector<int32_t>& personIds,
                    int flag) override;

 private:
  // A counted object, released by the destructor. It is set only for the HMM type, and m_class
  // only for the others.
  IHmmDatabase* m_hmm = nullptr;
  std::unique_ptr<IGXR_Database> m_class;
  // Save and Load decide by the type as well as by the engine.
  IGXRManager::E_GXR_Type m_type;
  // Written by Search, Save and Load only.
  std::string m_lastError;
};

class CIGXRXtr : public CIGXRCounted<IGXRXtr> {
 public:
  CIGXRXtr(IGXRManager::E_GXR_Type type, IGXR_Container* sysData, IGXRManager::E_GXR_Param typeParam);
  ~CIGXRXtr() override;
  bool hasEngine() const { return m_class != nullptr || m_analyzer != nullptr; }
  EGXRReturn ExtractByPosition(IGXRContainer*& out, IGXRBitmap& image, CExifInfoBase* exif,
                               const S_Position& position) override;
  EGXRReturn ExtractByPoints(IGXRContainer*& out, IGXRBitmap& image, CExifInfoBase* exif,
                             const S_FacePoints& points) override;

 private:
  // The body is in the source file, next to its two callers.
  template <typename Class, typename Analyze>
  EGXRReturn extract(IGXRContainer*& out, IGXRBitmap& image, Class byClass, Analyze byAnalyzer);

  std::unique_ptr<IGXR_Xtr> m_class;
  IFaceAnalyzer* m_analyzer = nullptr;
};

class CIGXRManager : public CIGXRCounted<IGXRManager> {
 public:
  CIGXRManager();
  EGXRReturn GetVersion(char* buf, int& len) override;
  EGXRReturn CreateDatabase(E_GXR_Type type, IGXRDatabase*& out, int param, IGXRContainer* sysData,
                            E_GXR_Param typeParam) override;
  EGXRReturn CreateExtractor(E_GXR_Type type, IGXRXtr*& out, IGXRContainer* sysData, E_GXR_Param typeParam) override;
  EGXRReturn CreateContainer(IGXRContainer*& out) override;

 private:
  // Fetched once by the constructor; empty when the HMM library gives no text.
  std::string m_hmmVersion;
};

// The library's own version text.
const std::string& getDllVersion();

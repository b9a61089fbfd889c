#pragma once
// The class engine of the eigenface (type 0) and photo (type 1) databases.
// Every method throws GXR_Exception.

#include <istream>
#include <memory>
#include <ostream>
#include <string>
#include <vector>

#include "libs/lentix/CCfyMirvo.h"
#include "libs/lentix/FaceRecords.h"
#include "libs/lentix/IGXR_Container.h"
#include "libs/lentix/LentixExport.h"

class CLentixMultiClassifier;

class LENTIX_EXPORT IGXR_Database {
 public:
  IGXR_Database(int type, int param, IGXR_Container* sysData, int typeParam);
  ~IGXR_Database();
  IGXR_Database(const IGXR_Database&) = delete;
  IGXR_Database& operator=(const IGXR_Database&) = delete;

  void clearDatabase();
  unsigned getDatabaseSize();
  void addFeature(IGXR_Container& features, unsigned int featureId, int personId);
  void train();
  bool trained();
  void removeFeature(unsigned int featureId);
  const std::vector<S_FacePerson>& search(IGXR_Container& query, unsigned int maxResults, int mode);
  void setSearchParam(int which, float percent);
  bool getSearchParam(int which, float& percent);
  void save(std::ostream& out);
  void load(std::istream& in);
  const std::vector<std::string>& getSupportedFeatureVersions() const { return m_versions; }
  int type() const { return m_type; }
  CCfyMirvo* eigenfaces() { return m_mirvo.get(); }
  CLentixMultiClassifier* photos() { return m_photos.get(); }

 private:
  std::vector<std::string> m_versions;
  int m_type;
  std::vector<S_FacePerson> m_results;
  std::unique_ptr<CCfyMirvo> m_mirvo;
  std::unique_ptr<CLentixMultiClassifier> m_photos;
};

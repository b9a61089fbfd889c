#include "libs/lentix/CMultiFeatAdapt.h"


#include "libs/lentix/AdapterFactory.h"
#include "libs/lentix/CAudioSignContainer.h"
#include "libs/lentix/zorm/MatrixFunctions.h"
#include "libs/lentix/zorm/StandardException.h"
#include "platform/kernel/DebugStream.h"

namespace {

HeapVector<float> FirstRow(const HeapMatrix<float>& m) {
  HeapVector<float> v;
  if (m.rows() > 0) {
    v.assign(m.row(0));
  }
  return v;
}

}  // namespace

void CMultiFeatAdapt::init(const SClassifierParams& params, const CAudioSignMulti& system) {
  m_params = params;
  m_totalWidth = 0;
  std::map<std::string, SFeatureData> features;
  const CAudioSignContainer sys(system);
  for (std::size_t k = 0; k < m_params.m_multiFeatNames.size(); ++k) {
    const std::string& name = m_params.m_multiFeatNames[k];
    if (!sys.hasFeature(name + "_MEAN") || !sys.hasFeature(name + "_STD") ||
        !sys.hasFeature(name + "_TRANSFORMATION")) {
      throw StandardException("CMultiFeatAdapt::init, not all feature available that needed");
    }
    if (k >= m_params.m_normVarVec.size()) {
      throw StandardException("CMultiFeatAdapt::init, no kept width for " + name);
    }
    SFeatureData data;
    data.mean = FirstRow(sys.getMatrix(name + "_MEAN"));
    data.std = FirstRow(sys.getMatrix(name + "_STD"));
    const HeapMatrix<float>& t = sys.getMatrix(name + "_TRANSFORMATION");
    const auto width = static_cast<int32_t>(m_params.m_normVarVec[k] + 0.5f);
    m_totalWidth += width;
    if (width < 0) {
      throw ZORMException("wrongs values", "zorm/matrix_func", 517);
    }
    zorm::copyBlock(t, data.transform, 0, t.rows(), t.cols() - static_cast<uint32_t>(width),
                    static_cast<uint32_t>(width));
    data.adapter = CreateAdapterByName(name, m_params.m_adaptParam);
    features[name] = std::move(data);
  }
  m_features = std::move(features);
  m_global = SGlobalData();
  if (sys.hasFeature("MULTIFEAT_LDA_MEAN") && sys.hasFeature("MULTIFEAT_LDA_STD") &&
      sys.hasFeature("MULTIFEAT_LDA_TMAT")) {
    m_global.mean = FirstRow(sys.getMatrix("MULTIFEAT_LDA_MEAN"));
    m_global.std = FirstRow(sys.getMatrix("MULTIFEAT_LDA_STD"));
    m_global.transform = sys.getMatrix("MULTIFEAT_LDA_TMAT");
  } else {
    CDebugStream() << "CMultiFeatAdapt::init no LDA data available in sys.afp" << std::endl;
  }
}

HeapMatrix<float>& CMultiFeatAdapt::process(const CAudioSignMulti& container, HeapMatrix<float>& out) {
  const CAudioSignContainer query(container);
  uint32_t column = 0;
  for (std::size_t k = 0; k < m_params.m_multiFeatNames.size(); ++k) {
    const std::string& name = m_params.m_multiFeatNames[k];
    CFeatureObject<float>* feature = query.getFeature(name);
    if (feature == nullptr) {
      throw StandardException("CMultiFeatAdapt::process, feature not found: " + name);
    }
    if (k == 0) {
      out.setSize(feature->matrix().rows(), static_cast<uint32_t>(m_totalWidth));
      std::fill_n(out.data(), out.count(), 0.0f);
    }
    SFeatureData& data = m_features.at(name);
    HeapMatrix<float> work;
    if (data.adapter) {
      data.adapter->Adapt(feature, work, false);
    } else {
      work = feature->matrix();
    }
    zorm::normaliseRows(work, data.mean, data.std);
    const HeapMatrix<float> projected = zorm::multiply(work, data.transform);
    zorm::pasteBlock(out, projected, column, 0);
    column += projected.cols();
  }
  if (m_global.transform.rows() > 0 && m_global.transform.cols() > 0) {
    zorm::normaliseRows(out, m_global.mean, m_global.std);
    out = zorm::multiply(out, m_global.transform);
  }
  return out;
}

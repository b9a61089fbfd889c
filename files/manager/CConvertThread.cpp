#include "files/manager/CConvertThread.h"

int CConvertThread::QueueJob(IConvertJob* job, DWORD value1, DWORD value2, DWORD value3) {
  std::shared_ptr<IConvertJob> owned(job);
  if (!owned || GetQueuedCount() >= MaxQueued) return 0;
  ConvertRequest request;
  request.job = std::move(owned);
  request.values[0] = value1;
  request.values[1] = value2;
  request.values[2] = value3;
  request.number = m_nextNumber++;
  const int number = request.number;
  return Push(std::move(request)) ? number : 0;
}

void CConvertThread::Process(ConvertRequest& request) {
  request.job->SetJobNumber(request.number);
  request.job->Run(request.values[0], request.values[1], request.values[2]);
}

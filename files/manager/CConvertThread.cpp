/*
 * Numbers and queues conversion jobs, runs each on the worker thread and lets another thread abort
 * the running one.
 */
#include "files/manager/CConvertThread.h"

int CConvertThread::QueueJob(IConvertJob* job, DWORD value1, DWORD value2, DWORD value3) {
  // Owned before the checks, so a refused job is deleted too.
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
  {
    std::lock_guard<std::mutex> hold(m_runningLock);
    m_running = request.job;
  }
  // Runs without m_runningLock; otherwise StopJobs could not reach Abort until the job had ended.
  request.job->Run(request.values[0], request.values[1], request.values[2]);
  std::lock_guard<std::mutex> hold(m_runningLock);
  m_running.reset();
}

void CConvertThread::StopJobs() {
  {
    std::lock_guard<std::mutex> hold(m_runningLock);
    if (m_running) m_running->Abort();
  }
  Stop(TRUE, TRUE);
}

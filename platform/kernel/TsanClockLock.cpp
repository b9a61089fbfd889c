// Built only into ThreadSanitizer builds (cmake/Lumira.cmake links it into
// every program and library). Neither GCC 12's nor clang 14's runtime
// intercepts pthread_mutex_clocklock, which libstdc++'s timed mutexes call
// for every try_lock_for and try_lock_until: the sanitizer never saw those
// locks and called each matching unlock one of an unlocked mutex. This
// definition, found before the C library's, takes the same lock through
// pthread_mutex_timedlock, which the runtime models; the monotonic deadline
// becomes a wall-clock one, so a wall clock set back meanwhile lengthens
// the wait (only in these builds).

#include <pthread.h>
#include <time.h>

#include <cerrno>

extern "C" int pthread_mutex_clocklock(pthread_mutex_t* mutex, clockid_t clock, const struct timespec* deadline) {
  if (clock == CLOCK_REALTIME) return pthread_mutex_timedlock(mutex, deadline);
  if (clock != CLOCK_MONOTONIC || !deadline) return EINVAL;
  timespec now{}, wall{};
  clock_gettime(CLOCK_MONOTONIC, &now);
  clock_gettime(CLOCK_REALTIME, &wall);
  constexpr long long kBillion = 1000000000LL;
  long long left = (static_cast<long long>(deadline->tv_sec) - now.tv_sec) * kBillion + deadline->tv_nsec - now.tv_nsec;
  if (left < 0) left = 0;
  const long long at = static_cast<long long>(wall.tv_sec) * kBillion + wall.tv_nsec + left;
  const timespec until{static_cast<time_t>(at / kBillion), static_cast<long>(at % kBillion)};
  return pthread_mutex_timedlock(mutex, &until);
}

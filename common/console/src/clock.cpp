/*
 * Takes the system's wall-clock time once and splits it into local calendar fields.
 */
#include <sys/time.h>

#include <ctime>

#include "console/clock.hpp"

namespace console {

DateTime SystemClock::now() const {
  timeval tv{};
  gettimeofday(&tv, nullptr);
  std::tm tm{};
  localtime_r(&tv.tv_sec, &tm);
  DateTime d;
  d.year = tm.tm_year + 1900;
  d.month = tm.tm_mon + 1;
  d.day = tm.tm_mday;
  d.dayOfWeek = tm.tm_wday;
  d.hour = tm.tm_hour;
  d.minute = tm.tm_min;
  d.second = tm.tm_sec;
  // Division cuts off rather than rounds, so 999999 microseconds give 99, not 100.
  d.hundredths = static_cast<int>(tv.tv_usec / 10000);
  return d;
}

}  // namespace console

/*
 * Makes the browser's local date the source of CalendarDate's today, passed from JavaScript as one
 * integer.
 */
#include "platform/backends/web/local_date.h"

#include <emscripten.h>

#include "platform/calendar_date.h"

// clang-format off
EM_JS(int, tessel_local_date, (), {
  var now = new Date();
  return now.getFullYear() * 10000 + (now.getMonth() + 1) * 100 + now.getDate();
});
// clang-format on

namespace Platform::Backends::Web {

void LocalDate::Install() {
  CalendarDate::SetTodaySource([] {
    const int date = tessel_local_date();
    // 20240307 splits into 2024, 3 and 7.
    return CalendarDate{date / 10000, date / 100 % 100, date % 100};
  });
}

}  // namespace Platform::Backends::Web

#pragma once

namespace Platform::Backends::Web {

// Today's date as the browser's own Date has it, in the device's time zone: the C library's
// time zone code would ask the same Date, at the cost of its tables in the download.
class LocalDate {
 public:
  // Makes Platform::CalendarDate::Today() ask the browser.
  static void Install();
};

}  // namespace Platform::Backends::Web

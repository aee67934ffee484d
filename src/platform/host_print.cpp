#include "platform/host.h"

namespace ui {

// A host without a printer: no dialog, and no job starts.
std::optional<int> Host::PrintDialog() {
  return std::nullopt;
}
bool Host::BeginPrintJob(const std::string&) {
  return false;
}
bool Host::PrintPages(print::PrintDocument&) {
  return false;
}
bool Host::EndPrintJob() {
  return false;
}

}  // namespace ui

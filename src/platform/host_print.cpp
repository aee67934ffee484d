#include "platform/host.h"

namespace ui {

// A host without a printer: no dialog, and no job starts.
std::optional<int> Host::PrintDialog(const std::string&) {
  return std::nullopt;
}
bool Host::BeginPrintJob(const std::string&, const std::string&) {
  return false;
}
bool Host::PrintPages(print::PrintDocument&) {
  return false;
}
bool Host::EndPrintJob() {
  return false;
}

}  // namespace ui

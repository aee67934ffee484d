#include "common/window_requests.h"

#include <utility>

namespace shell {

void WindowRequests::Request(WindowRequest request) {
  log_.push_back(request);
  auto it = openers_.find(request.name);
  if (it != openers_.end() && it->second) it->second(request);
}

void WindowRequests::Request(std::string_view name, WindowShow how) {
  WindowRequest r;
  r.name = std::string(name);
  r.how = how;
  Request(std::move(r));
}

void WindowRequests::SetOpener(const std::string& name, Opener opener) {
  openers_[name] = std::move(opener);
}

const WindowRequest* WindowRequests::Last(std::string_view name) const {
  for (auto it = log_.rbegin(); it != log_.rend(); ++it)
    if (it->name == name) return &*it;
  return nullptr;
}

void WindowRequests::SetReferenceBox(const std::string& name, ReferenceBox box) {
  boxes_[name] = std::move(box);
}

void WindowRequests::RemoveReferenceBox(const std::string& name) {
  boxes_.erase(name);
}

const ReferenceBox* WindowRequests::FindReferenceBox(std::string_view name) const {
  auto it = boxes_.find(name);
  return it == boxes_.end() ? nullptr : &it->second;
}

}  // namespace shell

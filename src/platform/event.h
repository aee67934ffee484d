#pragma once
// Events of the form and grid models: a list of handlers. A window wires its
// controls' events to its own procedures in its constructor.

#include <functional>
#include <utility>
#include <vector>

namespace ui {

template <class... Args>
class Event {
 public:
  using Handler = std::function<void(Args...)>;

  void connect(Handler h) { handlers_.push_back(std::move(h)); }
  void clear() { handlers_.clear(); }
  bool empty() const { return handlers_.empty(); }

  // Arguments passed by reference (a `Cancel` flag, a key code) can be
  // changed by the handlers, as the program's event procedures expect.
  void operator()(Args... args) const {
    // Handlers may connect further handlers while running: iterate by index.
    for (size_t i = 0; i < handlers_.size(); ++i) handlers_[i](args...);
  }

 private:
  std::vector<Handler> handlers_;
};

}  // namespace ui

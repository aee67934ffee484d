#pragma once
// Projects of every shape the reports must agree on, made from the two
// shipped examples (and one budget typed from nothing) by a table of edits:
// each fee option on its own and a few together, the custom fee formula,
// the three stages, both bill settings, odd quantities, an item of mixed
// pricing, a long bill. Each shape opens, is edited as a user would edit it
// and is calculated with F5; the report checks then read it as it stands.

#include <functional>
#include <string>
#include <vector>

#include "boq/item_fixture.h"
#include "platform/scripted_host.h"

class App;

namespace shapes {

enum class Base { Budget, Bill, Scratch };

// What an edit works on: the opened project and the person at the screen.
struct Editor {
  App& app;
  ui::ScriptedHost& host;

  ui::Grid& Sheet();
  // The first row whose trimmed name is `name`; 0 when none.
  int Row(const std::string& name);
  // The first quota row of that number; 0 when none.
  int QuotaRow(const std::string& number);
  // Every costed quota row: a number above 10000, no "DJ" row above it.
  std::vector<int> QuotaRows();
  void Set(int r, int c, const std::string& text);
  // The item (bill) or quota row `name` and the quota rows under it take
  // quantity `q`.
  void Quantity(const std::string& name, const std::string& q);
};

struct Shape {
  std::string name;  // a test name: letters and digits only
  std::string what;  // what it is, as a cost engineer says it
  Base base = Base::Budget;
  // Lines of the example's file before it opens (the long bill).
  std::function<void(std::vector<std::string>&)> file;
  std::function<void(Editor&)> edit;
  // 附01 and 附02 with 保留2位小数 ticked.
  bool twoDecimals = false;
  // F5's question about resources without a price, answered 是 (go on with
  // 0), as a new project asks it.
  bool unpricedQuestion = false;
};

const std::vector<Shape>& All();
const Shape& Named(const std::string& name);
std::vector<std::string> Names();

}  // namespace shapes

// A test over one shape: Make opens, edits and calculates it; the report
// window's steps of ItemReportTest then read it.
class ShapeFixture : public ItemReportTest {
 protected:
  // False (with a failure) when the shape could not be made or its F5
  // showed a message.
  bool Make(const shapes::Shape& shape);
  bool Make(const std::string& name) { return Make(shapes::Named(name)); }
};

#pragma once
// The procedures that build, lay out and export each report, by the names
// the report catalogue gives them. The report modules register theirs; a
// name nobody registered yet is recorded as a request and stands in with
// an empty table of one sheet (builders), an empty sheet (layouts) or a
// workbook of one empty sheet named after the report (exporters).

#include <functional>
#include <map>
#include <string>
#include <vector>

class frmdywj;
class frmdyyl;
namespace xls {
class Workbook;
}

namespace report {

class ReportProcedures {
 public:
  // Each reports whether it succeeded; a failure has shown its own message.
  using Builder = std::function<bool(frmdywj&)>;
  using Layout = std::function<bool(frmdyyl&)>;
  // Writes the report into the fresh workbook it is given; the report
  // window saves it afterwards.
  using Exporter = std::function<bool(frmdywj&, xls::Workbook&)>;

  void SetBuilder(const std::string& name, Builder b) { builders_[name] = std::move(b); }
  void SetLayout(const std::string& name, Layout l) { layouts_[name] = std::move(l); }
  void SetExporter(const std::string& name, Exporter e) { exporters_[name] = std::move(e); }
  const Builder* FindBuilder(const std::string& name) const { return Find(builders_, name); }
  const Layout* FindLayout(const std::string& name) const { return Find(layouts_, name); }
  const Exporter* FindExporter(const std::string& name) const { return Find(exporters_, name); }

  // The procedures asked for that nobody registered, "frmdywj.xd01bg", in order.
  void Record(std::string name) { requests_.push_back(std::move(name)); }
  const std::vector<std::string>& Requests() const { return requests_; }

 private:
  template <class M>
  static const typename M::mapped_type* Find(const M& m, const std::string& name) {
    auto it = m.find(name);
    return it == m.end() ? nullptr : &it->second;
  }
  std::map<std::string, Builder> builders_;
  std::map<std::string, Layout> layouts_;
  std::map<std::string, Exporter> exporters_;
  std::vector<std::string> requests_;
};

}  // namespace report

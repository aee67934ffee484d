#include "shell/registry_settings.h"

#include <cstdlib>

#include "common/modpubvar.h"
#include "platform/paths.h"
#include "platform/textfile.h"
#include "platform/vb.h"

namespace shell {

int16_t SettingInt16(const std::string& text) {
  return vb::CInt16(vb::CDbl(text));
}
int32_t SettingInt32(const std::string& text) {
  return vb::CLng(vb::CDbl(text));
}
double SettingDouble(const std::string& text) {
  return vb::CDbl(text);
}

bool SettingBool(const std::string& text) {
  std::string t = vb::LCase(vb::Trim(text));
  if (t == "true") return true;
  if (t == "false") return false;
  return vb::CDbl(text) != 0;
}

namespace {

std::string Get(const platform::SettingsStore& s, const char* section, const char* key,
                const char* def) {
  return s.GetSetting(kAppName, section, key, def);
}

std::string Num(double v) {
  return vb::CStr(v);
}

}  // namespace

void ReadDisplaySettings(const platform::SettingsStore& s, ModPubVar& pub) {
  // Read into locals first: a bad value leaves the globals as they were.
  int32_t c1 = SettingInt32(Get(s, "ColorSet", "xystp", "12582912"));
  int32_t c2 = SettingInt32(Get(s, "ColorSet", "mystp", "32768"));
  int32_t c3 = SettingInt32(Get(s, "ColorSet", "jystp", "16512"));
  int32_t c4 = SettingInt32(Get(s, "ColorSet", "xmystp", "8421376"));
  int32_t back = SettingInt32(Get(s, "ColorSet", "bgystp", "-2147483643"));
  int32_t cell = SettingInt32(Get(s, "ColorSet", "bgdystp", "14737632"));
  int32_t line = SettingInt32(Get(s, "ColorSet", "bgwxystp", "14737632"));
  int16_t a1 = SettingInt16(Get(s, "ColorSet", "xdqsdp", "1"));
  int16_t a2 = SettingInt16(Get(s, "ColorSet", "mdqsdp", "1"));
  int16_t a3 = SettingInt16(Get(s, "ColorSet", "jdqsdp", "1"));
  int16_t a4 = SettingInt16(Get(s, "ColorSet", "xmdqsdp", "1"));
  int16_t compact = SettingInt16(Get(s, "SheetSet", "Ijjpbh", "0"));
  pub.LevelColour1 = c1;
  pub.LevelColour2 = c2;
  pub.LevelColour3 = c3;
  pub.LevelColour4 = c4;
  pub.GridBackColour = back;
  pub.CellBackColour = cell;
  pub.GridLineColour = line;
  pub.LevelAlign1 = a1;
  pub.LevelAlign2 = a2;
  pub.LevelAlign3 = a3;
  pub.LevelAlign4 = a4;
  pub.CompactMixCodes = compact;
}

WindowPlacement ReadWindowPlacement(const platform::SettingsStore& s) {
  WindowPlacement p;
  p.top = SettingDouble(Get(s, "Settings", "MainTop", "0"));
  p.height = SettingDouble(Get(s, "Settings", "MainHeight", "0"));
  p.left = SettingDouble(Get(s, "Settings", "MainLeft", "0"));
  p.width = SettingDouble(Get(s, "Settings", "MainWidth", "0"));
  p.maximised = (p.height == 0 && p.width == 0) || p.left < 0 || p.top < 0;
  return p;
}

Environment ReadEnvironment(const platform::SettingsStore& s) {
  Environment e;
  e.adjustTab0 = SettingInt16(Get(s, "Environment", "Filetzym", "0"));
  e.adjustTab1 = SettingInt16(Get(s, "Environment", "Filechym", "0"));
  e.fixedCols = SettingInt32(Get(s, "Environment", "Filegdls", "0"));
  e.fixedGridLines = SettingInt32(Get(s, "Environment", "Filegdxs", "1"));
  e.sequentialNumbers = SettingBool(Get(s, "Environment", "Filesxbh", "False"));
  e.inputMethod = SettingInt32(Get(s, "Environment", "Filesrf", "1")) != 0;
  e.autosaveMinutes = SettingDouble(Get(s, "Environment", "Ibcshj", "0"));
  e.hideQuotaSearch = SettingInt16(Get(s, "Environment", "Pdde22", "0"));
  return e;
}

StartKind StartKindFrom(int16_t kind, int16_t sub) {
  if (kind != 1 && kind != 2 && kind != 3 && kind != 5 && kind != 6) {
    kind = 3;
    sub = 88;
  }
  if (kind != 3) kind = 1;
  StartKind k;
  k.projectKind = kind;
  k.projectSubKind = sub;
  k.newProjectKind = kind == 1 ? 1 : (sub == 88 ? 88 : 3);
  return k;
}

StartKind ReadStartKind(const platform::SettingsStore& s) {
  return StartKindFrom(SettingInt16(Get(s, "Environment", "Filesstyle1", "3")),
                       SettingInt16(Get(s, "Environment", "Filesstyle2", "88")));
}

platform::Result SaveAllSettings(const platform::SettingsStore& s, const SavedState& st,
                                 const ModPubVar& pub) {
  const WindowPlacement& p = st.placement;
  const Environment& e = st.environment;
  auto num = [](double v) { return Num(v); };
  const std::pair<const char*, std::pair<const char*, std::string>> entries[] = {
      {"Settings", {"MainTop", p.maximised ? "0" : num(p.top)}},
      {"Settings", {"MainHeight", p.maximised ? "0" : num(p.height)}},
      {"Settings", {"MainLeft", p.maximised ? "0" : num(p.left)}},
      {"Settings", {"MainWidth", p.maximised ? "0" : num(p.width)}},
      {"Environment", {"Filesstyle1", num(st.projectKind)}},
      {"Environment", {"Filesstyle2", num(st.projectSubKind)}},
      {"Environment", {"Filestitle", st.projectFilePath}},
      {"Environment", {"Filetzym", num(e.adjustTab0)}},
      {"Environment", {"Filechym", num(e.adjustTab1)}},
      {"Environment", {"Filegdls", num(e.fixedCols)}},
      {"Environment", {"Filegdxs", num(e.fixedGridLines)}},
      {"Environment", {"Filesxbh", e.sequentialNumbers ? "True" : "False"}},
      {"Environment", {"Filesrf", e.inputMethod ? "1" : "0"}},
      {"Environment", {"Ibcshj", num(e.autosaveMinutes)}},
      {"Environment", {"Pdde22", num(e.hideQuotaSearch)}},
      {"ColorSet", {"xystp", num(pub.LevelColour1)}},
      {"ColorSet", {"mystp", num(pub.LevelColour2)}},
      {"ColorSet", {"jystp", num(pub.LevelColour3)}},
      {"ColorSet", {"xmystp", num(pub.LevelColour4)}},
      {"ColorSet", {"bgystp", num(pub.GridBackColour)}},
      {"ColorSet", {"bgdystp", num(pub.CellBackColour)}},
      {"ColorSet", {"bgwxystp", num(pub.GridLineColour)}},
      {"ColorSet", {"xdqsdp", num(pub.LevelAlign1)}},
      {"ColorSet", {"mdqsdp", num(pub.LevelAlign2)}},
      {"ColorSet", {"jdqsdp", num(pub.LevelAlign3)}},
      {"ColorSet", {"xmdqsdp", num(pub.LevelAlign4)}},
      {"SheetSet", {"lflpd", num(pub.ShowFeeRatesOnPopup)}},
      {"SheetSet", {"Ijjpbh", num(pub.CompactMixCodes)}},
  };
  for (const auto& [section, kv] : entries) {
    platform::Result r = s.SaveSetting(kAppName, section, kv.first, kv.second);
    if (!r) return r;
  }
  return platform::Result::Ok();
}

// ---- File association ----

AssociationFiles AssociationPaths(const std::filesystem::path& dataHome) {
  return {dataHome / "mime" / "packages" / "qelmo.xml",
          dataHome / "applications" / "qelmo.desktop"};
}

std::string DesktopExecValue(const std::filesystem::path& program) {
  // Quoted argument first (", `, $ and \ escaped inside the quotes), then
  // the string escape of the key file, which doubles every backslash.
  std::string quoted = "\"";
  for (char ch : program.string()) {
    if (ch == '"' || ch == '`' || ch == '$' || ch == '\\') quoted += '\\';
    if (ch == '%') {
      quoted += "%%";
      continue;
    }
    if (ch == '\n' || ch == '\r') continue;
    quoted += ch;
  }
  quoted += '"';
  std::string value;
  for (char ch : quoted) {
    if (ch == '\\') value += '\\';
    value += ch;
  }
  return value + " %f";
}

std::string DesktopEntryText(const std::filesystem::path& program) {
  return "[Desktop Entry]\n"
         "Type=Application\n"
         "Name=橡岭土地整理\n"
         "Comment=土地整理项目概预算\n"
         "Exec=" +
         DesktopExecValue(program) +
         "\n"
         "MimeType=application/x-qelmo-document;\n"
         "Terminal=false\n"
         "Categories=Office;\n";
}

std::string MimeTypeXmlText() {
  return "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n"
         "<mime-info xmlns=\"http://www.freedesktop.org/standards/shared-mime-info\">\n"
         "  <mime-type type=\"application/x-qelmo-document\">\n"
         "    <comment>qelmo document</comment>\n"
         "    <glob pattern=\"*.qel\"/>\n"
         "  </mime-type>\n"
         "</mime-info>\n";
}

namespace {
platform::Result WriteIfChanged(const std::filesystem::path& path, const std::string& text,
                                bool& wrote) {
  std::string old;
  if (std::filesystem::exists(path) && textfile::ReadBytes(path, old) && old == text)
    return platform::Result::Ok();
  std::error_code ec;
  std::filesystem::create_directories(path.parent_path(), ec);
  platform::Result r = textfile::WriteBytes(path, text);
  if (r) wrote = true;
  return r;
}
}  // namespace

platform::Result RegisterFileAssociation(const std::filesystem::path& dataHome,
                                         const std::filesystem::path& program, bool& wrote) {
  wrote = false;
  AssociationFiles f = AssociationPaths(dataHome);
  platform::Result r = WriteIfChanged(f.mimeXml, MimeTypeXmlText(), wrote);
  if (!r) return r;
  return WriteIfChanged(f.desktopEntry, DesktopEntryText(program), wrote);
}

std::filesystem::path UserDataHome() {
  const char* xdg = std::getenv("XDG_DATA_HOME");
  if (xdg && *xdg && std::filesystem::path(xdg).is_absolute()) return xdg;
  return std::filesystem::path(platform::UserHome()) / ".local" / "share";
}

}  // namespace shell

#include "shell/registry_settings.h"

#include <cstdlib>
#include <optional>

#include "common/frmzhuct.h"
#include "common/modpubvar.h"
#include "platform/paths.h"
#include "platform/textfile.h"
#include "platform/to_integer.h"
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

// A stored value that cannot be read is passed over: the default stands, as
// for a missing value, and the exit steps write a good one over it. A
// damaged settings file must not stop every start.
template <class Convert>
auto Read(const platform::SettingsStore& s, const char* section, const char* key, const char* def,
          Convert convert) {
  try {
    return convert(Get(s, section, key, def));
  } catch (const vb::RuntimeError&) {
    return convert(def);
  }
}
int32_t Int32(const platform::SettingsStore& s, const char* section, const char* key,
              const char* def) {
  return Read(s, section, key, def, SettingInt32);
}
int16_t Int16(const platform::SettingsStore& s, const char* section, const char* key,
              const char* def) {
  return Read(s, section, key, def, SettingInt16);
}
double Double(const platform::SettingsStore& s, const char* section, const char* key,
              const char* def) {
  return Read(s, section, key, def, SettingDouble);
}

}  // namespace

void ReadDisplaySettings(const platform::SettingsStore& s, ModPubVar& pub) {
  int32_t c1 = Int32(s, "ColorSet", "xystp", "12582912");
  int32_t c2 = Int32(s, "ColorSet", "mystp", "32768");
  int32_t c3 = Int32(s, "ColorSet", "jystp", "16512");
  int32_t c4 = Int32(s, "ColorSet", "xmystp", "8421376");
  int32_t back = Int32(s, "ColorSet", "bgystp", "-2147483643");
  int32_t cell = Int32(s, "ColorSet", "bgdystp", "14737632");
  int32_t line = Int32(s, "ColorSet", "bgwxystp", "14737632");
  int16_t a1 = Int16(s, "ColorSet", "xdqsdp", "1");
  int16_t a2 = Int16(s, "ColorSet", "mdqsdp", "1");
  int16_t a3 = Int16(s, "ColorSet", "jdqsdp", "1");
  int16_t a4 = Int16(s, "ColorSet", "xmdqsdp", "1");
  int16_t compact = Int16(s, "SheetSet", "Ijjpbh", "0");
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
  p.top = Double(s, "Settings", "MainTop", "0");
  p.height = Double(s, "Settings", "MainHeight", "0");
  p.left = Double(s, "Settings", "MainLeft", "0");
  p.width = Double(s, "Settings", "MainWidth", "0");
  // Twips far beyond any screen (a million is some 66 000 pixels) are no
  // placement at all: the window opens maximised.
  for (double v : {p.top, p.height, p.left, p.width}) {
    const std::optional<int32_t> twips = vb::ToInteger<int32_t>(v);
    if (!twips || *twips < -1000000 || *twips > 1000000) return WindowPlacement{};
  }
  p.maximised = (p.height == 0 && p.width == 0) || p.left < 0 || p.top < 0;
  return p;
}

Environment ReadEnvironment(const platform::SettingsStore& s) {
  Environment e;
  e.adjustTab0 = Int16(s, "Environment", "Filetzym", "0");
  e.adjustTab1 = Int16(s, "Environment", "Filechym", "0");
  e.fixedCols = Int32(s, "Environment", "Filegdls", "0");
  e.fixedGridLines = Int32(s, "Environment", "Filegdxs", "1");
  e.sequentialNumbers = Read(s, "Environment", "Filesxbh", "False", SettingBool);
  e.inputMethod = Int32(s, "Environment", "Filesrf", "1") != 0;
  e.autosaveMinutes = Double(s, "Environment", "Ibcshj", "0");
  e.hideQuotaSearch = Int16(s, "Environment", "Pdde22", "0");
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
  return StartKindFrom(Int16(s, "Environment", "Filesstyle1", "3"),
                       Int16(s, "Environment", "Filesstyle2", "88"));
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

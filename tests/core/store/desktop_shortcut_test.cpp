// The desktop shortcut: Desktop Entry values quoted and escaped as that format asks, and the
// file on the desktop.
#include "core/store/desktop_shortcut.h"

#include <sys/stat.h>

#include <QTemporaryDir>
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "core/model/base/errors.h"
#include "tests/support/file_bytes.h"
#include "tests/support/test_paths.h"

namespace kes {
namespace {

namespace fs = std::filesystem;

// Values worked out by hand from the format's two rules: quoting inside the Exec key first,
// then the string escapes over the whole value.
TEST(DesktopExecValue, QuotesTheProgramAndEscapesWhatTheFormatReserves) {
  struct TCase {
    const char* name;
    std::string program;
    std::string exec;
  } const cases[] = {
      {"a plain path", "/opt/kesper/kesper", R"("/opt/kesper/kesper")"},
      {"blanks", "/home/ann/My Programs/kesper", R"("/home/ann/My Programs/kesper")"},
      {"a dollar", "/x/$HOME/kesper", R"("/x/\\$HOME/kesper")"},
      {"a backtick", "/x/a`id`/kesper", R"("/x/a\\`id\\`/kesper")"},
      {"a double quote", "/x/a\"b/kesper", R"("/x/a\\"b/kesper")"},
      {"a backslash", "/x/a\\b/kesper", R"("/x/a\\\\b/kesper")"},
      {"a percent sign", "/x/50%/kesper", R"("/x/50%%/kesper")"},
      {"shell characters", "/x/a;b|c&d>e<f'g(h)*?#~/k", R"("/x/a;b|c&d>e<f'g(h)*?#~/k")"},
      {"a line break", "/x/a\nb/kesper", R"("/x/a\nb/kesper")"},
      {"a tab", "/x/a\tb/kesper", R"("/x/a\tb/kesper")"},
      {"Cyrillic", "/home/анна/kesper", R"("/home/анна/kesper")"},
  };
  for (const TCase& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(DesktopExecValue(c.program), c.exec);
  }
  EXPECT_THROW(DesktopExecValue("/x/a=b/kesper"), ConvertError);
}

TEST(DesktopStringValue, EscapesBackslashesAndControlCharacters) {
  EXPECT_EQ(DesktopStringValue("C:\\kesper\n\t\r"), R"(C:\\kesper\n\t\r)");
  EXPECT_EQ(DesktopStringValue("Kestrion 0.1.0.0"), "Kestrion 0.1.0.0");
}

// What a desktop does with the value: the string escapes undone, then the quoting; the
// program it starts must be the one written.
std::optional<std::string> ProgramOfExec(std::string_view value) {
  std::string text;
  for (size_t i = 0; i < value.size(); ++i) {
    if (value[i] != '\\' || i + 1 == value.size()) {
      text += value[i];
      continue;
    }
    const char next = value[++i];
    text += next == 'n' ? '\n' : next == 't' ? '\t' : next == 'r' ? '\r' : next == 's' ? ' ' : next;
  }
  if (text.size() < 2 || text.front() != '"' || text.back() != '"') return std::nullopt;
  std::string program;
  for (size_t i = 1; i + 1 < text.size(); ++i) {
    char c = text[i];
    if (c == '\\')
      c = text[++i];
    else if (c == '"' || c == '`' || c == '$')
      return std::nullopt;  // must have been escaped
    if (c == '%') {
      if (text[++i] != '%') return std::nullopt;  // a field code
    }
    program += c;
  }
  return program;
}

TEST(DesktopExecValue, ADesktopStartsExactlyTheProgramWritten) {
  const std::string nasty = "/tmp/a b/\"q\"/`c`/$V/%f/\\n/\\\\/;|&/\n/\t/kesper";
  EXPECT_EQ(ProgramOfExec(DesktopExecValue(nasty)), nasty);
}

TEST(CreateDesktopShortcut, WritesALauncherNamedAfterTheTitleAndVersion) {
  QTemporaryDir tmp;
  ASSERT_TRUE(tmp.isValid());
  const std::string desktop = tmp.path().toStdString() + "/Desktop";
  // Our library carries the version marker a program file carries.
  const std::string program = (test::BaseDir() / "libnumeron.so").string();
  const std::string version = test::FileVersion();

  ASSERT_EQ(CreateDesktopShortcut(program, "/home/ann/kesper/", "Kestrion", desktop), "");
  const fs::path file = fs::path(desktop) / ("Kestrion_" + version + ".desktop");
  ASSERT_TRUE(fs::exists(file));
  EXPECT_EQ(test::ReadAll(file), "[Desktop Entry]\nType=Application\nVersion=1.0\nName=Kestrion " +
                                     version + "\nExec=\"" + program +
                                     "\"\nPath=/home/ann/kesper/\nTerminal=false\n");
  struct stat st {};
  ASSERT_EQ(::stat(file.c_str(), &st), 0);
  EXPECT_EQ(st.st_mode & 0777, 0755u);

  // A title cannot lead the file out of the desktop folder.
  ASSERT_EQ(CreateDesktopShortcut(program, "/home/ann/kesper/", "../../Kestrion", desktop), "");
  size_t files = 0;
  for (const auto& entry : fs::directory_iterator(desktop)) {
    EXPECT_EQ(entry.path().extension(), ".desktop");
    ++files;
  }
  EXPECT_EQ(files, 2u);

  EXPECT_NE(CreateDesktopShortcut("/x/a=b", "/home/ann/kesper/", "Kestrion", desktop), "");
}

}  // namespace
}  // namespace kes

#include "app/problem_report.h"

#include <dlfcn.h>

#include <QCoreApplication>
#include <QLocale>
#include <string_view>

#include "core/model/state/folders.h"
#include "core/model/state/view_state.h"
#include "core/store/file_version.h"
#include "core/store/system_facts.h"
#include "numeron.h"

namespace kes {
namespace {

// The file the loaded numeron library came from.
std::string LoadedLibraryFile() {
  Dl_info info{};
  if (dladdr(reinterpret_cast<void*>(&JulDate), &info) == 0 || !info.dli_fname) return {};
  return info.dli_fname;
}

}  // namespace

TSystemInfo CurrentSystemInfo(const std::string& attachment) {
  TSystemInfo info;
  info.System = GetWindowsVersionText();
  info.BaseDir = BaseDir;
  info.ProgramVersion = GetFileVersion(QCoreApplication::applicationFilePath().toStdString(), true);
  const std::string library = LoadedLibraryFile();
  info.LibraryVersion = library.empty() ? "libnumeron not found" : GetFileVersion(library, false);
  // Qt reads the user's locale from the environment at start, whatever C locale the program
  // set for its own number texts since.
  info.DecimalSeparator = QLocale::system().decimalPoint();
  info.Mode = ActRep;
  info.Attachment = attachment;
  return info;
}

std::vector<std::string> SysInfoLines(const TSystemInfo& info) {
  // Built by appends: GCC 12 warns falsely on a + b here.
  const auto line = [](const char* head, std::string_view tail) {
    std::string s = head;
    s += tail;
    return s;
  };
  std::vector<std::string> lines = {info.System, ""};
  lines.push_back(line("Root path: ", info.BaseDir));
  lines.push_back(line("Program version ", info.ProgramVersion));
  lines.push_back(line("DLL version: ", info.LibraryVersion));
  if (info.DecimalSeparator != QLatin1String(".")) {
    lines.push_back(line("DecimalSeparator \"", info.DecimalSeparator.toStdString()) + '"');
  }
  lines.push_back(line("Program mode: ", std::to_string(info.Mode)));
  lines.emplace_back(48, '=');
  if (!info.Attachment.empty()) lines.push_back(line("Attachment:", info.Attachment));
  lines.emplace_back();
  lines.emplace_back("[Please, put a detailed problem description here]");
  return lines;
}

QStringList MailArguments(const std::vector<std::string>& lines, const std::string& attachment) {
  QString body;
  for (const std::string& line : lines) body += QString::fromStdString(line) + QLatin1Char('\n');
  QStringList args = {QStringLiteral("--utf8"), QStringLiteral("--subject"),
                      QString::fromLatin1(kReportSubject), QStringLiteral("--body"), body};
  if (!attachment.empty()) args << QStringLiteral("--attach") << QString::fromStdString(attachment);
  args << QString::fromLatin1(kSupportAddress);
  return args;
}

QString MailFailureText(int code, const QString& file) {
  return QCoreApplication::translate(
             "TfrmMain",
             "Cannot run a mailing program (Error code= %1).\r\n"
             "May be it is missing on your PC or not properly configured.\r\n\r\n"
             "Your system information has been saved to \"%2\"\r\n"
             "Please, send that along with your problem description")
      .arg(code)
      .arg(file);
}

}  // namespace kes

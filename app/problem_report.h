// The system information of "Report a problem": the lines of rep/SysInfo.txt, and the call
// of the desktop's mail program (xdg-email) that hands them to the support address with the
// screenshot attached.
#pragma once

#include <QString>
#include <QStringList>
#include <cstdint>
#include <string>
#include <vector>

namespace kes {

inline constexpr const char* kSupportAddress = "support@kestrion.org";
inline constexpr const char* kReportSubject = "User system information";
// xdg-email's exit status when the mail program took the message.
inline constexpr int kMailSent = 0;

struct TSystemInfo {
  std::string System;          // operating system and kernel
  std::string BaseDir;         // the base folder
  std::string ProgramVersion;  // the running program's version with its variant code
  std::string LibraryVersion;  // the loaded calculation library's version
  QString DecimalSeparator;    // the user's decimal separator
  uint8_t Mode = 0;            // the view mode
  std::string Attachment;      // the screenshot file; empty when none was confirmed
};

// The facts of this process: the system, the base folder, the versions of the running
// program and of the numeron library it loaded, the decimal separator of the user's locale,
// the view mode; with the attachment given.
TSystemInfo CurrentSystemInfo(const std::string& attachment);

// The lines of the file, in order: the system; an empty line; "Root path: "; "Program
// version "; "DLL version: "; "DecimalSeparator" with the separator in double quotes, only
// when it is not "."; "Program mode: "; 48 "="; "Attachment:" with the file, only when there
// is one; an empty line; the request for a description.
std::vector<std::string> SysInfoLines(const TSystemInfo& info);

// The arguments of xdg-email: the subject, the body (the lines, one a line), the attachment
// when there is one, then the address. Each is one argument, so nothing in a text (a base
// folder holding "&" or "?") changes another.
QStringList MailArguments(const std::vector<std::string>& lines, const std::string& attachment);

// The warning when the mail program could not take the report (xdg-email's exit status, or
// -1 when it could not be started), naming the saved file.
QString MailFailureText(int code, const QString& file);

}  // namespace kes

#include "tests/present/reports/rtf_check.h"

#include <QProcess>
#include <QString>
#include <QTemporaryDir>
#include <sstream>

#include <gtest/gtest.h>

#include "tests/support/file_bytes.h"

namespace kes::test {
namespace {

std::string RunUnrtf(const std::string& rtf, const char* mode) {
  QTemporaryDir dir;
  EXPECT_TRUE(dir.isValid());
  const std::string file = dir.filePath(QStringLiteral("report.rtf")).toStdString();
  WriteAll(file, rtf);
  QProcess unrtf;
  unrtf.start(QStringLiteral("unrtf"), {QString::fromLatin1(mode), QString::fromStdString(file)});
  EXPECT_TRUE(unrtf.waitForFinished(30000)) << "unrtf did not run: install Debian's unrtf";
  EXPECT_EQ(unrtf.exitCode(), 0);
  return unrtf.readAllStandardOutput().toStdString();
}

}  // namespace

std::string UnrtfText(const std::string& rtf) {
  const std::string out = RunUnrtf(rtf, "--text");
  // The banner ends with a line of dashes.
  const std::string rule = "-----------------\n";
  const size_t at = out.find(rule);
  return at == std::string::npos ? out : out.substr(at + rule.size());
}

std::string UnrtfHtml(const std::string& rtf) {
  return RunUnrtf(rtf, "--html");
}

std::vector<std::string> Lines(const std::string& text) {
  std::vector<std::string> lines;
  std::istringstream in(text);
  for (std::string line; std::getline(in, line);) {
    if (!line.empty() && line.back() == '\r') line.pop_back();
    lines.push_back(line);
  }
  return lines;
}

int GroupDepth(const std::string& rtf, int& open) {
  int depth = 0, deepest = 0;
  for (size_t i = 0; i < rtf.size(); ++i) {
    const char c = rtf[i];
    if (c == '\\') {
      ++i;  // the escaped character, or the first letter of a control word
    } else if (c == '{') {
      deepest = std::max(deepest, ++depth);
    } else if (c == '}') {
      if (--depth < 0) return open = depth, -1;
    }
  }
  open = depth;
  return deepest;
}

std::string AsUnrtfShowsIt(const std::string& utf8) {
  const QString s = QString::fromUtf8(utf8);
  std::string out;
  for (const QChar c : s) out += c.unicode() < 0x80 ? static_cast<char>(c.unicode()) : '?';
  return out;
}

}  // namespace kes::test

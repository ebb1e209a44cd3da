// A printed PDF read back with Debian's poppler-utils: its text (pdftotext, the layout kept)
// and its first page as a picture (pdftoppm).
#pragma once

#include <QImage>
#include <QProcess>
#include <QString>
#include <QStringList>

#include <gtest/gtest.h>

namespace kes::test {

inline QString PdfText(const QString& file) {
  QProcess p;
  p.start("pdftotext", {"-layout", file, "-"});
  EXPECT_TRUE(p.waitForFinished(30000));
  return QString::fromUtf8(p.readAllStandardOutput());
}

// The first page at dpi, written to "<prefix>-1.png".
inline QImage PdfPicture(const QString& file, const QString& prefix, int dpi) {
  QProcess p;
  p.start("pdftoppm", {"-png", "-r", QString::number(dpi), "-f", "1", "-l", "1", file, prefix});
  EXPECT_TRUE(p.waitForFinished(30000));
  return QImage(prefix + "-1.png");
}

}  // namespace kes::test

// Sample pictures for people to look at, under samples/ in the build tree (SamplesDir of
// test_paths.h): where they go, and the checks that each file came out whole.
#pragma once

#include <QByteArray>
#include <QColor>
#include <QFile>
#include <QImage>
#include <QPoint>
#include <QRegularExpression>
#include <QSizeF>
#include <QString>
#include <filesystem>
#include <string>

#include <gtest/gtest.h>

#include "tests/support/test_paths.h"

namespace kes::test {

// A file of the samples folder, for Qt's image and file routines.
inline QString SampleFile(const std::string& file) {
  return QString::fromStdString((SamplesDir() / file).string());
}

// The name of a sample's test case: its file name without the extension.
template <class TSample>
std::string SampleName(const ::testing::TestParamInfo<TSample>& p) {
  const std::string name = p.param.File;
  return name.substr(0, name.find('.'));
}

// Saves image as a PNG sample and reads it back: the same size, and something drawn beyond
// the background (the colour at backgroundAt) on more than one sampled pixel in share.
inline void SavePngSample(const QImage& image, const std::string& file, QPoint backgroundAt,
                          int share) {
  const QString path = SampleFile(file);
  ASSERT_TRUE(image.save(path, "PNG")) << file;
  const QImage back(path);
  ASSERT_FALSE(back.isNull()) << file;
  EXPECT_EQ(back.size(), image.size()) << file;
  const QColor background = back.pixelColor(backgroundAt);
  int other = 0;
  for (int y = 0; y < back.height(); y += 4) {
    for (int x = 0; x < back.width(); x += 4) other += back.pixelColor(x, y) != background;
  }
  EXPECT_GT(other, back.width() * back.height() / 16 / share) << file;
}

// A printed sample: a PDF of some substance whose first page is pagePoints in size.
inline void ExpectPdfSample(const std::filesystem::path& file, QSizeF pagePoints) {
  QFile pdf(QString::fromStdString(file.string()));
  ASSERT_TRUE(pdf.open(QIODevice::ReadOnly)) << file;
  const QByteArray bytes = pdf.readAll();
  EXPECT_TRUE(bytes.startsWith("%PDF-"));
  EXPECT_GT(bytes.size(), 10'000);
  const QRegularExpression box(R"(/MediaBox \[0 0 ([0-9.]+) ([0-9.]+)\])");
  const auto m = box.match(QString::fromLatin1(bytes));
  ASSERT_TRUE(m.hasMatch());
  EXPECT_NEAR(m.captured(1).toDouble(), pagePoints.width(), 0.5);
  EXPECT_NEAR(m.captured(2).toDouble(), pagePoints.height(), 0.5);
}

}  // namespace kes::test

// The default colour file: complete, readable on every palette, and never written over the
// colours someone already chose.
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

#include <QProcess>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include "core/store/color_file.h"
#include "tests/support/test_paths.h"

namespace kes {
namespace {
namespace fs = std::filesystem;

int MakeColorIni(const fs::path& file) {
  QProcess p;
  p.start(QString::fromStdString(test::TargetFile("make_color_ini").string()),
          {QString::fromStdString(file.string())});
  p.waitForFinished(60000);
  return p.exitStatus() == QProcess::NormalExit ? p.exitCode() : -1;
}

TEST(MakeColorIni, EveryPaletteComplete) {
  QTemporaryDir tmp;
  ASSERT_TRUE(tmp.isValid());
  const fs::path file = fs::path(tmp.path().toStdString()) / "COLOR.INI";
  ASSERT_EQ(MakeColorIni(file), 0);

  TColorSets sets{};
  TChartTypeRings chartTypes{};
  TOtherGraphStyles otherGraphs{};
  ASSERT_EQ(LoadColorSets(file.string(), sets, 0, 2, chartTypes, otherGraphs), "");
  EXPECT_EQ(sets[0].Background, 0u);
  EXPECT_EQ(sets[0].Text, 0xFFFFFFu);
  EXPECT_EQ(sets[1].Background, 12632256u);
  EXPECT_EQ(sets[2].Background, 0xFFFFFFu);
  for (const TColorSet& s : sets) EXPECT_NE(s.Background, s.Text);

  // Every key is written, so what the user sees does not hang on the program's defaults.
  std::ifstream in(file);
  std::ostringstream text;
  text << in.rdbuf();
  size_t keys = 0;
  for (size_t at = 0; (at = text.str().find('=', at)) != std::string::npos; ++at) ++keys;
  // 32 colours, 7 elements, 100 objects, 12 signs, 22 aspects, 9 x 4 chart-type keys and
  // 9 x 3 other-graph keys per palette.
  EXPECT_EQ(keys, 3u * (32 + 7 + 100 + 12 + 22 + 36 + 27));
}

TEST(MakeColorIni, AnExistingFileIsLeftAlone) {
  QTemporaryDir tmp;
  ASSERT_TRUE(tmp.isValid());
  const fs::path file = fs::path(tmp.path().toStdString()) / "COLOR.INI";
  std::ofstream(file) << "[SILVER]\nBackground=$000080\n";
  ASSERT_EQ(MakeColorIni(file), 0);
  std::ifstream in(file);
  std::ostringstream text;
  text << in.rdbuf();
  EXPECT_EQ(text.str(), "[SILVER]\nBackground=$000080\n");
}

}  // namespace
}  // namespace kes

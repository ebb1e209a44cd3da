// Section "Fonts": defaults for what the file lacks, and the save writes back only the keys
// the user changes in the program.
#include "core/store/fonts_section.h"

#include <gtest/gtest.h>

#include "core/store/ini_file.h"

namespace kes {
namespace {

TEST(FontsSection, AnEmptyFileGivesTheDefaults) {
  TFontPrefs prefs;
  prefs.TextFontName = "changed";
  LoadFontPrefs(TIniFile(), prefs);
  EXPECT_EQ(prefs, TFontPrefs{});
  EXPECT_EQ(prefs.AstroFontFileNameBMP, "kesper.fon");
  EXPECT_EQ(prefs.AstroFontFileNameTTF, "kesper.ttf");
  EXPECT_EQ(prefs.AstroFontNameTTF, "Kestrion TTF");
  EXPECT_EQ(prefs.AstroFontNameBMP, "Kestrion");
  EXPECT_EQ(prefs.AstroFontSizeTTF, 10);
  EXPECT_EQ(prefs.AstroFontSizeBMP, 9);
  EXPECT_EQ(prefs.TextFontName, "Arial");
  EXPECT_EQ(prefs.TextFontSize, 9);
  EXPECT_EQ(prefs.FormFontName, "MS Sans Serif");
  EXPECT_EQ(prefs.FormFontSize, 9);
  EXPECT_EQ(prefs.FixFontName, "Lucida Console");
  EXPECT_EQ(prefs.WhatToSave, 0);
}

TEST(FontsSection, ReadsEveryKeyAndKeepsDefaultsForBadNumbers) {
  TIniFile ini;
  ASSERT_EQ(ini.Parse("[fonts]\n"
                      "AstroFontFileNameTTF = my symbols.ttf \n"
                      "AstroFontNameBMP=Kestrion Bold\n"
                      "AstroFontSizeTTF=12\n"
                      "AstroFontSizeBMP=big\n"
                      "TextFontName=Noto Sans, Cyrillic\n"
                      "FormFontSize=$0B\n"
                      "WhatToSave=300\n"),
            "");
  TFontPrefs prefs;
  LoadFontPrefs(ini, prefs);
  EXPECT_EQ(prefs.AstroFontFileNameTTF, "my symbols.ttf");
  EXPECT_EQ(prefs.AstroFontNameBMP, "Kestrion Bold");
  EXPECT_EQ(prefs.AstroFontSizeTTF, 12);
  EXPECT_EQ(prefs.AstroFontSizeBMP, 9);
  EXPECT_EQ(prefs.TextFontName, "Noto Sans, Cyrillic");
  EXPECT_EQ(prefs.FormFontSize, 11);
  EXPECT_EQ(prefs.WhatToSave, 0);  // not a byte
}

TEST(FontsSection, TheSaveWritesTheUsersFiveKeysAndTheyRoundTrip) {
  TFontPrefs prefs;
  prefs.TextFontName = "Шрифт; \"quoted\"/x";
  prefs.TextFontSize = 11;
  prefs.FormFontName = "DejaVu Sans";
  prefs.FixFontName = "DejaVu Sans Mono";
  prefs.WhatToSave = 255;
  prefs.AstroFontSizeTTF = 20;  // not written
  TIniFile ini;
  SaveFontPrefs(ini, prefs);
  EXPECT_EQ(ini.ReadSection("Fonts"),
            (std::vector<std::string>{"TextFontName", "TextFontSize", "FormFontName", "FixFontName",
                                      "WhatToSave"}));
  TFontPrefs back;
  LoadFontPrefs(ini, back);
  prefs.AstroFontSizeTTF = TFontPrefs{}.AstroFontSizeTTF;
  EXPECT_EQ(back, prefs);
}

}  // namespace
}  // namespace kes

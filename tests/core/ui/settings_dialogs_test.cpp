// The window metrics and the question before a template is overwritten, under the offscreen
// platform.
#include <QLabel>
#include <QPushButton>

#include <gtest/gtest.h>

#include "core/model/state/window_state.h"
#include "core/ui/message_dlg.h"
#include "core/ui/message_form.h"
#include "core/ui/template_question.h"
#include "core/ui/window_metrics.h"

namespace kes {
namespace {

TEST(WindowMetrics, ClampedToWhatALayoutCanUse) {
  struct Case {
    const char* name;
    TWindowMetrics in;
    TWindowMetrics out;
  } const cases[] = {
      {"usual values stay", {19, 22, 18}, {19, 22, 18}},
      {"a negative caption", {-1, 20, 20}, {18, 20, 20}},
      {"a caption above 20", {21, 20, 20}, {18, 20, 20}},
      {"a caption of 0 stays", {0, 20, 20}, {0, 20, 20}},
      {"small menu and scroll bar", {20, 17, 5}, {20, 18, 18}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(ClampWindowMetrics(c.in), c.out);
  }
  ReadWindowMetrics();
  EXPECT_EQ(MetricsDivisor, 1);
  EXPECT_GE(MenuHeight, 18);
  EXPECT_GE(ScrollWidth, 18);
  EXPECT_TRUE(CaptionHeight >= 0 && CaptionHeight <= 20);
}

// Answers every message box with the given button and keeps the message it showed.
TScopedMessageFormRunner Answer(TMsgDlgBtn button, QString& text) {
  return TScopedMessageFormRunner([button, &text](TMessageForm& form) {
    text = form.Message()->text();
    form.Button(button)->click();
    return form.result();
  });
}

TEST(OverwriteQuestion, YesAndNo) {
  const TConfirm confirm = OverwriteQuestion();
  QString shown;
  {
    const TScopedMessageFormRunner no = Answer(mbNo, shown);
    EXPECT_FALSE(confirm("Template \"t.gep\" exists.\r\n\r\nDo you want to overwrite it?"));
    EXPECT_TRUE(shown.contains("Do you want to overwrite it?"));
  }
  const TScopedMessageFormRunner yes = Answer(mbYes, shown);
  EXPECT_TRUE(confirm("again"));
  EXPECT_EQ(shown, "again");
}

}  // namespace
}  // namespace kes

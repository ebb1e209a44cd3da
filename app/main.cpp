// kesper: the program. At most two copies run; a third brings the first one's window up, says
// in a warning that another copy runs, brings that window to the front again and ends. No
// command line is read.
#include <unistd.h>

#include <QApplication>
#include <QSocketNotifier>
#include <cstdio>
#include <cstdlib>
#include <optional>

#include "app/display_check.h"
#include "app/instance_slots.h"
#include "app/main_window.h"
#include "app/pdf_printer.h"
#include "app/picture_box.h"
#include "app/program_block.h"
#include "core/ui/application_title.h"
#include "core/ui/data_module.h"
#include "platform/canvas/font_substitutions.h"

int main(int argc, char** argv) {
  if (kes::NoDisplayNamed(kes::ProcessDisplayEnvironment())) {
    std::fprintf(stderr, "%s\n", kes::NoDisplayText().c_str());
    return kes::kNoDisplayStatus;
  }
  std::optional<kes::TPlatformStartGuard> platformStart(std::in_place);
  QApplication app(argc, argv);
  platformStart.reset();
  QApplication::setApplicationName(QStringLiteral("kesper"));
  // The title goes into the captions as the program writes them; Qt would append a display
  // name to every caption.
  kes::SetApplicationTitle(QStringLiteral("Kestrion"));
  kes::InstallFontSubstitutions();

  kes::TInstanceSlots instances(kes::TInstanceSlots::RuntimeFolder());
  if (!instances.Acquire()) {
    // The warning speaks the language of the settings the start would have read.
    kes::TDM dm;
    dm.SetLanguage(kes::LanguageOfStart(kes::SystemStartPlaces()));
    kes::RefuseThirdInstance(instances);
    return 0;
  }
  // The start-up benchmark ends the program at the first paint of the picture, or at the first
  // input it answers after that paint: a byte on a pipe, which the message loop takes as it
  // takes the window system's events, once the work before it is done.
  if (qEnvironmentVariableIsSet("KES_EXIT_AT_FIRST_PAINT")) {
    kes::TPictureBox::SetFirstPaintHook([] { std::_Exit(0); });
  } else if (qEnvironmentVariableIsSet("KES_EXIT_AT_FIRST_INPUT")) {
    kes::TPictureBox::SetFirstPaintHook([] {
      int ends[2];
      if (::pipe(ends) != 0) std::_Exit(1);
      auto* input = new QSocketNotifier(ends[0], QSocketNotifier::Read, qApp);
      QObject::connect(input, &QSocketNotifier::activated, [] { std::_Exit(0); });
      if (::write(ends[1], "x", 1) != 1) std::_Exit(1);
    });
  }

  // Printing into a PDF file in place of the system's printers (the end-to-end tests).
  std::optional<kes::TPdfFilePrinter> pdfPrinter;
  std::optional<kes::TScopedPrinterList> printers;
  if (const QString pdf = qEnvironmentVariable("KES_PDF_PRINTER"); !pdf.isEmpty()) {
    pdfPrinter.emplace(pdf);
    printers.emplace(*pdfPrinter);
  }

  kes::TProgramBlock program(kes::SystemStartPlaces(), kes::BuiltInUpdateKey());
  if (!program.Start()) return 0;
  instances.SetRaiseHandler([&program] { program.MainWindow()->RaiseWindow(); });
  return QApplication::exec();
}

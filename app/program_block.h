// The program block: what runs between the application object and its message loop. The
// credit text, the start-up set-up of folders and files, the application's title, the data
// module, the routines plugged into the chart calculation and the graphic ephemeris, and the
// main window with its preferences load.
#pragma once

#include <cstdint>
#include <future>
#include <memory>
#include <optional>
#include <string>

#include "core/store/updater_swap.h"
#include "core/ui/init_program.h"

namespace kes {

class TCredentialStore;
class TDM;
class TfrmMain;

// The credit line of the wheel and the graphs, for the year.
std::string CreditText(int year);

// The routines the chart calculation takes by its switches (rising and setting, the Vedic
// steps, the prenatal eclipse, the satellites) and those the graphic ephemeris asks for (the
// zone of a place, a star's position, risings and settings). Needs the folders fixed.
void PlugProgramServices();

// The interface language that the settings file of the base folder a start in places would
// use names (key "Lng" of "[System]"), read without changing anything: the third copy speaks
// it before it ends. English when the file or the key is missing or not a language.
uint8_t LanguageOfStart(const TStartPlaces& places);

// The program file's version text (its file version without the product code), read once:
// the file is megabytes long, and the program block has it read beside the start-up's other
// work.
const std::string& ProgramFileVersion();

class TProgramBlock {
 public:
  TProgramBlock(TStartPlaces places, std::optional<TUpdateKey> key);
  ~TProgramBlock();
  TProgramBlock(const TProgramBlock&) = delete;
  TProgramBlock& operator=(const TProgramBlock&) = delete;

  // Up to the shown main window, whose deferred start-up then runs in the message loop.
  // False when the program ends before it: the start-up set-up stopped it, or the user
  // refused to locate the chart database.
  bool Start();

  TfrmMain* MainWindow() const { return main_.get(); }

 private:
  TStartPlaces places_;
  std::optional<TUpdateKey> key_;
  std::unique_ptr<TDM> dm_;
  std::unique_ptr<TCredentialStore> store_;
  std::unique_ptr<TfrmMain> main_;
  // The font database, filled beside the start-up until the first text needs it.
  std::future<void> fonts_;
  // The image format plug-ins, loaded beside the start-up until the menu bar's icon reads.
  std::future<void> images_;
};

}  // namespace kes

// Asking the user for a file or a folder: the request for a file the program cannot run
// without, and the folder choices of the forms. Dialogs run through RunFileDialog, so that
// tests can answer them as a user would (TScopedFileDialogRunner).
#pragma once

#include <QString>
#include <cstdint>
#include <functional>
#include <string>

namespace kes {

// fdSaveFile: a file to write, new or existing; the dialog adds "." + Extension to a name
// typed without it.
enum TFileDialogKind : uint8_t { fdOpenFile, fdFolder, fdSaveFile };

struct TFileDialogRequest {
  TFileDialogKind Kind = fdOpenFile;
  QString Caption;
  QString Folder;     // where the dialog starts
  QString Extension;  // an open-file dialog shows files ending in "." + Extension
};

// Shows the dialog and returns the chosen path, empty when the user cancelled. An open-file
// dialog accepts existing files only; a save-file dialog does not ask before a file is
// replaced: its caller asks.
QString RunFileDialog(const TFileDialogRequest& request);

using TFileDialogRunner = std::function<QString(const TFileDialogRequest&)>;

// Puts runner in place of the dialogs for its lifetime.
class TScopedFileDialogRunner {
 public:
  explicit TScopedFileDialogRunner(TFileDialogRunner runner);
  ~TScopedFileDialogRunner();
  TScopedFileDialogRunner(const TScopedFileDialogRunner&) = delete;
  TScopedFileDialogRunner& operator=(const TScopedFileDialogRunner&) = delete;

 private:
  TFileDialogRunner previous_;
};

struct TLocateResult {
  bool Chosen = false;   // the user picked a file; fileName holds it
  bool Refused = false;  // the file is still missing: the user declined to look for it
};

// While fileName (UTF-8) names no file: an error box with caption, Yes and No, "«" + file
// name + "» not found \r\nClick YES to find it manually\r\n\r\nOtherwise program will not
// work properly."; No stops asking (refused); Yes opens a file dialog in initialFolder,
// titled "Show the path to " + the file name, for files with the extension, and a chosen
// file replaces fileName. A caller that cannot go on without the file ends the program on a
// refusal (the main window is not up yet: it returns the refusal up to main).
TLocateResult LocateMissingFile(std::string& fileName, const std::string& initialFolder,
                                const QString& caption, const QString& extension);

// The folder dialog "Path for output", starting in folder (the home folder when it is
// empty). True when the user chose one; folder (UTF-8) receives it.
bool SelectOutputPath(std::string& folder);

// A folder dialog with caption, starting in start (root when start is empty): the chosen
// folder, or start when the user cancelled.
std::string SelectFolder(const std::string& root, const std::string& start, const QString& caption);

}  // namespace kes

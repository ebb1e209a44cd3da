// The Help menu as the user meets it, in this process: the system information of a problem
// report line by line, the mail program's arguments and its failure, the screenshot and its
// question, the update launch by its absolute path, the web and offline help, the about box,
// and the commands the main window now has.
#include <sys/stat.h>

#include <QAction>
#include <QApplication>
#include <QDesktopServices>
#include <QDialog>
#include <QFileInfo>
#include <QLabel>
#include <QLocale>
#include <QProcess>
#include <QTableView>
#include <QTest>
#include <QTimer>
#include <QUrl>
#include <chrono>
#include <filesystem>
#include <string>

#include <gtest/gtest.h>

#include "app/about_form.h"
#include "app/main_window.h"
#include "app/problem_report.h"
#include "core/model/base/clock.h"
#include "core/model/state/folders.h"
#include "core/model/state/main_window_state.h"
#include "core/model/text/language.h"
#include "tests/app/program_fixture.h"
#include "tests/support/file_bytes.h"
#include "tests/support/test_paths.h"

namespace kes::test {

// Takes the links the program hands to the desktop, in place of the desktop.
class TUrlCatcher : public QObject {
  Q_OBJECT

 public:
  TUrlCatcher() {
    // Registering this object for the four schemes routes every QDesktopServices::openUrl call
    // with a file, web or mail link to Open, so nothing reaches the real desktop while the catcher
    // lives.
    for (const char* scheme : {"file", "http", "https", "mailto"}) {
      QDesktopServices::setUrlHandler(scheme, this, "Open");
    }
  }
  // Unregistering on destruction matters because each test makes its own catcher in a scope; a
  // handler left registered would point later link openings at a destroyed object.
  ~TUrlCatcher() override {
    for (const char* scheme : {"file", "http", "https", "mailto"}) {
      QDesktopServices::unsetUrlHandler(scheme);
    }
  }
  // Links are appended in the order they were opened, so the tests compare whole lists and the
  // count tells how many openings were allowed through.
  QList<QUrl> urls;

 public slots:
  // The slot's name must match the "Open" string given to setUrlHandler, because Qt calls the
  // handler by name through the meta-object system.
  void Open(const QUrl& url) { urls << url; }
};

namespace {

namespace fs = std::filesystem;

// The first call uses the "." separator and no attachment and yields nine lines; the second, with
// "," and an attachment, adds two marked lines.
TEST(SysInfoLines, EveryLineInItsPlace) {
  TSystemInfo info;
  info.System = "Debian GNU/Linux 12 (bookworm) 6.1.0";
  info.BaseDir = "/home/ann/kesper/";
  info.ProgramVersion = "0.1.0.0std";
  info.LibraryVersion = "0.1.0.0";
  info.DecimalSeparator = ".";
  // The mode is printed as given, here as "Program mode: 4".
  info.Mode = 4;
  const std::vector<std::string> plain = {"Debian GNU/Linux 12 (bookworm) 6.1.0",
                                          "",
                                          "Root path: /home/ann/kesper/",
                                          "Program version 0.1.0.0std",
                                          "DLL version: 0.1.0.0",
                                          "Program mode: 4",
                                          std::string(48, '='),
                                          "",
                                          "[Please, put a detailed problem description here]"};
  EXPECT_EQ(SysInfoLines(info), plain);

  // A "," separator and a non-empty attachment are the two cases that add lines to the plain
  // report.
  info.DecimalSeparator = ",";
  info.Attachment = "/home/ann/kesper/rep/KS_ScreenShot.gif";
  std::vector<std::string> marked = plain;
  // Inserting at 5 puts the separator line right after "DLL version", which pushes "Program mode"
  // to 6, the rule to 7 and the empty line to 8.
  marked.insert(marked.begin() + 5, "DecimalSeparator \",\"");
  // Index 8 of the already grown list places the attachment after the rule and before the empty
  // line and the placeholder.
  marked.insert(marked.begin() + 8, "Attachment:/home/ann/kesper/rep/KS_ScreenShot.gif");
  EXPECT_EQ(SysInfoLines(info), marked);
}

// Each text is a separate argv item, so characters such as &, #, ? and = go through unescaped. The
// body joins the lines with a newline after each one, including the last.
TEST(MailArguments, EachTextIsOneArgumentAndTheAddressComesLast) {
  const std::vector<std::string> lines = {"Root path: /srv/a&b#c?d=e/", "x"};
  EXPECT_EQ(MailArguments(lines, ""),
            (QStringList{"--utf8", "--subject", "User system information", "--body",
                         "Root path: /srv/a&b#c?d=e/\nx\n", "support@kestrion.org"}));
  // With a file, the "--attach" pair takes positions 5 and 6, right after the body, and the
  // address stays last.
  const QStringList attached = MailArguments(lines, "/srv/a&b/rep/KS_ScreenShot.gif");
  EXPECT_EQ(attached.mid(5, 2), (QStringList{"--attach", "/srv/a&b/rep/KS_ScreenShot.gif"}));
  EXPECT_EQ(attached.last(), "support@kestrion.org");
}

// Qt fixes the system locale when a program starts: the check runs again in a child started
// under a German locale.
constexpr const char* kGermanChild = "KES_GERMAN_LOCALE_CHILD";

// The test runs in two processes: the parent checks the version and starts itself again, and the
// child, recognized by the marker variable, checks the comma under LC_ALL=de_DE.UTF-8.
TEST(CurrentSystemInfo, TheDecimalCommaOfTheUsersLocale) {
  // Only the child reaches this branch, because only the parent puts the marker into the
  // environment.
  if (qEnvironmentVariableIsSet(kGermanChild)) {
    EXPECT_EQ(CurrentSystemInfo("").DecimalSeparator, ",");
    return;
  }
  const TSystemInfo here = CurrentSystemInfo("");
  EXPECT_NE(here.LibraryVersion.find("0."), std::string::npos) << "numeron's version marker";
  QProcess child;
  QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
  env.insert("LC_ALL", "de_DE.UTF-8");
  env.insert(kGermanChild, "1");
  child.setProcessEnvironment(env);
  child.setProcessChannelMode(QProcess::MergedChannels);
  // On Linux, /proc/self/exe resolves to the running test binary. The filter makes the child run
  // just this test.
  child.start(QFileInfo("/proc/self/exe").canonicalFilePath(),
              {"--gtest_filter=CurrentSystemInfo.TheDecimalCommaOfTheUsersLocale"});
  // The 60-second limit covers a whole second start of the test binary.
  ASSERT_TRUE(child.waitForFinished(60'000));
  const std::string output = child.readAll().toStdString();
  EXPECT_EQ(child.exitCode(), 0) << output;
  // An exit code of 0 would also come from a filter that matched nothing, so the summary line
  // confirms that exactly one test ran and passed.
  EXPECT_NE(output.find("[  PASSED  ] 1 test"), std::string::npos) << output;
}

// A stand-in for a desktop program: a script that writes its folder and arguments (one a
// line) to a file and ends with a status.
void WriteProgram(const fs::path& file, const fs::path& record, int status) {
  // The script writes the working folder first and then each argument on its own line, so an
  // argument's position in the record is its line index minus one. The record path is
  // single-quoted for the shell.
  WriteAll(file, "#!/bin/sh\n{ pwd; for a in \"$@\"; do printf '%s\\n' \"$a\"; done; } > '" +
                     record.string() + "'\nexit " + std::to_string(status) + "\n");
  // Mode 0755 makes the script executable. Without it, the PATH lookup would find the file but
  // could not run it.
  chmod(file.c_str(), 0755);
}

// A private bin folder is placed first on PATH, so programs the application starts by bare name,
// such as xdg-email, resolve to the test scripts.
class HelpCommandsTest : public TProgramFixture {
 protected:
  void SetUp() override {
    TProgramFixture::SetUp();
    bin_ = fs::path(start_.Root().toStdString()) / "bin";
    fs::create_directories(bin_);
    // PATH is saved because qputenv changes the whole process environment, and TearDown must
    // restore it for the tests that follow.
    path_ = qgetenv("PATH");
    qputenv("PATH", QByteArray::fromStdString(bin_.string()) + ":" + path_);
  }
  void TearDown() override {
    qputenv("PATH", path_);
    TProgramFixture::TearDown();
  }

  // The mail program, answering with status.
  fs::path MailProgram(int status) {
    // An old record is removed so that a missing file means the mail program was not run.
    const fs::path record = bin_ / "mail.args";
    fs::remove(record);
    WriteProgram(bin_ / "xdg-email", record, status);
    return record;
  }

  // Runs the report and waits until the mail program has answered.
  void Report() {
    Window().miReportProblemClick();
    // The window's Mailer is non-null while the mail process runs, so its return to nullptr marks
    // the program's answer. The wait gives up after 10 s.
    ASSERT_TRUE(QTest::qWaitFor([this] { return Window().Mailer() == nullptr; }, 10000));
  }

  QStringList Lines(const fs::path& file) {
    QStringList lines = QString::fromStdString(ReadAll(file)).split('\n');
    // Text ending in a newline splits into a final empty element, and dropping that element keeps
    // the count equal to the number of written lines.
    if (!lines.isEmpty() && lines.back().isEmpty()) lines.removeLast();
    return lines;
  }

  fs::path bin_;
  QByteArray path_;
};

TEST_F(HelpCommandsTest, TheReportGoesToTheMailProgramWithTheSavedLines) {
  ASSERT_TRUE(Start());
  TUser user;
  TUrlCatcher desktop;
  const fs::path args = MailProgram(0);
  Report();
  const QStringList file = Lines(base_ + "rep/SysInfo.txt");
  ASSERT_GE(file.size(), 9);
  EXPECT_EQ(file[2], QString::fromStdString("Root path: " + base_));
  EXPECT_TRUE(file[3].startsWith("Program version ")) << file[3].toStdString();
  EXPECT_TRUE(file[4].startsWith("DLL version: 0.")) << file[4].toStdString();
  // The mode line is searched for rather than indexed, because under a comma locale the separator
  // line moves it from index 5 to 6.
  EXPECT_TRUE(file.contains("Program mode: 1")) << file.join('|').toStdString();
  EXPECT_EQ(file.last(), "[Please, put a detailed problem description here]");

  // The record holds the pwd line, then one line per argument. Since the body ends in a newline,
  // printf adds an empty line after it; a nine-line file therefore gives 1+4+9+1+1 = 16 lines.
  const QStringList sent = Lines(args);
  // The folder, four options, the body's lines and the empty line after its last, the address.
  ASSERT_EQ(sent.size(), 1 + 4 + file.size() + 1 + 1) << sent.join('|').toStdString();
  EXPECT_EQ(sent.mid(1, 4),
            (QStringList{"--utf8", "--subject", "User system information", "--body"}));
  EXPECT_EQ(sent.mid(5, file.size()), file) << "the body holds the lines of the file";
  EXPECT_EQ(sent.last(), "support@kestrion.org");
  // On success the user sees no message and nothing is handed to the desktop.
  EXPECT_TRUE(user.messages.isEmpty()) << user.messages.join('|').toStdString();
  EXPECT_TRUE(desktop.urls.isEmpty());
}

TEST_F(HelpCommandsTest, WithoutAMailProgramTheFileIsShownAndOpened) {
  ASSERT_TRUE(Start());
  const QString file = QString::fromStdString(base_ + "rep/SysInfo.txt");
  // Status 3 stands for a mail program that fails; -1 stands for none being found at all.
  for (const int status : {3, -1}) {
    SCOPED_TRACE(status);
    TUser user;
    TUrlCatcher desktop;
    if (status >= 0) {
      MailProgram(status);
    } else {
      fs::remove(bin_ / "xdg-email");
      // With PATH reduced to the empty bin folder, no xdg-email can be found, not even a system
      // one.
      qputenv("PATH", QByteArray::fromStdString(bin_.string()));  // no mail program at all
    }
    Report();
    ASSERT_EQ(user.messages.size(), 1);
    // The expected text is built by the same MailFailureText the program uses, fed with the status
    // and the file path.
    EXPECT_EQ(user.messages[0], Shown(MailFailureText(status, file).toStdString()));
    // As a fallback, the saved report file is opened once through the desktop as a file URL.
    EXPECT_EQ(desktop.urls, QList<QUrl>{QUrl::fromLocalFile(file)});
  }
}

TEST_F(HelpCommandsTest, AConfirmedScreenshotIsAttachedToTheReport) {
  ASSERT_TRUE(Start());
  const fs::path args = MailProgram(0);
  const std::string gif = base_ + "rep/KS_ScreenShot.gif";
  {
    // TUser answers the queued mbNo when the question box appears.
    TUser user({mbNo});
    Window().miMakeScreenshotClick();
    // The wait allows the screenshot to be taken and its question to be asked after the click
    // returns.
    ASSERT_TRUE(QTest::qWaitFor([&] { return !user.messages.isEmpty(); }, 5000));
    ASSERT_EQ(user.messages.size(), 1);
    EXPECT_EQ(user.messages[0], Shown("Kestrion active form screenshot\r\nsaved to file \"" + gif +
                                      "\"\r\n\r\nDo you want to e-mail it to customer support?"));
    // GIF files begin with "GIF8", so this checks that a real image was written even though the
    // user declined.
    EXPECT_EQ(ReadAll(gif).substr(0, 4), "GIF8");
    // Declining keeps the attachment name empty and starts no report.
    EXPECT_EQ(ScreenShotFileName, "");
    EXPECT_FALSE(fs::exists(args)) << "no report";
  }
  {
    TUser user({mbYes});
    Window().miMakeScreenshotClick();
    ASSERT_TRUE(QTest::qWaitFor([&] { return !user.messages.isEmpty(); }, 5000));
    // The Yes answer starts the report, so the test waits for the mail process to finish as
    // Report() does.
    ASSERT_TRUE(QTest::qWaitFor([this] { return Window().Mailer() == nullptr; }, 10000));
    EXPECT_EQ(ScreenShotFileName, gif);
    const QStringList sent = Lines(args);
    const qsizetype attach = sent.indexOf("--attach");
    ASSERT_GT(attach, 0) << sent.join('|').toStdString();
    EXPECT_EQ(sent[attach + 1], QString::fromStdString(gif));
    EXPECT_TRUE(
        Lines(base_ + "rep/SysInfo.txt").contains(QString::fromStdString("Attachment:" + gif)));
  }
  // The name stays set: a later report carries the attachment too.
  Report();
  // The attachment also reaches the later report's arguments.
  EXPECT_TRUE(Lines(args).contains("--attach"));
}

TEST_F(HelpCommandsTest, AScreenshotThatCannotBeSavedShowsTheWritersError) {
  ASSERT_TRUE(Start());
  // Removing the rep folder makes the GIF writer fail.
  fs::remove_all(base_ + "rep");
  TUser user({mbYes});
  Window().miMakeScreenshotClick();
  ASSERT_TRUE(QTest::qWaitFor([&] { return !user.messages.isEmpty(); }, 5000));
  ASSERT_EQ(user.messages.size(), 1);
  // The message starts with the writer's own error text, and the attachment name stays empty.
  EXPECT_TRUE(user.messages[0].startsWith("SaveBmpAsGIF error.")) << user.messages[0].toStdString();
  EXPECT_EQ(ScreenShotFileName, "");
}

TEST_F(HelpCommandsTest, TheUpdaterIsStartedByItsPathInTheBaseFolderAndTheProgramEnds) {
  ASSERT_TRUE(Start());
  const QString question =
      "You are going to run the Kestrion\nautomatic update. This will close a current\n"
      "program session and run the Updater.\n\nDo you want to continue?";
  const fs::path updater = base_ + "updater";
  const fs::path record = bin_ / "updater.args";
  {
    TUser user({mbYes});
    Window().miCheckForUpdatesClick();
    // Without an updater file, Yes leads to the question followed by a not-found message naming
    // the absolute path.
    ASSERT_EQ(user.messages.size(), 2);
    EXPECT_EQ(user.messages[0], question);
    EXPECT_EQ(user.messages[1], QString::fromStdString("Cannot go to Update because\nfile " +
                                                       updater.string() + " not found"));
  }
  {
    // A file that exists but is not executable still gives two messages: the question and a
    // failure.
    WriteAll(updater, "not a program");  // not executable
    TUser user({mbYes});
    Window().miCheckForUpdatesClick();
    EXPECT_EQ(user.messages.size(), 2);
  }
  WriteProgram(updater, record, 0);
  {
    TUser user({mbNo});
    Window().miCheckForUpdatesClick();
    // No shows only the question and leaves the window open.
    EXPECT_EQ(user.messages, QStringList{question});
    EXPECT_TRUE(Window().isVisible());
  }
  // Started from elsewhere: the program's own folder is not the current one.
  QDir::setCurrent(start_.Root());
  TUser user({mbYes});
  Window().miCheckForUpdatesClick();
  EXPECT_FALSE(Window().isVisible()) << "the program closed";
  ASSERT_TRUE(QTest::qWaitFor([&] { return fs::exists(record); }, 10000));
  // The shell creates the record before writing to it, so the test waits first for the file and
  // then for its content.
  ASSERT_TRUE(QTest::qWaitFor([&] { return !Lines(record).isEmpty(); }, 10000));
  // The base path ends in a slash, so parent_path only drops the slash: "/r/kesper/" gives
  // "/r/kesper". A single line means the updater got no arguments.
  EXPECT_EQ(Lines(record),
            QStringList{QString::fromStdString(fs::path(base_).parent_path().string())})
      << "run in the base folder, without arguments";
  // Closing for the update writes the ini file.
  EXPECT_TRUE(fs::exists(base_ + "kesper.ini")) << "the state was saved";
}

TEST_F(HelpCommandsTest, OnlyWebAddressesAndTheOwnHelpFolderAreOpened) {
  ASSERT_TRUE(Start());
  TUrlCatcher desktop;
  {
    TUser user;
    Window().miOfflineHelpClick();
    ASSERT_EQ(user.messages.size(), 1) << "no help folder in this base folder";
    EXPECT_TRUE(user.messages[0].startsWith("File not found")) << user.messages[0].toStdString();
  }
  // Linking the shipped help folder into the base folder makes index.html exist there.
  fs::create_directory_symlink(BaseDir() / "help", base_ + "help");
  const QUrl index = QUrl::fromLocalFile(QString::fromStdString(base_ + "help/index.html"));
  TUser user;
  Window().miOfflineHelpClick();
  // The F1 action opens the same index page as the menu command.
  Window().Action("FormHelp")->trigger();  // F1
  EXPECT_EQ(desktop.urls, (QList<QUrl>{index, index}));
  EXPECT_EQ(Window().Action("FormHelp")->shortcut(), QKeySequence(QKeySequence::HelpContents));

  desktop.urls.clear();
  Window().miWebHelpClick();
  EXPECT_EQ(desktop.urls, QList<QUrl>{QUrl(kHelpOnlineDefault)});
  // Each of the three addresses is refused with a message, so the list keeps only the default
  // address and the message count grows to 3.
  for (const char* address : {"file:///etc/passwd", "javascript:alert(1)", ""}) {
    HelpOnlineURL = address;
    Window().miWebHelpClick();
  }
  EXPECT_EQ(desktop.urls.size(), 1);
  EXPECT_EQ(user.messages.size(), 3);
  EXPECT_TRUE(user.messages[0].startsWith("Only web addresses (http or https) are opened"));
}

TEST_F(HelpCommandsTest, TheHelpCommandsAreThereOnceTheProgramHasStarted) {
  SaveSessionFiles();
  // Appending Lng=1 to the saved ini starts the program with the Russian interface.
  WriteAll(base_ + "kesper.ini", ReadAll(base_ + "kesper.ini") + "Lng=1\n");
  ASSERT_TRUE(Start());
  for (const char* name : {"miWebHelp", "miOfflineHelp", "miReportProblem", "miMakeScreenshot",
                           "miCheckUpdates", "miAbout"}) {
    SCOPED_TRACE(name);
    ASSERT_NE(Window().Action(name), nullptr);
    EXPECT_TRUE(Window().Action(name)->isEnabled());
  }
  // The hidden command "LE" opens the locations editor on the base folder's table, in the
  // interface language.
  ASSERT_NE(Window().Action("mnLocEdit"), nullptr);
  // The locations editor's action exists but is hidden from the menus.
  EXPECT_FALSE(Window().Action("mnLocEdit")->isVisible());
  QString title;
  int rows = 0;
  // The zero-delay timer fires inside the editor's modal event loop. It reads the title and row
  // count, then rejects the dialog so that mnLocEditClick returns.
  QTimer::singleShot(0, [&] {
    auto* form = qobject_cast<QDialog*>(QApplication::activeModalWidget());
    // A failed ASSERT here returns only from the lambda, not from the test.
    ASSERT_NE(form, nullptr);
    title = form->windowTitle();
    // The table view named "SGC" shows the places table.
    rows = form->findChild<QTableView*>("SGC")->model()->rowCount();
    form->reject();
  });
  Window().mnLocEditClick();
  EXPECT_EQ(title, "Редактор населённых пунктов. Текущий язык: Russian") << "in Russian";
  // A count above 100 000 shows that the shipped table was loaded rather than an empty one.
  EXPECT_GT(rows, 100'000) << "the places of the shipped table";
}

// The locations editor's page says how the editor is reached as the program has it: no menu
// offers it (its command stays hidden in either interface language).
TEST_F(HelpCommandsTest, TheLocationsEditorsPageSaysWhatTheMenusOffer) {
  SaveSessionFiles();
  for (const char* language : {"0", "1"}) {
    SCOPED_TRACE(language);
    // The ini is rewritten on each pass, so each start reads only the language under test.
    WriteAll(base_ + "kesper.ini",
             "[System]\nActRep=1\nWorkChartListIndex=1\nLng=" + std::string(language) + "\n");
    ASSERT_TRUE(Start());
    ASSERT_NE(Window().Action("mnLocEdit"), nullptr);
    EXPECT_FALSE(Window().Action("mnLocEdit")->isVisible());
    EXPECT_FALSE(Window().Action("mnLanguage")->isVisible());
    // Exiting lets the next pass start a fresh program.
    Exit();
  }
  QString page =
      QString::fromStdString(ReadAll((BaseDir() / "help/locations-editor.html").string()));
  ASSERT_FALSE(page.isEmpty());
  // Stripping tags and collapsing whitespace lets phrases that are split across markup or lines be
  // matched as plain text.
  page.remove(QRegularExpression("<[^>]*>")).replace(QRegularExpression("\\s+"), " ");
  EXPECT_FALSE(page.contains("is offered while")) << page.toStdString();
  EXPECT_TRUE(page.contains("No menu of the main window offers it")) << page.toStdString();
}

TEST_F(HelpCommandsTest, TheAboutBox) {
  // The fixed clock makes the year in the credit line predictable.
  const TFixedClock clock(std::chrono::sys_days(std::chrono::year{2031} / 3 / 4));
  TUrlCatcher desktop;
  TAboutForm about;
  EXPECT_EQ(about.Label("lbProduct")->text(), "Kestrion");
  EXPECT_TRUE(about.Label("lbVersion")->text().startsWith("Version "))
      << about.Label("lbVersion")->text().toStdString();
  // The interface language, not the locale's name ("C" under LANG=C.UTF-8).
  EXPECT_EQ(about.Label("lbLanguage")->text(), "Language: English");
  EXPECT_EQ(about.Label("lbCredit")->text(), "(C) 2031 Kestrion");
  // The mail label is hidden, yet its click handler still opens the mail link.
  EXPECT_TRUE(about.Label("lbMail")->isHidden());
  EXPECT_EQ(about.Label("lbMail")->cursor().shape(), Qt::PointingHandCursor);
  EXPECT_TRUE(about.windowFlags() & Qt::FramelessWindowHint);
  about.lbMailClick();
  EXPECT_EQ(desktop.urls, QList<QUrl>{QUrl("mailto:support@kestrion.org")});
  // Signals are emitted directly. The file link is refused, so only the mailto and https links are
  // caught, giving 2.
  emit about.Label("lbWeb")->linkActivated("https://kestrion.org/");
  emit about.Label("lbWeb")->linkActivated("file:///etc/passwd");
  EXPECT_EQ(desktop.urls.size(), 2) << "only the web address";

  about.show();
  ASSERT_TRUE(QTest::qWaitForWindowExposed(&about));
  // A click on the picture accepts the dialog, as the result check shows.
  QTest::mouseClick(about.Label("imgPicture"), Qt::LeftButton);
  EXPECT_FALSE(about.isVisible()) << "a click on the picture closes the box";
  EXPECT_EQ(about.result(), QDialog::Accepted);

  // Return presses the close button, the box's default button.
  about.show();
  ASSERT_TRUE(QTest::qWaitForWindowExposed(&about));
  // Return triggers the default close button.
  QTest::keyClick(&about, Qt::Key_Return);
  EXPECT_FALSE(about.isVisible()) << "Return closes the box";
}

TEST_F(HelpCommandsTest, TheAboutBoxNamesTheInterfaceLanguage) {
  // The language globals are saved because the loop overwrites them and other tests read them.
  const std::string userLanguage = UserLanguageName;
  const uint8_t language = Lng;
  UserLanguageName = "C";  // as the start finds it under LANG=C.UTF-8
  for (const auto& [lng, name] : {std::pair{lngEnglish, "English"}, {lngRussian, "Russian"}}) {
    Lng = lng;
    // Each box reads Lng when it is built, so a new form is made for each language.
    const TAboutForm about;
    EXPECT_EQ(about.Label("lbLanguage")->text(), QStringLiteral("Language: ") + name);
  }
  // The restore runs even after failed EXPECTs, since they do not end the test.
  Lng = language;
  UserLanguageName = userLanguage;
}

}  // namespace
}  // namespace kes::test

#include "help_commands_test.moc"

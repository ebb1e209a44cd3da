// The updater's window against a real FTP server on 127.0.0.1 (Debian's python3-pyftpdlib):
// the product found, an update found, downloaded with its signature and applied; the latest
// version refreshed with "Update anyway"; a refused login, hostile names and signatures, a
// server that drops the download half-way and the download that goes on from there; a
// running product left alone. Boxes are answered as a user would.
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <QCoreApplication>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>
#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "core/store/credentials.h"
#include "core/ui/init_program.h"
#include "core/ui/message_dlg.h"
#include "core/ui/message_form.h"
#include "tests/support/file_bytes.h"
#include "tests/support/loopback_server.h"
#include "tests/support/sample_pictures.h"
#include "tests/updater/kill_driver.h"
#include "tests/updater/update_fixture.h"
#include "updater/update_server.h"
#include "updater/updater_settings.h"
#include "updater/updater_window.h"

namespace kes::test {
namespace {

// No keyring is reached from here: the password goes to the private file.
const bool kNoBus = setenv("DBUS_SESSION_BUS_ADDRESS", "unix:path=/nonexistent/bus", 1) == 0;

constexpr char kNext[] = "kesper_0.1.0.2std.zip";

// Records every box and answers it with OK.
class TBoxes {
 public:
  TBoxes()
      : runner_([this](TMessageForm& form) {
          texts << form.Message()->text();
          form.Button(mbOK)->click();
          return form.result();
        }) {}
  QStringList texts;

 private:
  TScopedMessageFormRunner runner_;
};

// The port the updater's settings in folder name.
int PortOf(const fs::path& folder) {
  const std::string ini = ReadAll(folder / "updater.ini");
  const size_t at = ini.find("Port=");
  return at == std::string::npos ? -1 : std::stoi(ini.substr(at + 5));
}

// A picture of the window as it is now, for people to look at.
void SaveWindowSample(QWidget& window, const std::string& file) {
  QCoreApplication::processEvents();
  SavePngSample(window.grab().toImage(), file, QPoint(2, 2), 4);
}

class UpdaterWindowTest : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_TRUE(kNoBus);
    ASSERT_TRUE(tmp_.isValid());
    const fs::path root = tmp_.path().toStdString();
    prog_ = root / "prog";
    server_ = root / "server";
    fs::create_directories(prog_);
    fs::create_directories(server_);
    WriteAll(prog_ / "kesper", VersionMarker("0.1.0.1", "std"));
    fs::permissions(prog_ / "kesper", static_cast<fs::perms>(0755));
    next_ = BuildArchive(
        {{"kesper", VersionMarker("0.1.0.2", "std") + std::string(300'000, 'k'), 0100755, true},
         {"SYS/new.txt", "new", 0100644}});
    Publish(kNext, next_, key_.Sign(next_));
  }
  void TearDown() override {
    window_.reset();
    store_.reset();
    ftp_.reset();
  }

  void Publish(const std::string& name, const std::string& archive, const std::string& sig) {
    WriteAll(server_ / name, archive);
    WriteAll(server_ / (name + ".sig"), sig);
  }

  // The FTP server on the server folder, and the updater's settings naming it.
  void StartServer(const std::vector<std::string>& options = {}) {
    std::vector<std::string> args = {server_.string()};
    args.insert(args.end(), options.begin(), options.end());
    ftp_.reset();
    ftp_ = std::make_unique<TLoopbackServer>("ftp_test_server.py", args);
    ASSERT_TRUE(ftp_->Started());
    WriteAll(prog_ / "updater.ini",
             "[Server]\nHost=127.0.0.1\nPort=" + std::to_string(ftp_->Port()) + "\n" + user_);
  }

  TfrmUpdater& Open(bool expectStart = true) {
    window_.reset();
    store_ = std::make_unique<TCredentialStore>((prog_ / "secure_data.pvt").string());
    window_ = std::make_unique<TfrmUpdater>(prog_.string() + "/", key_.Public(), *store_);
    EXPECT_EQ(window_->FormCreate(), expectStart);
    return *window_;
  }

  QStringList Log() const { return window_->Memo()->toPlainText().split('\n'); }
  bool LogHas(const QString& line) const { return Log().contains(line); }
  std::string LogText() const { return window_->Memo()->toPlainText().toStdString(); }

  QTemporaryDir tmp_;
  fs::path prog_;
  fs::path server_;
  std::string next_;
  std::string user_;
  TTestKey key_;
  std::unique_ptr<TLoopbackServer> ftp_;
  std::unique_ptr<TCredentialStore> store_;
  std::unique_ptr<TfrmUpdater> window_;
};

TEST_F(UpdaterWindowTest, ANewerVersionIsFoundDownloadedAndApplied) {
  StartServer();
  TBoxes boxes;
  TfrmUpdater& w = Open();
  EXPECT_EQ(w.ProductName(), "kesper");
  EXPECT_TRUE(w.windowTitle().startsWith("kesper Updater ")) << w.windowTitle().toStdString();
  EXPECT_EQ(Log(), (QStringList{"kesper Standard found",
                                "Check if the internet connection is available and click «Check "
                                "for update» button."}));
  EXPECT_FALSE(w.Button("btApplyUpdate")->isEnabled());
  EXPECT_EQ(w.size(), QSize(524, 305));

  w.btCheckUpdateClick();
  EXPECT_TRUE(boxes.texts.isEmpty()) << boxes.texts.join("|").toStdString();
  for (const char* line :
       {"Connected", "Logged in", "Version «0.1.0.2std» found",
        "You are running the version «0.1.0.1»", "Version «0.1.0.2std» found and downloading now",
        "Click APPLY UPDATE button", "Disconnected"}) {
    EXPECT_TRUE(LogHas(line)) << line << "\n" << LogText();
  }
  const qsizetype kbytes = Log().indexOf(QRegularExpression("^[0-9]+ kbytes received$"));
  ASSERT_GE(kbytes, 0) << LogText();
  EXPECT_EQ(Log()[kbytes], QString::number(next_.size() / 1024) + " kbytes received");
  EXPECT_EQ(w.StatusText(), QString::number(next_.size() / 1024) + " kbytes downloaded");
  EXPECT_TRUE(ReadAll(prog_ / kNext) == next_);
  EXPECT_EQ(w.ArchiveToApply(), kNext);
  EXPECT_TRUE(w.Button("btApplyUpdate")->isEnabled());
  EXPECT_TRUE(w.Button("btApplyUpdate")->font().bold());
  EXPECT_FALSE(w.Button("btCheckUpdate")->isEnabled());

  w.btApplyUpdateClick();
  EXPECT_TRUE(boxes.texts.isEmpty()) << boxes.texts.join("|").toStdString();
  EXPECT_TRUE(LogHas("File kesper, SYS/new.txt updated")) << LogText();
  EXPECT_TRUE(
      LogHas(QString::fromStdString("Old file moved to " + prog_.string() + "/tmp/0.1.0.1/")))
      << LogText();
  EXPECT_EQ(ReadAll(prog_ / "SYS/new.txt"), "new");
  EXPECT_EQ(ReadAll(prog_ / "tmp/0.1.0.1/kesper"), VersionMarker("0.1.0.1", "std"));
  EXPECT_EQ(ModeOf(prog_ / "kesper"), 0755u);
  EXPECT_FALSE(w.Button("btApplyUpdate")->isEnabled());
  EXPECT_FALSE(w.Button("btApplyUpdate")->font().bold());
  EXPECT_TRUE(w.Button("btCheckUpdate")->isEnabled());
}

TEST_F(UpdaterWindowTest, TheLatestVersionIsRefreshedWithUpdateAnyway) {
  fs::remove(server_ / kNext);
  const std::string same = BuildArchive({{"kesper", VersionMarker("0.1.0.1", "std"), 0100755},
                                         {"help/index.html", "repaired", 0100644}});
  Publish("kesper_0.1.0.1std.zip", same, key_.Sign(same));
  StartServer();
  TBoxes boxes;
  TfrmUpdater& w = Open();
  w.btCheckUpdateClick();
  EXPECT_TRUE(LogHas("This is the latest version available.")) << LogText();
  EXPECT_FALSE(fs::exists(prog_ / "kesper_0.1.0.1std.zip")) << "nothing downloaded";
  ASSERT_TRUE(w.Button("btUpdateAnyway")->isEnabled());

  w.btUpdateAnywayClick();
  EXPECT_TRUE(LogHas("Downloading version «0.1.0.1std»")) << LogText();
  EXPECT_TRUE(LogHas("Click the APPLY UPDATE button")) << LogText();
  EXPECT_FALSE(w.Button("btUpdateAnyway")->isEnabled());
  w.btApplyUpdateClick();
  EXPECT_EQ(ReadAll(prog_ / "help/index.html"), "repaired");
  EXPECT_TRUE(boxes.texts.isEmpty()) << boxes.texts.join("|").toStdString();
}

TEST_F(UpdaterWindowTest, TheLoginUsesTheStoredPasswordAndARefusedOneIsReported) {
  user_ = "User=kes\n";
  StartServer({"--user", "kes", "--password", "s3cret-word"});
  {
    TBoxes boxes;
    TfrmUpdater& w = Open();
    EXPECT_EQ(w.Server().User, "kes");
    w.btCheckUpdateClick();  // with the default password
    ASSERT_EQ(boxes.texts.size(), 1);
    EXPECT_EQ(boxes.texts[0],
              "Cannot login to updates server.\nThe server refused the user name «kes» or its "
              "password.");
    EXPECT_TRUE(LogHas("Error: the server refused the login (530)")) << LogText();
    // Nothing to apply: the check can be made again.
    EXPECT_FALSE(w.Button("btApplyUpdate")->isEnabled());
    EXPECT_TRUE(w.Button("btCheckUpdate")->isEnabled());
    EXPECT_FALSE(fs::exists(prog_ / "tmp"));
  }
  TCredentialStore store((prog_ / "secure_data.pvt").string());
  ASSERT_EQ(store.Write(kCredentialService, kUpdatePasswordKey, "s3cret-word"), "");
  TBoxes boxes;
  TfrmUpdater& w = Open();
  w.btCheckUpdateClick();
  EXPECT_TRUE(boxes.texts.isEmpty());
  EXPECT_TRUE(ReadAll(prog_ / kNext) == next_);
  EXPECT_EQ(LogText().find("s3cret"), std::string::npos);
  EXPECT_EQ(ReadAll(prog_ / "updater.ini").find("s3cret"), std::string::npos);
}

TEST_F(UpdaterWindowTest, AnUnreachableServerIsToldApartFromARefusedLogin) {
  StartServer();
  ftp_.reset();  // nothing listens on its port now
  TBoxes boxes;
  TfrmUpdater& w = Open();
  w.btCheckUpdateClick();
  EXPECT_EQ(boxes.texts, QStringList{"Cannot login to updates server.\nCheck your Internet "
                                     "connection and try again."});
  // The log says what happened rather than nothing.
  ASSERT_EQ(Log().size(), 1) << LogText();
  EXPECT_TRUE(Log()[0].startsWith("Error: ")) << LogText();
  EXPECT_TRUE(Log()[0].contains(QString::number(PortOf(prog_)))) << LogText();
  EXPECT_FALSE(w.Button("btApplyUpdate")->isEnabled()) << "nothing to apply";
  EXPECT_TRUE(w.Button("btCheckUpdate")->isEnabled());
}

// Exit while a download runs (the server sends 50000 bytes a second): the transfer stops,
// what came is kept for the next attempt, and the updater closes.
TEST_F(UpdaterWindowTest, ExitDuringADownloadStopsItAndCloses) {
  StartServer({"--rate", "50000"});
  TBoxes boxes;
  TfrmUpdater& w = Open();
  w.show();
  const std::string part = PartialFileName((prog_ / kNext).string());
  bool clicked = false;
  QTimer poll;
  QObject::connect(&poll, &QTimer::timeout, [&] {
    if (clicked || !fs::exists(part) || fs::file_size(part) == 0) return;
    clicked = true;
    SaveWindowSample(w, "updater_exit_during_download.png");
    // As a user clicks it: a disabled button takes no click.
    QTest::mouseClick(w.Button("btExit"), Qt::LeftButton);
  });
  poll.start(20);
  w.btCheckUpdateClick();
  poll.stop();
  ASSERT_TRUE(clicked) << LogText();
  EXPECT_TRUE(QTest::qWaitFor([&w] { return !w.isVisible(); }, 5000)) << "the updater closes";
  EXPECT_FALSE(fs::exists(prog_ / kNext)) << LogText();
  ASSERT_TRUE(fs::exists(part));
  EXPECT_LT(fs::file_size(part), next_.size()) << "the transfer stopped";
  EXPECT_TRUE(boxes.texts.isEmpty()) << boxes.texts.join("|").toStdString();
}

TEST_F(UpdaterWindowTest, NamesTheServerShouldNotGiveAreLeftAlone) {
  struct Case {
    const char* name;
    const char* published;  // the archive on the server
    std::vector<std::string> options;
    const char* line;
  } const cases[] = {
      {"a name with a folder",
       "kesper_0.1.0.2pro.zip",
       {"--extra-name", "../kesper_9.9.9.9std.zip"},
       "Error: «../kesper_9.9.9.9std.zip» is no update archive name; it is left alone"},
      {"two updates",
       kNext,
       {"--extra-name", "kesper_0.1.0.3std.zip"},
       "Error: several updates were found"},
      {"another edition only",
       "kesper_0.1.0.2pro.zip",
       {},
       "Updates for «kesper Standard» not found"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    fs::remove_all(server_);
    fs::create_directories(server_);
    Publish(c.published, next_, key_.Sign(next_));
    StartServer(c.options);
    TBoxes boxes;
    Open();
    window_->btCheckUpdateClick();
    EXPECT_TRUE(LogHas(c.line)) << LogText();
    EXPECT_FALSE(window_->Button("btApplyUpdate")->isEnabled());
    EXPECT_TRUE(window_->Button("btCheckUpdate")->isEnabled()) << "the check can be made again";
    EXPECT_FALSE(fs::exists(prog_ / kNext));
    EXPECT_FALSE(fs::exists(prog_.parent_path() / "kesper_9.9.9.9std.zip"));
    EXPECT_TRUE(boxes.texts.isEmpty());
  }
}

TEST_F(UpdaterWindowTest, AWrongSignatureRemovesTheDownload) {
  const TTestKey other(9);
  Publish(kNext, next_, other.Sign(next_));
  StartServer();
  TBoxes boxes;
  TfrmUpdater& w = Open();
  w.btCheckUpdateClick();
  EXPECT_TRUE(
      LogHas("Error: the signature of «kesper_0.1.0.2std.zip» is not valid: the file is no "
             "update of ours and was removed."))
      << LogText();
  EXPECT_FALSE(fs::exists(prog_ / kNext));
  EXPECT_FALSE(w.Button("btApplyUpdate")->isEnabled());
}

TEST_F(UpdaterWindowTest, ADroppedDownloadGoesOnFromWhereItStopped) {
  // Each connection gives 100000 bytes: only downloads that go on from where the last one
  // stopped ever get the whole file.
  StartServer({"--drop-after", "100000"});
  const std::string part = PartialFileName((prog_ / kNext).string());
  const size_t attempts = (next_.size() + 99'999) / 100'000;
  ASSERT_GE(attempts, 3u);
  // The attempts are made from one window, as the log asks the user to.
  TBoxes boxes;
  Open();
  for (size_t attempt = 1; attempt < attempts; ++attempt) {
    SCOPED_TRACE(attempt);
    ASSERT_TRUE(window_->Button("btCheckUpdate")->isEnabled());
    window_->btCheckUpdateClick();
    EXPECT_FALSE(fs::exists(prog_ / kNext));
    ASSERT_TRUE(fs::exists(part)) << LogText();
    EXPECT_EQ(fs::file_size(part), 100'000u * attempt);
    EXPECT_TRUE(LogHas("The next attempt goes on from where this one stopped.")) << LogText();
    EXPECT_FALSE(window_->Button("btApplyUpdate")->isEnabled());
    EXPECT_FALSE(window_->Button("btUpdateAnyway")->isEnabled());
    if (attempt == 1) {
      window_->show();
      SaveWindowSample(*window_, "updater_download_stopped.png");
    }
  }
  ASSERT_TRUE(window_->Button("btCheckUpdate")->isEnabled());
  window_->btCheckUpdateClick();
  EXPECT_TRUE(ReadAll(prog_ / kNext) == next_) << LogText();
  EXPECT_TRUE(LogHas(QString::number(next_.size() / 1024) + " kbytes received")) << LogText();
  EXPECT_TRUE(window_->Button("btApplyUpdate")->isEnabled());
  EXPECT_TRUE(boxes.texts.isEmpty()) << boxes.texts.join("|").toStdString();

  // A part longer than the file on the server belongs to another file: the download starts
  // over.
  StartServer();
  fs::remove(prog_ / kNext);
  WriteAll(part, std::string(next_.size() + 5000, 'x'));
  Open();
  window_->btCheckUpdateClick();
  EXPECT_TRUE(ReadAll(prog_ / kNext) == next_) << LogText();
  EXPECT_FALSE(fs::exists(part));
}

// What a download leaves in the program folder, and what the log says it received.
TEST_F(UpdaterWindowTest, ADownloadLeavesOnlyAWholeSignedArchive) {
  const std::string noSignature = "Error: «" + std::string(kNext) +
                                  "» has no signature on the server: the file is no update of "
                                  "ours and was removed.";
  struct Case {
    const char* name;
    std::function<void()> prepare;  // the server folder and the program folder
    std::vector<std::string> options;
    bool archiveStays;
    std::string line;  // a line of the log
  } const cases[] = {
      {"a name the server lists but does not have",
       [&] { fs::remove(server_ / kNext); },
       {"--extra-name", kNext},
       false,
       "Version «0.1.0.2std» found and downloading now"},
      {"an archive without a signature",
       [&] { fs::remove(server_ / (std::string(kNext) + ".sig")); },
       {},
       false,
       noSignature},
      {"an archive a download left whole",
       [&] { WriteAll(prog_ / kNext, next_); },
       {},
       true,
       std::to_string(next_.size() / 1024) + " kbytes received"},
      {"a folder in the archive's place",
       [&] { fs::create_directory(prog_ / kNext); },
       {},
       true,
       "Error: «" + std::string(kNext) + "» cannot be read: it is not a file"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    fs::remove_all(server_);
    fs::remove_all(prog_ / kNext);
    fs::create_directories(server_);
    Publish(kNext, next_, key_.Sign(next_));
    c.prepare();
    StartServer(c.options);
    TBoxes boxes;
    Open();
    EXPECT_NO_THROW(window_->btCheckUpdateClick());
    EXPECT_TRUE(LogHas(QString::fromStdString(c.line))) << LogText();
    EXPECT_EQ(fs::exists(prog_ / kNext), c.archiveStays);
    EXPECT_FALSE(fs::exists(PartialFileName((prog_ / kNext).string()))) << "no empty part";
    EXPECT_FALSE(fs::exists(prog_ / (std::string(kNext) + ".sig.part")));
    EXPECT_EQ(window_->Button("btApplyUpdate")->isEnabled(), fs::is_regular_file(prog_ / kNext));
    EXPECT_TRUE(boxes.texts.isEmpty()) << boxes.texts.join("|").toStdString();
    // The window is left usable: no transfer counts as running.
    EXPECT_TRUE(window_->Button("btExit")->isEnabled());
  }
}

TEST_F(UpdaterWindowTest, ARunningProductIsNotUpdated) {
  // The product is a real program here, running while the update is applied.
  const std::string sleeper = ReadAll("/bin/sleep") + VersionMarker("0.1.0.1", "std");
  WriteAll(prog_ / "kesper", sleeper);
  fs::permissions(prog_ / "kesper", static_cast<fs::perms>(0755));
  const pid_t running = ::fork();
  if (running == 0) {
    ::execl((prog_ / "kesper").c_str(), "kesper", "30", static_cast<char*>(nullptr));
    std::_Exit(127);
  }
  ASSERT_GT(running, 0);
  StartServer();
  TBoxes boxes;
  TfrmUpdater& w = Open();
  w.btCheckUpdateClick();
  ASSERT_TRUE(w.Button("btApplyUpdate")->isEnabled()) << LogText();
  const TSnapshot before = Snapshot(prog_);
  w.btApplyUpdateClick();
  ::kill(running, SIGTERM);
  ::waitpid(running, nullptr, 0);
  const QString program = "kesper";
  EXPECT_EQ(boxes.texts,
            (QStringList{program + " is running.\nQuit it before applying update and click OK",
                         "Update is impossible because " + program + " is still running."}));
  EXPECT_EQ(Snapshot(prog_), before);
  EXPECT_TRUE(w.Button("btCheckUpdate")->isEnabled());
}

TEST_F(UpdaterWindowTest, AnArchiveWithABadMemberIsRefusedAndTheUpdaterEnds) {
  const std::string hostile =
      BuildArchive({{"kesper", "new program", 0100755}, {"../outside.txt", "escaped", 0100644}});
  Publish(kNext, hostile, key_.Sign(hostile));
  StartServer();
  TBoxes boxes;
  TfrmUpdater& w = Open();
  w.show();
  w.btCheckUpdateClick();
  ASSERT_TRUE(w.Button("btApplyUpdate")->isEnabled()) << LogText();
  TSnapshot before = Snapshot(prog_);
  // Nothing moves, and the refused archive goes with its signature.
  before.erase(kNext);
  before.erase(std::string(kNext) + ".sig");
  w.btApplyUpdateClick();
  ASSERT_EQ(boxes.texts.size(), 1);
  EXPECT_TRUE(
      boxes.texts[0].startsWith("Cannot unpack kesper_0.1.0.2std.zip\nThe member "
                                "\"../outside.txt\""))
      << boxes.texts[0].toStdString();
  EXPECT_TRUE(boxes.texts[0].endsWith("Update failed. Nothing was changed."));
  EXPECT_EQ(Snapshot(prog_), before);
  EXPECT_FALSE(fs::exists(prog_.parent_path() / "outside.txt"));
  EXPECT_TRUE(QTest::qWaitFor([&w] { return !w.isVisible(); }, 5000)) << "the updater ends";
}

// An installation killed on its way is undone at the next start of the updater and of the
// program, before either looks for the program in its folder; what a killed updater left in
// tmp/ goes with it.
TEST_F(UpdaterWindowTest, AnInstallationCutShortIsUndoneAtTheNextStart) {
  fs::create_directories(prog_ / "tmp");  // as the program's first start made it
  WriteAll(prog_ / kNext, next_);
  WriteAll(prog_ / (std::string(kNext) + ".sig"), key_.Sign(next_));
  const TSnapshot before = Snapshot(prog_);
  const std::vector<std::string> apply = {"apply", prog_.string() + "/", kNext,
                                          prog_.string() + "/tmp/0.1.0.1/", HexOf(key_.Public())};
  const auto staging = [this] {
    for (const auto& e : fs::directory_iterator(prog_ / "tmp")) {
      if (e.path().filename().string().starts_with(".staging-") && !fs::is_empty(e.path()))
        return true;
    }
    return false;
  };
  struct Point {
    const char* name;
    std::function<bool()> reached;  // the first kill that leaves this state
  } const points[] = {
      {"while unpacking", [&] { return staging() && !fs::exists(prog_ / "tmp/install.journal"); }},
      {"with the program's backup kept, before the new one takes its name",
       [&] {
         return fs::exists(prog_ / "tmp/0.1.0.1/kesper") &&
                ReadAll(prog_ / "kesper") == VersionMarker("0.1.0.1", "std");
       }},
      {"with the new program in place, its other file not yet",
       [&] { return ReadAll(prog_ / "kesper") != VersionMarker("0.1.0.1", "std"); }},
  };
  const struct {
    const char* name;
    std::function<void()> start;
  } starts[] = {
      {"the updater",
       [&] {
         Open();
         EXPECT_EQ(window_->ProductName(), "kesper");
       }},
      {"the program",
       [&] {
         const TStartPlaces places{prog_.string(), prog_.string(),
                                   (prog_.parent_path() / "desktop").string(), "Kestrion"};
         EXPECT_TRUE(InitProgram("kesper", places, key_.Public()));
       }},
  };
  for (const auto& point : points) {
    long at = 1;
    for (; at < 200; ++at) {
      Restore(prog_, before);
      ASSERT_TRUE(RunKillDriver(apply, at).Killed) << point.name << " not reached";
      if (point.reached()) break;
    }
    for (const auto& start : starts) {
      SCOPED_TRACE(std::string(point.name) + ", then " + start.name);
      Restore(prog_, before);
      ASSERT_TRUE(RunKillDriver(apply, at).Killed);
      ASSERT_TRUE(point.reached());
      TBoxes boxes;
      start.start();
      const TSnapshot after = Snapshot(prog_);
      for (const auto& [name, entry] : before) {
        EXPECT_TRUE(after.count(name) && after.at(name) == entry) << name;
      }
      EXPECT_FALSE(fs::exists(prog_ / "SYS/new.txt"));
      EXPECT_FALSE(staging());
      EXPECT_FALSE(fs::exists(prog_ / "tmp/install.journal"));
      EXPECT_FALSE(boxes.texts.join("|").contains("update")) << boxes.texts.join("|").toStdString();
    }
  }
  EXPECT_TRUE(
      LogHas("An installation of an update was cut short and has been undone: the "
             "program's files are as they were before it."))
      << LogText();
}

TEST_F(UpdaterWindowTest, WithoutAProductOrAKnownEditionTheUpdaterEnds) {
  {
    WriteAll(prog_ / "kesper", VersionMarker("0.1.0.1", "xyz"));
    TBoxes boxes;
    Open(false);
    EXPECT_EQ(
        boxes.texts,
        QStringList{"Cannot get a product version. \nUpdate is impossible and will be aborted."});
  }
  fs::remove(prog_ / "kesper");
  TBoxes boxes;
  Open(false);
  ASSERT_EQ(boxes.texts.size(), 2);
  EXPECT_TRUE(
      boxes.texts[0].startsWith(" Updater error. No application exe-files found.\nCurrent "
                                "folder is «" +
                                QString::fromStdString(prog_.string()) + "»"))
      << boxes.texts[0].toStdString();
}

}  // namespace
}  // namespace kes::test

#include "tests/core/store/test_session.h"

#include <QDBusConnection>
#include <QDBusConnectionInterface>
#include <QDeadlineTimer>
#include <QDir>
#include <QFile>
#include <QThread>

// Qt's D-Bus connection manager, a thread made by the first sessionBus() call, is a global
// that now and then is still being torn down when the leak check runs at exit. The
// suppression needs whole stacks: Qt is built without frame pointers, where the fast
// unwinder stops.
extern "C" const char* __lsan_default_suppressions() {
  return "leak:QDBusConnection::sessionBus\n";
}
extern "C" const char* __asan_default_options() {
  return "fast_unwind_on_malloc=0";
}

namespace kes::test {

TSessionKind SessionKindOfRun(TSessionKind fallback) {
  const QByteArray kind = qgetenv("KES_SESSION_KIND");
  if (kind == "NoBus") return skNoBus;
  if (kind == "BusOnly") return skBusOnly;
  if (kind == "Keyring") return skKeyring;
  return fallback;
}

namespace {

constexpr int kStartMs = 15000;  // how long a helper process may take to come up

// A session bus that owns no service files, so nothing is started behind the test's back.
QByteArray BusConfig(const QString& socket) {
  return QStringLiteral(
             "<!DOCTYPE busconfig PUBLIC \"-//freedesktop//DTD D-Bus Bus Configuration 1.0//EN\"\n"
             " \"http://www.freedesktop.org/standards/dbus/1.0/busconfig.dtd\">\n"
             "<busconfig>\n"
             "  <type>session</type>\n"
             "  <listen>unix:path=%1</listen>\n"
             "  <policy context=\"default\">\n"
             "    <allow send_destination=\"*\" eavesdrop=\"true\"/>\n"
             "    <allow eavesdrop=\"true\"/>\n"
             "    <allow own=\"*\"/>\n"
             "  </policy>\n"
             "</busconfig>\n")
      .arg(socket)
      .toUtf8();
}

void Stop(std::unique_ptr<QProcess>& process) {
  if (!process) return;
  if (process->state() != QProcess::NotRunning) {
    process->terminate();
    if (!process->waitForFinished(5000)) {
      process->kill();
      process->waitForFinished(5000);
    }
  }
  process.reset();
}

}  // namespace

std::string TTestSession::Home() const {
  return (dir_->path() + "/home").toStdString();
}

void TTestSession::SetUp() {
  dir_ = std::make_unique<QTemporaryDir>();
  ASSERT_TRUE(dir_->isValid());
  const QString root = dir_->path();
  ASSERT_TRUE(QDir(root).mkpath("home/.local/share") && QDir(root).mkpath("run"));
  QFile::setPermissions(root + "/run",
                        QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner);

  qputenv("HOME", (root + "/home").toUtf8());
  qputenv("XDG_DATA_HOME", (root + "/home/.local/share").toUtf8());
  qputenv("XDG_CONFIG_HOME", (root + "/home/.config").toUtf8());
  qputenv("XDG_CACHE_HOME", (root + "/home/.cache").toUtf8());
  qputenv("XDG_RUNTIME_DIR", (root + "/run").toUtf8());
  // No desktop to guess a keyring from, no display to start a bus on.
  for (const char* name : {"DISPLAY", "WAYLAND_DISPLAY", "XDG_CURRENT_DESKTOP", "DESKTOP_SESSION",
                           "KDE_FULL_SESSION", "KDE_SESSION_VERSION", "GNOME_KEYRING_CONTROL"}) {
    qunsetenv(name);
  }
  qputenv("DBUS_SESSION_BUS_ADDRESS", ("unix:path=" + root + "/no-bus").toUtf8());

  app_ = std::make_unique<QCoreApplication>(argc_, argv_);
  if (kind_ == skNoBus) return;
  StartBus();
  if (kind_ == skKeyring && !::testing::Test::HasFatalFailure()) StartKeyring();
}

void TTestSession::StartBus() {
  const QString config = dir_->path() + "/bus.conf";
  QFile file(config);
  ASSERT_TRUE(file.open(QIODevice::WriteOnly));
  file.write(BusConfig(dir_->path() + "/bus"));
  file.close();

  bus_ = std::make_unique<QProcess>();
  bus_->start("dbus-daemon", {"--config-file=" + config, "--nofork", "--print-address=1"});
  ASSERT_TRUE(bus_->waitForStarted(kStartMs))
      << "dbus-daemon: " << bus_->errorString().toStdString();
  QByteArray address;
  const QDeadlineTimer deadline(kStartMs);
  while (!address.contains('\n') && bus_->waitForReadyRead(deadline.remainingTime())) {
    address += bus_->readAllStandardOutput();
  }
  ASSERT_TRUE(address.contains('\n')) << "dbus-daemon gave no address";
  qputenv("DBUS_SESSION_BUS_ADDRESS", address.trimmed());
  ASSERT_TRUE(QDBusConnection::sessionBus().isConnected());
}

void TTestSession::StartKeyring() {
  keyring_ = std::make_unique<QProcess>();
  keyring_->setProcessChannelMode(QProcess::ForwardedErrorChannel);
  keyring_->start("gnome-keyring-daemon", {"--foreground", "--unlock", "--components=secrets"});
  ASSERT_TRUE(keyring_->waitForStarted(kStartMs))
      << "gnome-keyring-daemon: " << keyring_->errorString().toStdString();
  // The password of the login keyring, which the daemon creates on first use.
  keyring_->write("kestrion-test-password");
  keyring_->waitForBytesWritten(kStartMs);  // no event loop runs here to send it
  keyring_->closeWriteChannel();

  const QDeadlineTimer deadline(kStartMs);
  QDBusConnectionInterface* bus = QDBusConnection::sessionBus().interface();
  while (!bus->isServiceRegistered("org.freedesktop.secrets") && !deadline.hasExpired()) {
    QThread::msleep(50);
  }
  ASSERT_TRUE(bus->isServiceRegistered("org.freedesktop.secrets"))
      << "the Secret Service did not come up";
}

void TTestSession::TearDown() {
  Stop(keyring_);
  Stop(bus_);
  app_.reset();
  dir_.reset();
}

std::string SecretTool(const QStringList& arguments) {
  QProcess tool;
  tool.start("secret-tool", arguments);
  tool.waitForFinished(kStartMs);
  return tool.readAllStandardOutput().toStdString();
}

}  // namespace kes::test

// The real updater under Xvfb with openbox, driven by xdotool, against the FTP server of the
// test on 127.0.0.1: its caption and its boxes' captions as the window manager shows them, a
// check that fails leaving nothing to apply, and Exit in the middle of a download.
#include <xcb/xcb.h>

#include <QImage>
#include <QLayout>
#include <QPushButton>
#include <QTemporaryDir>
#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <map>
#include <memory>
#include <optional>
#include <regex>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "core/store/credentials.h"
#include "platform/net/transfer.h"
#include "tests/app/x_session.h"
#include "tests/support/file_bytes.h"
#include "tests/support/loopback_server.h"
#include "tests/support/sample_pictures.h"
#include "tests/updater/update_fixture.h"
#include "updater/updater_window.h"

namespace kes::test {
namespace {

constexpr auto kE2ETimeout = 30s;  // generous for a busy machine

// The window inside the frame the window manager put around it (the title bar with its
// caption), as the screen shows it.
QImage FramedPicture(const TXSession& x, unsigned long window) {
  xcb_connection_t* c = xcb_connect(x.Display().c_str(), nullptr);
  const xcb_window_t root = xcb_setup_roots_iterator(xcb_get_setup(c)).data->root;
  xcb_disconnect(c);
  const auto frame = x.FrameOrigin(window);
  const auto inside = x.WindowOrigin(window);
  const auto size = x.WindowSize(window);
  if (!frame || !inside || !size) return {};
  const int border = inside->first - frame->first;
  return x.Picture(root).copy(frame->first, frame->second, size->first + 2 * border,
                              inside->second - frame->second + size->second + border);
}

class UpdaterE2ETest : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_TRUE(tmp_.isValid());
    root_ = tmp_.path().toStdString();
    prog_ = root_ / "prog";
    server_ = root_ / "server";
    for (const fs::path& p : {prog_, server_, root_ / "home", root_ / "run"})
      fs::create_directories(p);
    fs::permissions(root_ / "run", fs::perms::owner_all);
    // The product as the updater finds it; the updater is the real one, started from the
    // program folder as kesper starts it.
    WriteAll(prog_ / "kesper", VersionMarker("0.1.0.1", "std"));
    fs::create_symlink(TargetFile("updater"), prog_ / "updater");
    x_.emplace();
    ASSERT_EQ(x_->Problem(), "");
  }
  void TearDown() override {
    updater_.reset();
    x_.reset();
  }

  // The updater's settings naming the server's port.
  void NameServer(int port) {
    WriteAll(prog_ / "updater.ini",
             "[Server]\nHost=127.0.0.1\nPort=" + std::to_string(port) + "\n");
  }

  TChild& StartUpdater() {
    std::vector<std::string> env = {"DISPLAY=" + x_->Display(),
                                    "QT_QPA_PLATFORM=xcb",
                                    "XDG_RUNTIME_DIR=" + (root_ / "run").string(),
                                    "HOME=" + (root_ / "home").string(),
                                    "DBUS_SESSION_BUS_ADDRESS=unix:path=/nonexistent/bus",
                                    "LANG=C.UTF-8"};
    for (const char* keep : {"PATH", "ASAN_OPTIONS", "UBSAN_OPTIONS", "LSAN_OPTIONS"}) {
      if (const char* v = std::getenv(keep)) env.push_back(std::string(keep) + "=" + v);
    }
    updater_ = std::make_unique<TChild>(std::vector<std::string>{(prog_ / "updater").string()}, env,
                                        prog_.string(), (root_ / "updater.log").string());
    return *updater_;
  }

  // Where each button of the updater's window lies, as the window lays them out.
  std::map<std::string, QRect> ButtonPlaces() const {
    TCredentialStore store((root_ / "unused.pvt").string());
    TfrmUpdater window(prog_.string() + "/", std::nullopt, store);
    window.layout()->activate();
    std::map<std::string, QRect> places;
    for (const char* name :
         {"btCheckUpdate", "btApplyUpdate", "btUpdateAnyway", "btGoBack", "btExit"}) {
      places[name] = window.Button(name)->geometry();
    }
    return places;
  }

  void Click(unsigned long window, const QRect& place) {
    const QPoint at = place.center();
    ASSERT_EQ(x_->XDoTool("mousemove --window " + std::to_string(window) + " " +
                          std::to_string(at.x()) + " " + std::to_string(at.y()) + " click 1"),
              0);
  }

  std::string Log() const { return ReadAll(root_ / "updater.log"); }

  QTemporaryDir tmp_;
  fs::path root_;
  fs::path prog_;
  fs::path server_;
  std::optional<TXSession> x_;
  std::unique_ptr<TChild> updater_;
};

TEST_F(UpdaterE2ETest, ACheckThatFailsLeavesNothingToApplyAndExitStopsADownload) {
  const fs::path samples = SamplesDir();
  const std::map<std::string, QRect> buttons = ButtonPlaces();
  // A port where nothing listens yet: the first check fails to connect.
  int port = 0;
  {
    const TLoopbackServer probe("ftp_test_server.py", {server_.string()});
    ASSERT_TRUE(probe.Started());
    port = probe.Port();
  }
  NameServer(port);
  TChild& updater = StartUpdater();
  const auto windows = x_->WaitForWindows("^kesper Updater ", updater.Pid(), 1, kE2ETimeout);
  ASSERT_EQ(windows.size(), 1u) << Log();
  const unsigned long window = windows[0];
  // The caption is the updater's own, nothing appended.
  const std::string caption = x_->WindowName(window);
  EXPECT_TRUE(
      std::regex_match(caption, std::regex("kesper Updater [0-9]+\\.[0-9]+\\.[0-9]+\\.[0-9]+")))
      << caption;
  const QImage atStart = x_->SettledPicture(window, kE2ETimeout);
  ASSERT_FALSE(atStart.isNull());
  SavePngSample(FramedPicture(*x_, window), "updater_caption.png", QPoint(2, 2), 4);

  Click(window, buttons.at("btCheckUpdate"));
  const auto boxes = x_->WaitForWindows("^Warning", updater.Pid(), 1, kE2ETimeout);
  ASSERT_EQ(boxes.size(), 1u) << Log();
  EXPECT_EQ(x_->WindowName(boxes[0]), "Warning");
  x_->SettledPicture(boxes[0], kE2ETimeout);
  SavePngSample(FramedPicture(*x_, boxes[0]), "updater_check_failed_box.png", QPoint(2, 2), 16);
  ASSERT_TRUE(x_->SendKeys(boxes[0], "Return"));
  ASSERT_TRUE(x_->WaitForNoWindows("^Warning", updater.Pid(), kE2ETimeout));
  // "Apply update" looks as it did at the start, when it was off.
  const QRect apply = buttons.at("btApplyUpdate");
  const auto afterCheck = x_->WaitForPicture(
      window, [&](const QImage& picture) { return picture.copy(apply) == atStart.copy(apply); },
      5s);
  const QImage seen = x_->SettledPicture(window, kE2ETimeout);
  SavePngSample(seen, "updater_check_failed.png", QPoint(2, 2), 4);
  EXPECT_TRUE(afterCheck.has_value()) << "Apply update stays off";

  // Now the server is there, and sends the update slowly.
  const std::string archive = "kesper_0.1.0.2std.zip";
  std::string bytes(600'000, '\0');
  for (size_t i = 0; i < bytes.size(); ++i) bytes[i] = static_cast<char>(i * 7919 >> 3);
  WriteAll(server_ / archive, bytes);
  WriteAll(server_ / (archive + ".sig"), std::string(64, 's'));
  const TLoopbackServer ftp("ftp_test_server.py",
                            {server_.string(), "--port", std::to_string(port), "--rate", "50000"});
  ASSERT_TRUE(ftp.Started());
  Click(window, buttons.at("btCheckUpdate"));
  const fs::path part = PartialFileName((prog_ / archive).string());
  ASSERT_TRUE(WaitUntil([&] { return fs::exists(part) && fs::file_size(part) > 0; }, kE2ETimeout))
      << Log();
  SavePngSample(x_->Picture(window), "updater_downloading.png", QPoint(2, 2), 4);
  Click(window, buttons.at("btExit"));
  EXPECT_TRUE(x_->WaitForNoWindows("^kesper Updater ", updater.Pid(), kE2ETimeout))
      << "Exit closes the updater";
  const auto status = updater.Wait(kE2ETimeout);
  ASSERT_TRUE(status.has_value()) << Log();
  EXPECT_EQ(*status, 0);
  EXPECT_FALSE(fs::exists(prog_ / archive)) << "the transfer stopped";
  ASSERT_TRUE(fs::exists(part)) << "what came is kept for the next attempt";
  EXPECT_LT(fs::file_size(part), bytes.size());
}

}  // namespace
}  // namespace kes::test

#include "core/model/settings/server_text.h"

#include <string>

#include <gtest/gtest.h>

namespace kes {
namespace {

TServer Server(std::string name, std::string login, std::string password) {
  return TServer{.Name = std::move(name),
                 .Address = "203.0.113.7",
                 .Port = "443",
                 .Login = std::move(login),
                 .Password = std::move(password),
                 .DeveloperID = "dev",
                 .ServerID = "1",
                 .TimeZone = 2,
                 .ServerType = stVisualTrader};
}

TEST(ServerText, FieldOrderAndPasswordPlaceholder) {
  EXPECT_EQ(ServerToText(Server("Broker", "john", "pw")),
            "john, %KEYRING%, 203.0.113.7, 443, dev, 1, Broker, 2, 1");
  // No password: nothing to keep elsewhere, no placeholder.
  EXPECT_EQ(ServerToText(Server("Broker", "john", "")),
            "john, , 203.0.113.7, 443, dev, 1, Broker, 2, 1");
  // A blank name is written as the dialog's prompt.
  EXPECT_EQ(ServerToText(Server("  ", "john", "")),
            "john, , 203.0.113.7, 443, dev, 1, Server/broker name, 2, 1");
}

TEST(ServerText, RoundTripOfAwkwardFields) {
  struct Case {
    const char* name;
    TServer server;
  } cases[] = {
      {"comma in name and login", Server("Smith, Jones & Co", "a,b", "")},
      {"blanks at the ends", Server(" Broker ", "  john", "")},
      {"percent signs", Server("100% FX", "%2C", "")},
      {"Cyrillic", Server("Брокер, Москва", "иван", "")},
      {"line break", Server("two\nlines", "x", "")},
  };
  cases[0].server.Address = std::string("https://example.com/a,b");
  cases[2].server.DeveloperID = std::string("%");
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    const std::string text = ServerToText(c.server);
    TServer back;
    EXPECT_FALSE(TextToServer(text, back));
    EXPECT_EQ(back.Name, c.server.Name);
    EXPECT_EQ(back.Login, c.server.Login);
    EXPECT_EQ(back.Address, c.server.Address);
    EXPECT_EQ(back.Port, c.server.Port);
    EXPECT_EQ(back.DeveloperID, c.server.DeveloperID);
    EXPECT_EQ(back.ServerID, c.server.ServerID);
    EXPECT_EQ(back.TimeZone, c.server.TimeZone);
    EXPECT_EQ(back.ServerType, c.server.ServerType);
  }
}

TEST(ServerText, PlaceholderAsksForTheStoredPassword) {
  const TServer s = Server("Broker", "john", "p, w %");
  TServer back;
  back.Password = "stale";
  EXPECT_TRUE(TextToServer(ServerToText(s), back));
  EXPECT_EQ(back.Password, "");
  EXPECT_EQ(ServerSecretKey(back), ServerSecretKey(s));
}

TEST(ServerText, OlderTextsReadAsBefore) {
  TServer s;
  EXPECT_FALSE(TextToServer("cnpjg, dljg, 1.3.3.6, 326, LwdMH, 1, ZmEkmrya, 0, 1", s));
  EXPECT_EQ(s.Login, "cnpjg");
  EXPECT_EQ(s.Password, "dljg");  // a password in clear, from before the keyring
  EXPECT_EQ(s.Address, "1.3.3.6");
  EXPECT_EQ(s.Port, "326");
  EXPECT_EQ(s.DeveloperID, "LwdMH");
  EXPECT_EQ(s.ServerID, "1");
  EXPECT_EQ(s.Name, "ZmEkmrya");
  EXPECT_EQ(s.TimeZone, 0);
  EXPECT_EQ(s.ServerType, 1);

  TServer shortText;
  shortText.Port = "stale";
  EXPECT_FALSE(TextToServer("login, pw, host", shortText));
  EXPECT_EQ(shortText.Address, "host");
  EXPECT_EQ(shortText.Port, "");
  EXPECT_EQ(shortText.ServerType, 0);

  // Integers that are no numbers read as 0; the rest after the eighth "," is the second.
  TServer junk;
  TextToServer("a, b, c, d, e, f, g, two, 1, 2", junk);
  EXPECT_EQ(junk.TimeZone, 0);
  EXPECT_EQ(junk.ServerType, 0);
}

TEST(ServerText, SecretKeysTellServersApart) {
  const TServer a = Server("A,B", "c", "x");
  const TServer b = Server("A", "B,c", "x");
  const TServer c = Server("A", "b,c", "x");
  EXPECT_NE(ServerSecretKey(a), ServerSecretKey(b));
  EXPECT_NE(ServerSecretKey(b), ServerSecretKey(c));
  // A blank name is keyed as it is written, so the key survives the text.
  const TServer blank = Server("", "john", "x");
  TServer back;
  TextToServer(ServerToText(blank), back);
  EXPECT_EQ(ServerSecretKey(back), ServerSecretKey(blank));
}

}  // namespace
}  // namespace kes

#include "core/model/settings/server_text.h"

#include <array>
#include <stdexcept>

#include "core/model/settings/settings_text.h"
#include "core/model/text/percent_text.h"
#include "core/model/text/text_edit.h"

namespace kes {
namespace {

constexpr char kSeparator = ',';

std::string Encode(std::string_view field) {
  return PercentEncode(field, ",");
}

std::string_view WrittenName(const TServer& server) {
  return Trim(server.Name).empty() ? kBlankServerName : std::string_view(server.Name);
}

int32_t IntOrZero(std::string_view field) {
  try {
    return StrToInt32(field);
  } catch (const std::logic_error&) {
    return 0;
  }
}

}  // namespace

std::string ServerToText(const TServer& server, bool passwordInClear) {
  const std::string password = server.Password.empty() ? std::string()
                               : passwordInClear       ? Encode(server.Password)
                                                       : std::string(kServerPasswordPlaceholder);
  const std::array<std::string, 9> fields = {Encode(server.Login),
                                             password,
                                             Encode(server.Address),
                                             Encode(server.Port),
                                             Encode(server.DeveloperID),
                                             Encode(server.ServerID),
                                             Encode(WrittenName(server)),
                                             std::to_string(server.TimeZone),
                                             std::to_string(server.ServerType)};
  std::string out;
  for (size_t i = 0; i < fields.size(); ++i) {
    if (i > 0) out += ", ";
    out += fields[i];
  }
  return out;
}

bool TextToServer(std::string_view text, TServer& server) {
  // Seven text fields and the first integer end at a separator; the rest is the second
  // integer.
  std::array<std::string_view, 9> fields{};
  std::string_view rest = text;
  size_t i = 0;
  for (; i < 8; ++i) {
    const size_t at = rest.find(kSeparator);
    if (at == std::string_view::npos) break;
    fields[i] = rest.substr(0, at);
    rest.remove_prefix(at + 1);
  }
  fields[i] = rest;

  const auto decoded = [&](size_t k) { return PercentDecode(Trim(fields[k])); };
  const bool placeholder = Trim(fields[1]) == kServerPasswordPlaceholder;
  server.Login = decoded(0);
  server.Password = placeholder ? std::string() : decoded(1);
  server.Address = decoded(2);
  server.Port = decoded(3);
  server.DeveloperID = decoded(4);
  server.ServerID = decoded(5);
  server.Name = decoded(6);
  server.TimeZone = IntOrZero(fields[7]);
  server.ServerType = IntOrZero(fields[8]);
  return placeholder;
}

std::string ServerSecretKey(const TServer& server) {
  return "server/" + Encode(WrittenName(server)) + kSeparator + Encode(server.Login);
}

}  // namespace kes

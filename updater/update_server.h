// The update server: an FTP server (FTPS when it offers TLS) that lists its archives and
// hands them out, each with its detached signature "<archive>.sig".
#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "platform/net/transfer.h"

namespace kes {

struct TServerSettings {
  std::string Host = "updates.kestrion.org";
  int32_t Port = 2100;
  std::string User = "anonymous";
  std::string Password;  // never logged, never shown
};

// The most bytes a signature file may have.
inline constexpr int64_t kSignatureCap = 1024;

class TUpdateServer {
 public:
  explicit TUpdateServer(TServerSettings settings) : settings_(std::move(settings)) {}

  // The names in the server's folder (plain NLST: servers do not expand masks).
  TTransferResult List(std::vector<std::string>& names) const;
  // The archive into the file at path; an earlier, interrupted download of it goes on from
  // where it stopped.
  TTransferResult Fetch(const std::string& name, const std::string& path,
                        TTransferProgress progress) const;
  // The archive's signature file.
  TTransferResult FetchSignature(const std::string& name, std::string& signature) const;

  // Whether a transfer failed before the server let the user in: no connection, or the
  // login refused.
  static bool LoginFailed(const TTransferResult& result);
  // Whether the server turned the user name or the password away (530), rather than being
  // out of reach.
  static bool LoginRefused(const TTransferResult& result);
  // Whether the server has no file of the name asked for (550).
  static bool FileMissing(const TTransferResult& result);

 private:
  TTransferRequest Request(const std::string& name) const;

  TServerSettings settings_;
};

}  // namespace kes

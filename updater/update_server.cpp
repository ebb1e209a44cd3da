#include "updater/update_server.h"

#include "updater/update_rules.h"

namespace kes {

TTransferRequest TUpdateServer::Request(const std::string& name) const {
  TTransferRequest r;
  r.url = "ftp://" + settings_.Host + ":" + std::to_string(settings_.Port) + "/" + UrlEscape(name);
  r.protocols = "ftp,ftps";
  r.redirectProtocols = "ftp,ftps";
  r.user = settings_.User;
  r.password = settings_.Password;
  r.tlsWhenOffered = true;
  return r;
}

TTransferResult TUpdateServer::List(std::vector<std::string>& names) const {
  TTransferRequest r = Request("");
  r.listOnly = true;
  std::string listing;
  TTransferResult result = FetchToMemory(r, listing);
  names = ListingNames(listing);
  return result;
}

TTransferResult TUpdateServer::Fetch(const std::string& name, const std::string& path,
                                     TTransferProgress progress) const {
  TTransferRequest r = Request(name);
  r.progress = std::move(progress);
  return FetchToFile(r, path, TPartialFile::pfResume);
}

TTransferResult TUpdateServer::FetchSignature(const std::string& name,
                                              std::string& signature) const {
  TTransferRequest r = Request(name + ".sig");
  r.maxBytes = kSignatureCap;
  return FetchToMemory(r, signature);
}

bool TUpdateServer::LoginFailed(const TTransferResult& result) {
  // The last FTP reply: none without a connection; 421 (service not available) or 530 (not
  // logged in) when the server turned the user away.
  return !result.Ok() && (result.status == 0 || result.status == 421 || result.status == 530);
}

bool TUpdateServer::LoginRefused(const TTransferResult& result) {
  return !result.Ok() && result.status == 530;
}

bool TUpdateServer::FileMissing(const TTransferResult& result) {
  return !result.Ok() && result.status == 550;
}

}  // namespace kes

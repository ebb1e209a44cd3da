#include "core/store/program_folders.h"

#include <filesystem>
#include <system_error>
#include <vector>

#include "core/model/state/folders.h"
#include "core/model/text/text_edit.h"

namespace kes {
namespace {

namespace fs = std::filesystem;

std::string UpperAscii(std::string_view text) {
  std::string out(text);
  for (char& c : out) {
    if (c >= 'a' && c <= 'z') c = static_cast<char>(c - 'a' + 'A');
  }
  return out;
}

std::string WithSlash(std::string_view folder) {
  std::string out(folder);
  if (out.empty() || out.back() != '/') out += '/';
  return out;
}

}  // namespace

std::string BaseFolderOf(std::string_view startDir, std::string_view name) {
  const std::string base = WithSlash(startDir);
  if (UpperAscii(base).find(UpperAscii(name)) != std::string::npos) return base;
  const fs::path sub = fs::path(base) / std::string(name);
  std::error_code ec;
  if (fs::exists(fs::symlink_status(sub, ec)) && !fs::is_directory(sub, ec)) return base;
  return base + std::string(name) + "/";
}

void SetProgramFolders(const std::string& base, std::string_view name) {
  ProgName = std::string(name);
  BaseDir = WithSlash(base);
  IniFileName = BaseDir + ProgName + ".ini";
  SysDir = BaseDir + std::string(kSysFolder);
  RepDir = BaseDir + "rep/";
  TmpDir = BaseDir + "tmp/";
  const bool kesper = UpperAscii(name) == "KESPER";
  TplDir = kesper ? BaseDir + "TPL/" : "";
  DatDir = kesper ? BaseDir + "DAT/" : "";
  EphDir = kesper ? BaseDir + "EPH/" : "";
  GeoDir = kesper ? BaseDir + "GEO/" : "";
  HstDir = kesper ? BaseDir + "HST/" : "";
  PrivateFileName = BaseDir + std::string(kPrivateFileName);
  HelpFileName = BaseDir + ProgName + ".hlp";
}

std::string InBaseFolder(std::string_view path) {
  if (!path.empty() && path.front() == '/') return std::string(path);
  while (path.starts_with("./")) path.remove_prefix(2);
  if (path == ".") path = {};
  return BaseDir + std::string(path);
}

std::string RelativeToBase(std::string_view path) {
  if (path.empty() || path.front() != '/' || BaseDir.empty()) return std::string(path);
  const bool folder = path.back() == '/';
  std::string normal = fs::path(path).lexically_normal().generic_string();
  if (folder && (normal.empty() || normal.back() != '/')) normal += '/';
  const std::string base = WithSlash(fs::path(BaseDir).lexically_normal().generic_string());
  if (normal + "/" == base || normal == base) return "./";
  if (!normal.starts_with(base)) return std::string(path);
  return normal.substr(base.size());
}

void MakeAbsoluteInBase(std::string& text) {
  if (!Trim(text).empty()) text = InBaseFolder(text);
}

std::string CreateProgramFolders() {
  const std::vector<std::string> folders = {BaseDir, SysDir, SysDir + "orbs/", RepDir, TmpDir,
                                            TplDir,  DatDir, EphDir,           GeoDir, HstDir};
  std::string problems;
  for (const std::string& folder : folders) {
    if (folder.empty()) continue;
    std::error_code ec;
    fs::create_directories(folder, ec);
    if (!ec && !fs::is_directory(folder, ec)) ec = std::make_error_code(std::errc::not_a_directory);
    if (!ec) continue;
    if (!problems.empty()) problems += "\r\n";
    problems += "The folder \"" + folder + "\" cannot be created: " + ec.message();
    if (folder == BaseDir) break;  // nothing can be created under it
  }
  return problems;
}

}  // namespace kes

// Files of graphic-ephemeris templates (".gep") and Bradley profiles (".brd") in the
// templates folder, named by the user. A name becomes a file only when it names a file
// directly in that folder.
#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace kes {

inline constexpr std::string_view kTemplateExt = ".gep";
inline constexpr std::string_view kBradleyProfileExt = ".brd";

// The file of name + ext in folder (ending in "/"). A file of the folder whose name matches
// ignoring case is taken as it is spelled there, so a name picked from a list opens the file
// it stands for. Returns an error text, empty on success, when the name is empty, dots only
// or holds "/", "\", ":" or a control character: such a name would leave the folder.
std::string TemplateFileName(const std::string& folder, std::string_view name, std::string_view ext,
                             std::string& fileName);

// The names, without the extension, of the folder's files ending in ext (any case), sorted.
std::vector<std::string> TemplateNames(const std::string& folder, std::string_view ext);

}  // namespace kes

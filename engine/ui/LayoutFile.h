#pragma once

#include <pugixml.hpp>
#include <string>

namespace engine {

/// The <layout> element of a baked file, parsed once for each full path. Null, and one log line, when the file is
/// missing or damaged.
pugi::xml_node readLayoutFile(const std::string& file);
void forgetLayoutFiles();

}  // namespace engine

/*
 * Keeps parsed layout files in a map that lasts between calls, keyed by resolved path, and hands
 * out nodes that point into it.
 */
#include "engine/ui/LayoutFile.h"

#include "engine/core/Forever.h"
#include "engine/core/Log.h"
#include "engine/io/Files.h"

namespace engine {

namespace {

using Documents = std::map<std::string, pugi::xml_document>;

}  // namespace

pugi::xml_node readLayoutFile(const std::string& file) {
    const std::string path = files().resolve(file);
    pugi::xml_document& document = forever<Documents>()[path];
    // The reset drops what a failed parse left behind, so the next call tries the file again.
    if (!document.first_child() && !document.load_file(path.c_str())) document.reset();
    const pugi::xml_node layout = document.child("layout");
    if (layout.first_child()) return layout;
    logMissing("layout", file);
    return {};
}

// Nodes handed out earlier become invalid here.
void forgetLayoutFiles() { forever<Documents>().clear(); }

}  // namespace engine

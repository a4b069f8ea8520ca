/*
 * Expands and compiles the layouts under the source folder and stores each under its relative
 * path, so "layouts/ui/a.xml" becomes "ui/a.csb".
 */
#include "tools/bake/LayoutTree.h"
#include "tools/bake/Source.h"

namespace bake {

void bakeLayouts(Context& context) {
    const std::filesystem::path folder = context.sources / "layouts";
    for (const auto& file : filesUnder(folder, ".xml")) {
        for (const LayoutElement& root : expandLayout(folder, file)) {
            const auto baked = file.lexically_relative(folder).replace_extension(".csb");
            context.store.put(baked.generic_string(), compileLayout(root, context), root.place);
        }
    }
}

}  // namespace bake

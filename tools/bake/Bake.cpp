/*
 * Runs the steps of a bake over one shared context. The art comes before the layouts, so its names
 * are known by then; the manifest follows all other outputs, and the sweep comes last.
 */
#include "tools/bake/Bake.h"

#include "tools/bake/Source.h"

namespace bake {

void bakeFont(Context& context) { context.store.put("bd.ttf", readFile(BAKE_FONT_FILE)); }

int bakeAll(const std::filesystem::path& sources, const std::filesystem::path& output) {
    if (!std::filesystem::is_directory(sources)) throw SourceError(sources.string(), "is not a folder");
    Context context{sources, Store(output)};
    bakeData(context);
    bakeFont(context);
    bakeArt(context);
    bakeSounds(context);
    bakeLayouts(context);
    bakeManifest(context);
    context.store.sweep();
    return context.store.written();
}

}  // namespace bake

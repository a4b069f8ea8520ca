/*
 * Reads and writes manifests as JSON, describes content by size and SHA-256, and judges asset
 * names. parse() is all or nothing: a single bad asset entry rejects the whole text, so callers
 * never see a partial list. Both directions walk the same table of text fields.
 */
#include "engine/update/Manifest.h"

#include <rapidjson/document.h>
#include <rapidjson/prettywriter.h>
#include <rapidjson/stringbuffer.h>

#include "engine/core/Digest.h"

namespace engine {
namespace {

// A text field added here is both read and written. One that is absent or not a string is read as
// empty.
constexpr std::pair<const char*, std::string Manifest::*> TEXTS[] = {
    {"packageUrl", &Manifest::packageUrl},
    {"remoteManifestUrl", &Manifest::remoteManifestUrl},
    {"remoteVersionUrl", &Manifest::remoteVersionUrl},
    {"version", &Manifest::version},
};

/// The member, or a null value.
const rapidjson::Value& member(const rapidjson::Value& object, const char* name) {
    // Static because a reference to it is returned. It may be passed back in as `object`, so
    // looking up "size" in an entry that is no object just gives null, which parse() then refuses.
    static const rapidjson::Value none;
    if (!object.IsObject()) return none;
    const auto found = object.FindMember(name);
    return found == object.MemberEnd() ? none : found->value;
}

std::string textOf(const rapidjson::Value& value) {
    // The explicit length keeps an embedded NUL in the string, where isSafeAssetName() can find
    // it.
    return value.IsString() ? std::string(value.GetString(), value.GetStringLength()) : std::string();
}

}  // namespace

Manifest::Asset Manifest::Asset::describe(std::string_view bytes) { return {bytes.size(), sha256Of(bytes)}; }

std::optional<Manifest> Manifest::parse(std::string_view text) {
    rapidjson::Document root;
    // The iterative parser does not recurse, so deeply nested text cannot exhaust the call stack.
    if (root.Parse<rapidjson::kParseIterativeFlag>(text.data(), text.size()).HasParseError()) return std::nullopt;

    Manifest manifest;
    for (const auto& [name, field] : TEXTS) manifest.*field = textOf(member(root, name));
    if (manifest.version.empty()) return std::nullopt;

    const rapidjson::Value& assets = member(root, "assets");
    // An absent list is fine, as in a version manifest; one of the wrong type is not.
    if (assets.IsNull()) return manifest;
    if (!assets.IsObject()) return std::nullopt;
    for (auto entry = assets.MemberBegin(); entry != assets.MemberEnd(); ++entry) {
        const std::string name = textOf(entry->name);
        const rapidjson::Value& size = member(entry->value, "size");
        const std::string sha256 = textOf(member(entry->value, "sha256"));
        // IsUint64 turns down -1, 1.5 and "10" alike.
        if (!isSafeAssetName(name) || !size.IsUint64() || sha256.size() != SHA256_DIGITS) return std::nullopt;
        // If a name occurs twice, the later entry wins.
        manifest.assets[name] = {size.GetUint64(), sha256, member(entry->value, "compressed").IsTrue()};
    }
    return manifest;
}

std::string Manifest::toJson() const {
    rapidjson::StringBuffer text;
    rapidjson::PrettyWriter<rapidjson::StringBuffer> out(text);
    out.StartObject();
    for (const auto& [name, field] : TEXTS) {
        out.Key(name);
        out.String((this->*field).c_str());
    }
    if (!assets.empty()) {
        out.Key("assets");
        out.StartObject();
        for (const auto& [name, asset] : assets) {
            out.Key(name.c_str());
            out.StartObject();
            out.Key("size");
            out.Uint64(asset.size);
            out.Key("sha256");
            out.String(asset.sha256.c_str());
            out.Key("compressed");
            out.Bool(asset.compressed);
            out.EndObject();
        }
        out.EndObject();
    }
    out.EndObject();
    return text.GetString();
}

bool isSafeAssetName(std::string_view name) {
    // The added slashes let a few patterns cover the ends too: "" becomes "//", "/a" becomes
    // "//a/", "a/" becomes "/a//" and "." becomes "/./". The test for ".." is broad and refuses
    // "a..b" as well.
    const std::string path = "/" + std::string(name) + "/";
    const auto holds = [&path](std::string_view part) { return path.find(part) != std::string::npos; };
    // The NUL needs its length given: as a plain literal it would be an empty string, which every
    // path holds.
    return !holds("..") && !holds("//") && !holds("/./") && !holds("\\") && !holds({"\0", 1});
}

}  // namespace engine

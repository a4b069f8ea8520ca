/*
 * Turns the text of web answers into plain values, so that callers need not handle JSON. The small
 * helpers check the type at each step and give null for a missing or unsuitable member, which lets
 * the server list leave out bad entries and an account reply keep its error code. What is returned
 * is copied out of the parsed document, which lives only as long as the call.
 */
#include "Scenes/WebReply.h"

#include <rapidjson/document.h>

#include "Common/Common.h"
#include "Common/Kinds.h"
#include "Common/ServerUrls.h"
#include "engine/scene/Node.h"

using namespace engine;
using Json = rapidjson::Value;

namespace {

bool parseObject(rapidjson::Document& document, const std::string& text) {
    // The parser would take a zero byte for the end, and without the flag deep nesting would exhaust the stack.
    return text.find('\0') == std::string::npos &&
           !document.Parse<rapidjson::kParseIterativeFlag>(text.c_str()).HasParseError() && document.IsObject();
}

const Json* memberOf(const Json& object, const char* name) {
    // FindMember may only be called on an object, and list entries can be of any type.
    if (!object.IsObject()) return nullptr;
    const auto found = object.FindMember(name);
    return found == object.MemberEnd() ? nullptr : &found->value;
}

// The text belongs to the parsed document, so callers copy it before the document goes.
const char* textOf(const Json& object, const char* name) {
    const Json* value = memberOf(object, name);
    return value && value->IsString() ? value->GetString() : nullptr;
}

std::vector<_GameServerLineInfo> linesOf(const Json& list) {
    std::vector<_GameServerLineInfo> lines;
    if (!list.IsArray()) return lines;
    for (const Json& line : list.GetArray()) {
        const char *host = textOf(line, "host"), *port = textOf(line, "port");
        // The port is expected as text: "8080" is taken, while a plain number 8080 makes the line
        // drop out.
        if (host && port) lines.push_back({host, Common::getIntFromStr(port)});
    }
    return lines;
}

}  // namespace

std::string updateFolderUrl() { return UPDATE_SERVER_URL + "/update" + std::to_string(CLIENT_VERSION); }

void requestFor(Node* owner, const std::string& url, Http::Callback callback) {
    // The reference keeps the owner alive until the answer comes, so isRunning can still be asked
    // then.
    http().get(url, [owner = RefPtr(owner), callback = std::move(callback)](const HttpResponse& response) {
        if (owner->isRunning()) callback(response);
    });
}

std::optional<std::vector<GameServerInfo>> parseServerList(const std::string& text) {
    rapidjson::Document root;
    const Json* list = parseObject(root, text) ? memberOf(root, "servers") : nullptr;
    // No list at all gives nullopt; a list without one usable server gives an empty vector.
    if (!list || !list->IsArray()) return std::nullopt;

    std::vector<GameServerInfo> servers;
    for (const Json& server : list->GetArray()) {
        const char *title = textOf(server, "title"), *index = textOf(server, "index");
        const char* host = textOf(server, "interfacehost");
        const Json* lines = memberOf(server, "lines");
        // A server needs a "lines" member to be kept, but the lines themselves may turn out empty.
        if (title && index && host && lines) {
            servers.push_back({Common::getIntFromStr(index), title, host, linesOf(*lines)});
        }
    }
    return servers;
}

WebReply::WebReply(const HttpResponse& response) {
    rapidjson::Document root;
    if (!response.ok()) {
        m_code = BAD_STATUS;
    } else if (parseObject(root, response.body)) {
        for (const auto& [name, value] : root.GetObject()) {
            // Other types are skipped, as is a whole number too large for an int. For a repeated
            // name, emplace keeps the first value stored.
            if (value.IsInt()) m_members.emplace(name.GetString(), value.GetInt());
            if (value.IsString()) m_members.emplace(name.GetString(), value.GetString());
        }
        // Without an integer "code" the reply stays MALFORMED, even if "code" is the text "1".
        if (const int* code = number("code")) m_code = *code;
    }
}

/*
 * Answers HTTP on the loopback address for two services: updates, which hand out the server list,
 * manifests and asset bytes from the shelf, and accounts, which register, log in and check
 * players. The constructor registers the routes, then binds the port and starts the thread that
 * listens. Handlers run on the library's pool and keep references to the shelf and the accounts,
 * so both must outlive this object and bear calls from several threads.
 */
#include "server/io/Web.h"

#include <fmt/format.h>
#include <httplib.h>
#include <rapidjson/stringbuffer.h>
#include <rapidjson/writer.h>

#include <variant>

#include "server/core/Accounts.h"
#include "server/io/AssetShelf.h"

namespace server {
namespace {

using In = const httplib::Request&;
using Out = httplib::Response&;

constexpr const char* LOOPBACK = "127.0.0.1";
constexpr const char* JSON_TYPE = "application/json";
constexpr const char* SERVER_ID = "1";
constexpr int NOT_FOUND = 404;
constexpr int BAD_RANGE = 416;
constexpr int THREADS = 4;

/// The path of a client version's folder on the update server.
const std::string UPDATE_FOLDER = R"((/update\d{1,10}))";

using Members = std::initializer_list<std::pair<const char*, std::variant<Time, std::string>>>;

// Writes one flat JSON object, the code first. A Time becomes a number and a string becomes text,
// so the type a caller passes decides what the client sees.
void answer(Out out, WebCode code, Members members = {}) {
    rapidjson::StringBuffer text;
    rapidjson::Writer<rapidjson::StringBuffer> json(text);
    json.StartObject();
    json.Key("code");
    json.Int(static_cast<int>(code));
    for (const auto& [name, value] : members) {
        json.Key(name);
        const auto* string = std::get_if<std::string>(&value);
        string ? json.String(string->c_str()) : json.Int64(std::get<Time>(value));
    }
    json.EndObject();
    out.set_content(text.GetString(), JSON_TYPE);
}

void answer(Out out, const SignIn& result) {
    // A failure carries its code alone, without credentials.
    if (result.code != WebCode::Ok) return answer(out, result.code);
    const Credentials& given = result.credentials;
    answer(out, WebCode::Ok, {{"uname", given.account}, {"authkey", given.key}, {"dt", given.issued}});
}

}  // namespace

Web::Web(int port, int gamePort, const AssetShelf& shelf, Accounts& accounts)
    : m_http(std::make_unique<httplib::Server>()) {
    // Routes are added before listen, because requests may be served as soon as its thread runs.
    serveUpdates(gamePort, shelf);
    serveAccounts(accounts);
    listen(port);
}

Web::~Web() {
    m_http->stop();
    m_thread.join();
}

void Web::listen(int port) {
    // The library takes ownership of the pool and deletes it.
    m_http->new_task_queue = [] { return new httplib::ThreadPool(THREADS); };
    m_http->set_keep_alive_max_count(1);  // an idle connection would hold a thread, and hold up the stop
    // No body is needed: the routes are all GETs, and their parameters stand in the query.
    m_http->set_payload_max_length(0);
    m_http->set_tcp_nodelay(true);
    // The library would copy a file once for each of the thousands of ranges that fit in a header.
    m_http->set_pre_routing_handler([](In in, Out out) {
        if (in.ranges.size() <= 1) return httplib::Server::HandlerResponse::Unhandled;
        out.status = BAD_RANGE;
        return httplib::Server::HandlerResponse::Handled;
    });
    // The library's own options would share a port that is in use.
    m_http->set_socket_options([](socket_t socket) {
        // Without SO_REUSEADDR, a restart on the same port can fail while connections of the last
        // run linger in TIME_WAIT.
        const int yes = 1;
        setsockopt(socket, SOL_SOCKET, SO_REUSEADDR, &yes, sizeof yes);
    });

    // Port 0 takes whichever is free; either way, bound ends as the real port or as a negative
    // number.
    const int bound = port == 0 ? m_http->bind_to_any_port(LOOPBACK) : m_http->bind_to_port(LOOPBACK, port) ? port : -1;
    // Thrown before the thread is started, so no running thread is left behind.
    if (bound < 0) throw std::runtime_error(fmt::format("cannot listen on port {}: {}", port, std::strerror(errno)));
    // Built from the bound port, since the one asked for may be 0. The server list reads it at
    // each request.
    m_host = fmt::format("{}:{}", LOOPBACK, bound);

    m_thread = std::thread([this] { m_http->listen_after_bind(); });
    while (!m_http->is_running()) std::this_thread::yield();  // until then, a stop would be lost
}

// The library takes the first pattern that matches, in the order of registration. The last one
// here also fits the paths of the server list and the manifests, so it must stay last.
void Web::serveUpdates(int gamePort, const AssetShelf& shelf) {
    m_http->Get(UPDATE_FOLDER,
                [&shelf](In, Out out) { out.set_content(std::to_string(shelf.dataVersion()), "text/plain"); });
    m_http->Get(UPDATE_FOLDER + R"(/serverlist\.txt)", [this, gamePort](In, Out out) {
        // Doubled braces are literal ones to fmt; the four single pairs take the values below.
        constexpr auto list = R"({{"servers": [{{"title": "Brightmere", "index": "{}", "interfacehost": "{}", )"
                              R"("lines": [{{"host": "{}", "port": "{}"}}]}}]}})";
        out.set_content(fmt::format(list, SERVER_ID, m_host, LOOPBACK, gamePort), JSON_TYPE);
    });
    m_http->Get(UPDATE_FOLDER + R"(/update/(project|version)\.manifest)", [this, &shelf](In in, Out out) {
        // A copy for this request, because its addresses depend on the folder asked for: for
        // "/update7/update/version.manifest" the first match is "/update7", and the package
        // address ends in "/update7/".
        engine::Manifest manifest = shelf.manifest();
        manifest.packageUrl = url() + in.matches.str(1) + "/";
        manifest.remoteManifestUrl = manifest.packageUrl + "update/project.manifest";
        manifest.remoteVersionUrl = manifest.packageUrl + "update/version.manifest";
        // The version manifest leaves out the list of assets, so a client can compare versions
        // with a small download.
        if (in.matches.str(2) == "version") manifest.assets.clear();
        out.set_content(manifest.toJson(), JSON_TYPE);
    });
    // The length is bounded because std::regex recurses once for each character.
    m_http->Get(UPDATE_FOLDER + "/(.{1,255})", [&shelf](In in, Out out) {
        // The second match is the path below the version's folder, so each client version is given
        // the same assets.
        if (const std::optional<std::string> bytes = shelf.read(in.matches.str(2))) {
            out.set_content(*bytes, "application/octet-stream");
        } else {
            out.status = NOT_FOUND;
        }
    });
}

void Web::serveAccounts(Accounts& accounts) {
    m_http->Get(R"(/reg\.php)", [&accounts](In in, Out out) {
        answer(out, accounts.create(in.get_param_value("uname"), in.get_param_value("pwd")));
    });
    m_http->Get(R"(/login\.php)", [&accounts](In in, Out out) {
        answer(out, accounts.logIn(in.get_param_value("uname"), in.get_param_value("pwd")));
    });
    m_http->Get(R"(/game/game_check\.php)", [&accounts](In in, Out out) {
        const auto known = accounts.check(in.get_param_value("uname"), in.get_param_value("authkey"));
        // The key alone is not enough: the time of issue and the server id must match too. Each
        // failure gets the same answer, which does not tell them apart.
        if (!known || in.get_param_value("dt") != std::to_string(known->issued) ||
            in.get_param_value("sid") != SERVER_ID) {
            return answer(out, WebCode::WrongLogin);
        }
        answer(out, WebCode::Ok,
               {{"uname", known->account}, {"authkey", known->key}, {"uid", std::to_string(known->playerId)}});
    });
    m_http->Get(R"(/game/auth_android\.php)", [&accounts](In, Out out) {
        const Credentials given = accounts.createAnonymous();
        // Time{...} picks the variant's number, so this id is sent as a JSON number, while the uid
        // of the check above is sent as text.
        answer(out, WebCode::Ok, {{"userid", given.account}, {"authkey", given.key}, {"id", Time{given.playerId}}});
    });
}

}  // namespace server

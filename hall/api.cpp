#include "api.h"

#include <httplib.h>

#include <ctime>
#include <nlohmann/json.hpp>

#include "embedded.h"
#include "names.h"
#include "rate_limit.h"
#include "secrets.h"
#include "verifier.h"

using nlohmann::json;

namespace {

constexpr std::size_t kMaxRecording = 1 << 20;

std::string IsoTime(std::int64_t seconds) {
    const std::time_t t = std::time_t(seconds);
    std::tm tm{};
    gmtime_r(&t, &tm);
    char text[32];
    std::strftime(text, sizeof text, "%Y-%m-%dT%H:%M:%SZ", &tm);
    return text;
}

std::int64_t Now() { return std::int64_t(std::time(nullptr)); }

void Reply(httplib::Response& res, int status, const json& body) {
    res.status = status;
    res.set_content(body.dump(), "application/json");
}

void Error(httplib::Response& res, int status, const std::string& why) { Reply(res, status, {{"error", why}}); }

// Runs a handler; a database that fails answers 503, whatever else 500, with no detail
// that could hold a request's secrets.
httplib::Server::Handler Guarded(httplib::Server::Handler handler) {
    return [handler](const httplib::Request& req, httplib::Response& res) {
        try {
            handler(req, res);
        } catch (const std::exception& e) {
            std::fprintf(stderr, "skyraid-hall: %s %s: %s\n", req.method.c_str(), req.path.c_str(), e.what());
            Error(res, 503, "the server cannot answer now; try again later");
        }
    };
}

json RunJson(const RunRecord& run) {
    json games = json::array();
    for (const ProvenGame& g : run.games) games.push_back({{"game", g.game}, {"score", g.score}, {"ticks", g.ticks}});
    return {{"run", run.id},          {"player", run.player}, {"status", run.status},
            {"reason", run.reason},   {"games", games},       {"submitted", IsoTime(run.submitted)}};
}

struct Api {
    Api(StorePool& s, std::function<void()> w, const HallOptions& o)
        : stores(s), submitted(std::move(w)), perPlayer(o.playerWritesPerMinute), perAddress(o.addressWritesPerMinute) {}

    StorePool& stores;
    std::function<void()> submitted;
    RateLimit perPlayer;
    RateLimit perAddress;

    void AddPlayer(const httplib::Request& req, httplib::Response& res) {
        if (!perAddress.Allow(req.remote_addr)) return Error(res, 429, "too many writes from this address; wait a minute");
        const json body = json::parse(req.body, nullptr, false);
        if (!body.is_object() || !body.contains("name") || !body["name"].is_string()) {
            return Error(res, 400, "the body must be {\"name\": \"...\"}");
        }
        const std::string name = body["name"];
        std::string why;
        const std::optional<std::string> key = NameKey(name, why);
        if (!key) return Error(res, 400, why);
        const std::string token = NewToken();
        if (!stores.Take()->AddPlayer(name, *key, Sha256Hex(token), Now())) {
            return Error(res, 409, "the name is taken");
        }
        Reply(res, 201, {{"player", name}, {"token", token}});
    }

    void AddRun(const httplib::Request& req, httplib::Response& res) {
        if (!perAddress.Allow(req.remote_addr)) return Error(res, 429, "too many writes from this address; wait a minute");
        const std::string auth = req.get_header_value("Authorization");
        const std::string bearer = "Bearer ";
        if (auth.rfind(bearer, 0) != 0) return Error(res, 401, "send the player's token as Authorization: Bearer TOKEN");
        auto store = stores.Take();
        const std::optional<PlayerRecord> player = store->PlayerByToken(Sha256Hex(auth.substr(bearer.size())));
        if (!player) return Error(res, 401, "the token is not a player's");
        if (!perPlayer.Allow(std::to_string(player->id))) return Error(res, 429, "too many runs from this player; wait a minute");
        if (req.body.empty()) return Error(res, 400, "the body must be a recording");
        if (req.body.size() > kMaxRecording) return Error(res, 413, "a recording is at most 1 MB");
        if (const auto why = Precheck(req.body, VerifyLimits())) return Error(res, 400, *why);
        bool created = false;
        const std::int64_t run = store->AddRun(player->id, Sha256Hex(req.body), req.body, Now(), created);
        if (!created) {
            const std::optional<RunRecord> existing = store->Run(run);
            return Reply(res, 200, existing ? RunJson(*existing) : json{{"run", run}});
        }
        // Committed: it is in the database before the answer says so.
        Reply(res, 202, {{"run", run}, {"status", "pending"}});
        submitted();
    }

    void Run(const httplib::Request& req, httplib::Response& res) {
        const std::optional<RunRecord> run = stores.Take()->Run(std::stoll(req.matches[1]));
        if (!run) return Error(res, 404, "no such run");
        Reply(res, 200, RunJson(*run));
    }

    void Recording(const httplib::Request& req, httplib::Response& res) {
        const std::string id = req.matches[1];
        const std::optional<std::string> recording = stores.Take()->Recording(std::stoll(id));
        if (!recording) return Error(res, 404, "no such run");
        res.set_header("Content-Disposition", "attachment; filename=\"skyraid-run-" + id + ".replay\"");
        res.set_content(*recording, "text/plain; charset=utf-8");
    }

    void Board(const httplib::Request& req, httplib::Response& res) {
        const std::string period = req.has_param("period") ? req.get_param_value("period") : "all";
        if (period != "all" && period != "week") return Error(res, 400, "period is all or week");
        int limit = 100;
        if (req.has_param("limit")) {
            const std::string text = req.get_param_value("limit");
            if (text.empty() || text.size() > 4 || text.find_first_not_of("0123456789") != std::string::npos ||
                (limit = std::stoi(text)) < 1 || limit > 1000) {
                return Error(res, 400, "limit is 1 to 1000");
            }
        }
        const std::int64_t week = period == "week" ? WeekStart(Now()) : 0;
        json entries = json::array();
        int rank = 0;
        for (const BoardEntry& e : stores.Take()->Board(week, limit)) {
            entries.push_back({{"rank", ++rank}, {"player", e.player}, {"score", e.score}, {"ticks", e.ticks},
                               {"date", IsoTime(e.date)}, {"run", e.run}, {"game", e.game}});
        }
        Reply(res, 200, {{"period", period}, {"entries", entries}});
    }
};

}  // namespace

void SetUpApi(httplib::Server& server, StorePool& stores, const HallOptions& options, std::function<void()> submitted) {
    auto api = std::make_shared<Api>(stores, std::move(submitted), options);
    // A longer body is refused by the library before it is read: 413, with the error
    // handler's reason.
    server.set_payload_max_length(kMaxRecording);
    server.set_read_timeout(10, 0);
    server.set_write_timeout(10, 0);
    server.set_keep_alive_timeout(5);
    server.set_keep_alive_max_count(1000);
    // An answer's header and body go in separate writes: without this the second waits
    // for the client's delayed acknowledgement, 40 ms.
    server.set_tcp_nodelay(true);
    server.set_logger([](const httplib::Request& req, const httplib::Response& res) {
        std::fprintf(stderr, "skyraid-hall: %s %s %s %d\n", req.remote_addr.c_str(), req.method.c_str(),
                     req.path.c_str(), res.status);
    });
    server.set_error_handler([](const httplib::Request&, httplib::Response& res) {
        if (!res.body.empty()) return;
        if (res.status == 413) return Error(res, 413, "a recording is at most 1 MB");
        Error(res, res.status, res.status == 404 ? "not found" : "bad request");
    });
    // The game's page may come from another origin than the server's (its own /play/ is
    // the same one). The API lets any origin's page read its answers and send the two
    // requests a player sends (JSON and a recording, with the token's header), and
    // nothing more: no cookies are taken, and a player is known by the token alone, which
    // stays in the store of the page that registered it.
    server.set_post_routing_handler([](const httplib::Request& req, httplib::Response& res) {
        if (req.path.rfind("/api/", 0) == 0) res.set_header("Access-Control-Allow-Origin", "*");
    });
    server.Options(R"(/api/(players|runs))", [](const httplib::Request&, httplib::Response& res) {
        res.set_header("Access-Control-Allow-Methods", "POST");
        res.set_header("Access-Control-Allow-Headers", "Authorization, Content-Type");
        res.set_header("Access-Control-Max-Age", "600");
        res.status = 204;
    });
    server.Post("/api/players", Guarded([api](const auto& req, auto& res) { api->AddPlayer(req, res); }));
    server.Post("/api/runs", Guarded([api](const auto& req, auto& res) { api->AddRun(req, res); }));
    server.Get(R"(/api/runs/(\d{1,18}))", Guarded([api](const auto& req, auto& res) { api->Run(req, res); }));
    server.Get(R"(/api/runs/(\d{1,18})/recording)", Guarded([api](const auto& req, auto& res) { api->Recording(req, res); }));
    server.Get("/api/board", Guarded([api](const auto& req, auto& res) { api->Board(req, res); }));
    server.Get("/", [](const httplib::Request&, httplib::Response& res) {
        res.set_header("Content-Security-Policy", "default-src 'self'; img-src 'self' data:");
        res.set_content(kBoardHtml, "text/html; charset=utf-8");
    });
    server.Get("/board.js", [](const httplib::Request&, httplib::Response& res) {
        res.set_content(kBoardJs, "text/javascript; charset=utf-8");
    });
    if (!options.web.empty()) {
        server.set_mount_point("/play", options.web);
        server.set_file_extension_and_mimetype_mapping("wasm", "application/wasm");
        server.set_file_extension_and_mimetype_mapping("data", "application/octet-stream");
    }
}

#include "app/hall/hall_protocol.h"

#include "app/hall/json_reader.h"

std::optional<std::string> HallAddress(std::string_view given) {
    std::size_t schemeEnd = 0;
    if (given.starts_with("http://")) schemeEnd = 7;
    else if (given.starts_with("https://")) schemeEnd = 8;
    else return std::nullopt;
    for (const char c : given) {
        // A query, a fragment or a user name would end up in every request's address;
        // blanks and control characters are no part of one.
        if (static_cast<unsigned char>(c) <= ' ' || c == '?' || c == '#' || c == '@' || c == '\\' || c == 0x7F) {
            return std::nullopt;
        }
    }
    const std::string_view rest = given.substr(schemeEnd);
    const std::size_t hostEnd = rest.find('/');
    if (rest.substr(0, hostEnd).empty()) return std::nullopt;
    std::string address(given);
    while (address.size() > schemeEnd && address.back() == '/') address.pop_back();
    return address;
}

std::string HallUrl(const std::string& address, std::string_view path) { return address + std::string(path); }

std::string PlayerRequestBody(std::string_view name) { return "{\"name\": " + JsonString(name) + "}"; }

std::string ReplyReason(const HallReply& reply) {
    if (reply.status == 0) return reply.error;
    if (const std::optional<JsonValue> json = ParseJson(reply.body)) {
        if (std::optional<std::string> error = json->String("error")) return *error;
    }
    return "HTTP " + std::to_string(reply.status);
}

Registration ReadRegistration(const HallReply& reply) {
    Registration result;
    if (reply.status == 201) {
        const std::optional<JsonValue> json = ParseJson(reply.body);
        const std::optional<std::string> token = json ? json->String("token") : std::nullopt;
        const std::optional<std::string> player = json ? json->String("player") : std::nullopt;
        if (token && player && !token->empty()) {
            result.outcome = Registration::Outcome::Registered;
            result.token = *token;
            result.player = *player;
            return result;
        }
        result.reason = "the server's answer is not understood";
        return result;
    }
    result.reason = ReplyReason(reply);
    if (reply.status == 409) result.outcome = Registration::Outcome::Taken;
    if (reply.status == 400) result.outcome = Registration::Outcome::NotAllowed;
    return result;
}

Submission ReadSubmission(const HallReply& reply) {
    Submission result;
    if (reply.status == 200 || reply.status == 202) {
        const std::optional<JsonValue> json = ParseJson(reply.body);
        const std::optional<long long> run = json ? json->Integer("run") : std::nullopt;
        if (run && *run > 0) {
            result.outcome = Submission::Outcome::Sent;
            result.run = *run;
            return result;
        }
        result.reason = "the server's answer is not understood";
        return result;
    }
    result.reason = ReplyReason(reply);
    if (reply.status == 400 || reply.status == 413) result.outcome = Submission::Outcome::Refused;
    if (reply.status == 401) result.outcome = Submission::Outcome::NoPlayer;
    return result;
}

RunVerdict ReadRunVerdict(const HallReply& reply) {
    RunVerdict verdict;
    const std::optional<JsonValue> json = reply.status == 200 ? ParseJson(reply.body) : std::nullopt;
    const std::optional<std::string> status = json ? json->String("status") : std::nullopt;
    if (!status) return verdict;
    if (*status == "pending") verdict.state = RunVerdict::State::Pending;
    if (*status == "accepted") verdict.state = RunVerdict::State::Accepted;
    if (*status == "rejected") {
        verdict.state = RunVerdict::State::Rejected;
        verdict.reason = json->String("reason").value_or("");
    }
    return verdict;
}

std::vector<BoardPlace> ReadBoard(const HallReply& reply) {
    std::vector<BoardPlace> board;
    const std::optional<JsonValue> json = reply.status == 200 ? ParseJson(reply.body) : std::nullopt;
    const JsonValue* entries = json ? json->Field("entries") : nullptr;
    if (!entries || entries->kind != JsonValue::Kind::Array) return board;
    for (const JsonValue& entry : entries->items) {
        const std::optional<long long> rank = entry.Integer("rank");
        const std::optional<long long> run = entry.Integer("run");
        const std::optional<long long> game = entry.Integer("game");
        if (rank && run && game) board.push_back({int(*rank), *run, int(*game)});
    }
    return board;
}

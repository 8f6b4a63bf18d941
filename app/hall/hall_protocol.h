// What the game says to a hall of fame server (skyraid-hall) and how it reads the
// answers: the addresses of the API built from the one the player gives, and each answer
// turned into what the client does next. No network here: the worker sends.
#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

// The hall's address as the player writes it (settings, --hall-of-fame): http:// or
// https://, a host, maybe a port and a path under which the server answers. Kept without
// its last "/". Nothing for anything else (no scheme, a query, blanks, a user name).
std::optional<std::string> HallAddress(std::string_view given);
// An address of the server's: `path` ("/api/runs") under `address`.
std::string HallUrl(const std::string& address, std::string_view path);
// The board page.
inline std::string HallBoardUrl(const std::string& address) { return HallUrl(address, "/"); }

// The body of POST /api/players.
std::string PlayerRequestBody(std::string_view name);

// What came back: the status (0: no answer), its body, and why there was none.
struct HallReply {
    int status = 0;
    std::string body;
    std::string error;
};

struct Registration {
    enum class Outcome { Registered, Taken, NotAllowed, TryLater };
    Outcome outcome = Outcome::TryLater;
    std::string player;  // the name as the server keeps it
    std::string token;
    std::string reason;  // why not, as the server or the network said it
};
Registration ReadRegistration(const HallReply& reply);

struct Submission {
    enum class Outcome {
        Sent,       // 202 or 200: the run is on the server, `run` its number
        Refused,    // 400, 413: this recording will never be taken; `reason`
        NoPlayer,   // 401: the token is not the server's (another server, or lost)
        TryLater,   // no answer, 429, 5xx: the run stays queued
    };
    Outcome outcome = Outcome::TryLater;
    long long run = 0;
    std::string reason;
};
Submission ReadSubmission(const HallReply& reply);

// GET /api/runs/ID: where the verification stands.
struct RunVerdict {
    enum class State { Pending, Accepted, Rejected, Unknown };
    State state = State::Unknown;
    std::string reason;
};
RunVerdict ReadRunVerdict(const HallReply& reply);

// GET /api/board: each player's best proven game.
struct BoardPlace {
    int rank = 0;
    long long run = 0;
    int game = 0;
};
std::vector<BoardPlace> ReadBoard(const HallReply& reply);

// The error of an answer that is not 2xx: the server's {"error": ...}, else the status.
std::string ReplyReason(const HallReply& reply);

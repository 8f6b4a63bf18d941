// HTTP requests, for the hall of fame. The game's ticks and keys must never wait on the
// network, so a request comes in one of two forms, by whether the build has threads:
// - the desktops: SendHttpRequest, one request waited for, made only on a thread of the
//   program's own (never the one that runs the game);
// - the page, which has one thread: StartHttpRequest, answered later on that thread, and
//   CallLater for what waits between requests.
// Each backend defines the form of its build. Where the build has no way to the network
// (Feature::Network absent), every request fails at once and the program offers no hall.
#pragma once

#include <functional>
#include <string>

namespace platform {

struct HttpRequest {
    std::string method = "GET";  // GET or POST
    std::string url;
    std::string contentType;     // of the body, when there is one
    std::string body;
    std::string bearerToken;     // "Authorization: Bearer …" when not empty
    long timeoutSeconds = 20;    // the whole exchange
};

struct HttpAnswer {
    int status = 0;     // the HTTP status; 0: no answer (`error` says why)
    std::string body;
    std::string error;
};

// Sends the request and waits for the answer. `giveUp`, asked now and then while it
// waits, ends the wait early when it says so (an answer of status 0).
HttpAnswer SendHttpRequest(const HttpRequest& request, const std::function<bool()>& giveUp = {});

// The page's form. Sends the request and returns at once; `answered` gets the answer
// later, on the program's thread, from its message loop: between two events, never inside
// a tick or a key's handling.
void StartHttpRequest(const HttpRequest& request, std::function<void(HttpAnswer)> answered);
// The page's, for what waits between requests: `call` runs on the program's thread, from
// its message loop, `ms` milliseconds from now or a little later.
void CallLater(int ms, std::function<void()> call);

// Whether this build can send requests at all (features.h: without it, no
// Feature::Network); known before any window opens.
bool NetworkAvailable();

}  // namespace platform

// HTTP requests, for the hall of fame: one request at a time, waited for, so never made
// on the thread that runs the game (its ticks and keys must not wait on the network).
// Where the build has no way to the network (Feature::Network absent), every request
// fails at once and the program offers no hall.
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

// Whether this build can send requests at all (features.h: without it, no
// Feature::Network); known before any window opens.
bool NetworkAvailable();

}  // namespace platform

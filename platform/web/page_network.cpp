// The page's network (network.h): requests through fetch (page/network.js), answered
// later. A request and a call for later each wait here under a number; the page hands the
// number back as one of its events when it is due, and the program's message loop runs
// what waited (page.cpp), between two events.
#include <emscripten.h>

#include <map>
#include <utility>

#include "platform/network.h"
#include "platform/web/page.h"

namespace platform {
namespace {

EM_JS(void, js_send, (int number, const char* method, const char* url, const char* type, const char* body,
                      int bodySize, const char* token, int timeoutSeconds), {
    skyraidNetwork.send(number, UTF8ToString(method), UTF8ToString(url), UTF8ToString(type),
                        HEAPU8.slice(body, body + bodySize), UTF8ToString(token), timeoutSeconds);
});

EM_JS(void, js_call_later, (int number, int ms), {
    skyraidNetwork.later(number, ms);
});

// The answer of request `number`: its status, and its body's size for js_answer_body.
EM_JS(int, js_answer_status, (int number, int* bodySize, int* errorSize), {
    var answer = skyraidNetwork.take(number);
    Module.skyraidAnswer = answer;
    HEAP32[bodySize >> 2] = answer.body.length;
    HEAP32[errorSize >> 2] = lengthBytesUTF8(answer.error) + 1;
    return answer.status;
});

EM_JS(void, js_answer_body, (char* body, char* error, int errorSize), {
    var answer = Module.skyraidAnswer;
    Module.skyraidAnswer = null;
    HEAPU8.set(answer.body, body);
    stringToUTF8(answer.error, error, errorSize);
});

std::map<int, std::function<void()>> g_waiting;
int g_lastNumber = 0;

HttpAnswer TakeAnswer(int number) {
    int bodySize = 0;
    int errorSize = 0;
    HttpAnswer answer;
    answer.status = js_answer_status(number, &bodySize, &errorSize);
    answer.body.resize(std::size_t(bodySize));
    std::string error(std::size_t(errorSize), '\0');
    js_answer_body(answer.body.data(), error.data(), errorSize);
    answer.error = error.c_str();
    return answer;
}

}  // namespace

void StartHttpRequest(const HttpRequest& request, std::function<void(HttpAnswer)> answered) {
    const int number = ++g_lastNumber;
    g_waiting[number] = [number, answered = std::move(answered)] { answered(TakeAnswer(number)); };
    js_send(number, request.method.c_str(), request.url.c_str(), request.contentType.c_str(), request.body.data(),
            int(request.body.size()), request.bearerToken.c_str(), int(request.timeoutSeconds));
}

void CallLater(int ms, std::function<void()> call) {
    const int number = ++g_lastNumber;
    g_waiting[number] = std::move(call);
    js_call_later(number, ms);
}

bool NetworkAvailable() { return true; }

namespace web {

void RunCalled(int number) {
    const auto waiting = g_waiting.find(number);
    if (waiting == g_waiting.end()) return;
    const std::function<void()> call = std::move(waiting->second);
    g_waiting.erase(waiting);
    call();
}

}  // namespace web
}  // namespace platform

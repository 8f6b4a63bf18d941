// HTTP requests through WinHTTP, part of every Windows since XP SP1: no DLL to ship. The
// proxy is the system's (WINHTTP_ACCESS_TYPE_AUTOMATIC_PROXY needs Windows 8.1; the
// default one suits older systems and Wine alike).
#include "platform/win32/backend.h"

#include <winhttp.h>

#include <string>

#include "platform/network.h"

namespace platform {
namespace {

// Closes a WinHTTP handle when it goes out of scope.
struct Handle {
    HINTERNET h = nullptr;
    ~Handle() {
        if (h) WinHttpCloseHandle(h);
    }
};

std::string LastErrorText(const char* what) { return std::string(what) + ": system error " + std::to_string(GetLastError()); }

}  // namespace

HttpAnswer SendHttpRequest(const HttpRequest& request, const std::function<bool()>& giveUp) {
    HttpAnswer answer;
    const std::wstring url = win32::Widen(request.url);
    URL_COMPONENTS parts{};
    parts.dwStructSize = sizeof parts;
    wchar_t host[256] = L"";
    wchar_t path[2048] = L"";
    parts.lpszHostName = host;
    parts.dwHostNameLength = DWORD(std::size(host));
    parts.lpszUrlPath = path;
    parts.dwUrlPathLength = DWORD(std::size(path));
    wchar_t extra[2048] = L"";
    parts.lpszExtraInfo = extra;
    parts.dwExtraInfoLength = DWORD(std::size(extra));
    if (!WinHttpCrackUrl(url.c_str(), DWORD(url.size()), 0, &parts)) {
        answer.error = "not an address: " + request.url;
        return answer;
    }
    Handle session{WinHttpOpen(L"skyraid", WINHTTP_ACCESS_TYPE_DEFAULT_PROXY, WINHTTP_NO_PROXY_NAME,
                               WINHTTP_NO_PROXY_BYPASS, 0)};
    if (!session.h) {
        answer.error = LastErrorText("WinHttpOpen");
        return answer;
    }
    const int timeoutMs = int(request.timeoutSeconds * 1000);
    WinHttpSetTimeouts(session.h, 10000, 10000, timeoutMs, timeoutMs);
    Handle connection{WinHttpConnect(session.h, host, parts.nPort, 0)};
    if (!connection.h) {
        answer.error = LastErrorText("WinHttpConnect");
        return answer;
    }
    const std::wstring object = std::wstring(path) + extra;
    const DWORD secure = parts.nScheme == INTERNET_SCHEME_HTTPS ? WINHTTP_FLAG_SECURE : 0;
    Handle call{WinHttpOpenRequest(connection.h, win32::Widen(request.method).c_str(), object.c_str(), nullptr,
                                   WINHTTP_NO_REFERER, WINHTTP_DEFAULT_ACCEPT_TYPES, secure)};
    if (!call.h) {
        answer.error = LastErrorText("WinHttpOpenRequest");
        return answer;
    }
    std::wstring headers;
    if (!request.contentType.empty()) headers += L"Content-Type: " + win32::Widen(request.contentType) + L"\r\n";
    if (!request.bearerToken.empty()) headers += L"Authorization: Bearer " + win32::Widen(request.bearerToken) + L"\r\n";
    const bool sent =
        WinHttpSendRequest(call.h, headers.empty() ? WINHTTP_NO_ADDITIONAL_HEADERS : headers.c_str(),
                           headers.empty() ? 0 : DWORD(-1L),
                           request.body.empty() ? WINHTTP_NO_REQUEST_DATA : const_cast<char*>(request.body.data()),
                           DWORD(request.body.size()), DWORD(request.body.size()), 0) &&
        WinHttpReceiveResponse(call.h, nullptr);
    if (!sent) {
        answer.error = LastErrorText("the request");
        return answer;
    }
    DWORD status = 0;
    DWORD size = sizeof status;
    WinHttpQueryHeaders(call.h, WINHTTP_QUERY_STATUS_CODE | WINHTTP_QUERY_FLAG_NUMBER, WINHTTP_HEADER_NAME_BY_INDEX,
                        &status, &size, WINHTTP_NO_HEADER_INDEX);
    for (;;) {
        // Between two pieces of the answer: the program may be ending.
        if (giveUp && giveUp()) {
            answer.body.clear();
            answer.error = "given up";
            return answer;
        }
        DWORD available = 0;
        if (!WinHttpQueryDataAvailable(call.h, &available)) {
            answer.body.clear();
            answer.error = LastErrorText("the answer");
            return answer;
        }
        if (available == 0) break;
        const std::size_t at = answer.body.size();
        answer.body.resize(at + available);
        DWORD read = 0;
        if (!WinHttpReadData(call.h, answer.body.data() + at, available, &read)) {
            answer.body.clear();
            answer.error = LastErrorText("the answer");
            return answer;
        }
        answer.body.resize(at + read);
    }
    answer.status = int(status);
    return answer;
}

bool NetworkAvailable() { return true; }

}  // namespace platform

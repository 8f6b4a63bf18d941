// The HTTP side: the JSON API, the board page and the browser build under /play/.
#pragma once

#include <functional>

#include "options.h"
#include "store_pool.h"

namespace httplib {
class Server;
}

// `submitted` is called after a new run is committed (to wake this process's worker).
void SetUpApi(httplib::Server& server, StorePool& stores, const HallOptions& options,
              std::function<void()> submitted);

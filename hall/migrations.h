// The schema's numbered migrations (migrations/<backend>/NNNN_what.sql), built in.
#pragma once

#include <vector>

struct Migration {
    int number;
    const char* sql;
};

// In order of their numbers.
const std::vector<Migration>& Migrations(bool postgres);

// Writes allowed per key (a player, an address) and minute: a bucket of `perMinute`
// tokens, refilled evenly. In memory, per process.
#pragma once

#include <chrono>
#include <mutex>
#include <string>
#include <unordered_map>

class RateLimit {
public:
    explicit RateLimit(double perMinute) : m_perMinute(perMinute) {}
    // True when `key` may write now (and counts it); 0 per minute allows everything.
    bool Allow(const std::string& key);

private:
    struct Bucket {
        double tokens;
        std::chrono::steady_clock::time_point at;
    };
    double m_perMinute;
    std::mutex m_mutex;
    std::unordered_map<std::string, Bucket> m_buckets;
};

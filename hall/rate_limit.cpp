#include "rate_limit.h"

#include <algorithm>

bool RateLimit::Allow(const std::string& key) {
    if (m_perMinute <= 0) return true;
    const auto now = std::chrono::steady_clock::now();
    std::lock_guard lock(m_mutex);
    // Full buckets are forgotten now and then, so that the map does not grow without end.
    if (m_buckets.size() > 100000) {
        std::erase_if(m_buckets, [&](const auto& entry) {
            return std::chrono::duration<double>(now - entry.second.at).count() > 60;
        });
    }
    auto [it, fresh] = m_buckets.try_emplace(key, Bucket{m_perMinute, now});
    Bucket& bucket = it->second;
    const double minutes = std::chrono::duration<double>(now - bucket.at).count() / 60;
    bucket.tokens = std::min(m_perMinute, bucket.tokens + minutes * m_perMinute);
    bucket.at = now;
    if (bucket.tokens < 1) return false;
    bucket.tokens -= 1;
    return true;
}

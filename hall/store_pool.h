// Connections for the threads that answer requests: each takes one for a request and
// gives it back, so that no two threads share a connection.
#pragma once

#include <condition_variable>
#include <memory>
#include <mutex>
#include <vector>

#include "store.h"

class StorePool {
public:
    StorePool(const std::string& url, int size) {
        for (int i = 0; i < size; i++) m_free.push_back(OpenStore(url));
    }

    class Lease {
    public:
        Lease(StorePool& pool, std::unique_ptr<Store> store) : m_pool(pool), m_store(std::move(store)) {}
        ~Lease() { m_pool.GiveBack(std::move(m_store)); }
        Lease(const Lease&) = delete;
        Lease& operator=(const Lease&) = delete;
        Store* operator->() { return m_store.get(); }

    private:
        StorePool& m_pool;
        std::unique_ptr<Store> m_store;
    };

    Lease Take() {
        std::unique_lock lock(m_mutex);
        m_ready.wait(lock, [this] { return !m_free.empty(); });
        std::unique_ptr<Store> store = std::move(m_free.back());
        m_free.pop_back();
        return Lease(*this, std::move(store));
    }

private:
    void GiveBack(std::unique_ptr<Store> store) {
        {
            std::lock_guard lock(m_mutex);
            m_free.push_back(std::move(store));
        }
        m_ready.notify_one();
    }

    std::mutex m_mutex;
    std::condition_variable m_ready;
    std::vector<std::unique_ptr<Store>> m_free;
};

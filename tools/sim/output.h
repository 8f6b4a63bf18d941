// Buffered text output: dumps of long runs are written in large blocks.
#pragma once

#include <cstdio>
#include <string>
#include <string_view>

class Output {
public:
    explicit Output(std::FILE* file) : m_file(file) { m_buffer.reserve(kBlock * 2); }
    ~Output() { Flush(); }
    Output(const Output&) = delete;
    Output& operator=(const Output&) = delete;

    Output& operator<<(std::string_view text) {
        m_buffer.append(text);
        if (m_buffer.size() >= kBlock) Flush();
        return *this;
    }
    Output& operator<<(char c) {
        m_buffer.push_back(c);
        return *this;
    }
    Output& operator<<(long long number);
    Output& operator<<(int number) { return *this << static_cast<long long>(number); }
    Output& operator<<(long number) { return *this << static_cast<long long>(number); }
    Output& operator<<(unsigned number) { return *this << static_cast<long long>(number); }

    void Flush();

private:
    static constexpr std::size_t kBlock = 1 << 16;
    std::FILE* m_file;
    std::string m_buffer;
};

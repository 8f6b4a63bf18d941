#include "output.h"

#include <charconv>

Output& Output::operator<<(long long number) {
    char digits[24];
    auto [end, ec] = std::to_chars(digits, digits + sizeof digits, number);
    (void)ec;  // 24 characters hold any 64-bit number
    return *this << std::string_view(digits, std::size_t(end - digits));
}

void Output::Flush() {
    if (m_buffer.empty()) return;
    std::fwrite(m_buffer.data(), 1, m_buffer.size(), m_file);
    std::fflush(m_file);
    m_buffer.clear();
}

#include "app/hall/name_editor.h"

#include <algorithm>

NameEditor::NameEditor(std::string_view alphabet, std::string_view start) : m_alphabet(alphabet) {
    for (const char c : start.substr(0, kLongest)) {
        if (m_alphabet.find(c) != std::string::npos) m_letters += c;
    }
    m_cursor = std::min(m_letters.size(), kLongest - 1);
}

void NameEditor::Type(char letter) {
    if (m_alphabet.find(letter) == std::string::npos) return;
    if (m_letters.size() <= m_cursor) m_letters.resize(m_cursor + 1, m_alphabet[0]);
    m_letters[m_cursor] = letter;
    if (m_cursor + 1 < kLongest) m_cursor++;
}

void NameEditor::Turn(int step) {
    if (m_letters.size() <= m_cursor) m_letters.resize(m_cursor + 1, m_alphabet[0]);
    const std::size_t at = m_alphabet.find(m_letters[m_cursor]);
    const int size = int(m_alphabet.size());
    const int next = ((int(at == std::string::npos ? 0 : at) + step) % size + size) % size;
    m_letters[m_cursor] = m_alphabet[std::size_t(next)];
}

void NameEditor::Move(int step) {
    const int next = int(m_cursor) + step;
    // No further than one past the name: a gap of blanks inside it is no one's intent.
    const int last = int(std::min(kLongest - 1, m_letters.size()));
    m_cursor = std::size_t(std::clamp(next, 0, last));
}

std::string NameEditor::Name() const {
    const std::size_t first = m_letters.find_first_not_of(m_alphabet[0]);
    if (first == std::string::npos) return "";
    const std::size_t last = m_letters.find_last_not_of(m_alphabet[0]);
    return m_letters.substr(first, last - first + 1);
}

std::string NameEditor::Shown() const {
    std::string letters = m_letters;
    if (letters.size() <= m_cursor) letters.resize(m_cursor + 1, m_alphabet[0]);
    return letters.substr(0, m_cursor) + "[" + letters[m_cursor] + "]" + letters.substr(m_cursor + 1);
}

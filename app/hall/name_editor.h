// A name entered as on an arcade machine: a row of letters with a cursor; a letter typed
// goes in at the cursor, which moves on; ↑ and ↓ turn the letter at the cursor through
// the alphabet, ← and → move. A pad alone can so spell any name the hall allows.
#pragma once

#include <string>
#include <string_view>

class NameEditor {
public:
    static constexpr std::size_t kLongest = 16;  // the hall's limit

    // `alphabet`: the letters ↑ and ↓ go through, a blank first.
    explicit NameEditor(std::string_view alphabet, std::string_view start = {});

    void Type(char letter);  // a letter outside the alphabet is ignored
    void Turn(int step);     // +1: the next letter of the alphabet, -1: the one before
    void Move(int step);

    // The name without the blanks around it.
    std::string Name() const;
    // The row as shown, the letter at the cursor in brackets: "AN[N]".
    std::string Shown() const;
    std::size_t Cursor() const { return m_cursor; }

private:
    std::string m_alphabet;
    std::string m_letters;  // at least up to the cursor; blanks where nothing was put
    std::size_t m_cursor = 0;
};

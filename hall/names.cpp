#include "names.h"

#include <clocale>
#include <cwctype>
#include <locale.h>

#include "platform/utf8.h"

namespace {

// Unicode's letters and case mappings as the C library knows them, whatever the
// process's own locale is.
locale_t Utf8Locale() {
    static const locale_t locale = newlocale(LC_CTYPE_MASK, "C.UTF-8", nullptr);
    return locale;
}

// One UTF-8 sequence at `at`, the shortest form only; false for anything else.
bool Decode(const std::string& text, std::size_t& at, char32_t& c) {
    const auto byte = [&](std::size_t i) { return static_cast<unsigned char>(text[i]); };
    const unsigned char lead = byte(at);
    int extra = 0;
    if (lead < 0x80) {
        c = lead;
    } else if ((lead & 0xe0) == 0xc0) {
        c = lead & 0x1f, extra = 1;
    } else if ((lead & 0xf0) == 0xe0) {
        c = lead & 0x0f, extra = 2;
    } else if ((lead & 0xf8) == 0xf0) {
        c = lead & 0x07, extra = 3;
    } else {
        return false;
    }
    if (at + extra >= text.size()) return false;
    for (int i = 1; i <= extra; i++) {
        if ((byte(at + i) & 0xc0) != 0x80) return false;
        c = (c << 6) | (byte(at + i) & 0x3f);
    }
    static constexpr char32_t kLeast[] = {0, 0x80, 0x800, 0x10000};
    if (c < kLeast[extra] || c > 0x10ffff || (c >= 0xd800 && c <= 0xdfff)) return false;
    at += std::size_t(extra) + 1;
    return true;
}

}  // namespace

std::optional<std::string> NameKey(const std::string& name, std::string& why) {
    std::string key;
    int count = 0;
    for (std::size_t at = 0; at < name.size();) {
        char32_t c;
        if (!Decode(name, at, c)) {
            why = "the name is not valid UTF-8";
            return std::nullopt;
        }
        const wint_t w = wint_t(c);
        const bool allowed = c == ' ' || c == '-' || c == '_' || (c >= '0' && c <= '9') || iswalpha_l(w, Utf8Locale());
        if (!allowed) {
            why = "a name holds only letters, digits, spaces, '-' and '_'";
            return std::nullopt;
        }
        platform::AppendUtf8(char32_t(towlower_l(w, Utf8Locale())), key);
        count++;
    }
    if (count == 0 || count > 16) {
        why = "a name is 1 to 16 characters long";
        return std::nullopt;
    }
    return key;
}

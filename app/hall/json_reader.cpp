#include "app/hall/json_reader.h"

#include <cctype>
#include <cmath>
#include <cstdio>
#include <cstdlib>

#include "platform/utf8.h"

namespace {

// Deeper than any answer of the server; a limit so that a hostile one cannot exhaust the
// stack.
constexpr int kDeepest = 32;

class Reader {
public:
    explicit Reader(std::string_view text) : m_text(text) {}

    bool Document(JsonValue& value) {
        if (!Value(value, 0)) return false;
        Blanks();
        return m_at == m_text.size();
    }

private:
    void Blanks() {
        while (m_at < m_text.size() && (m_text[m_at] == ' ' || m_text[m_at] == '\t' || m_text[m_at] == '\n' ||
                                        m_text[m_at] == '\r')) {
            m_at++;
        }
    }
    bool Take(char c) {
        Blanks();
        if (m_at < m_text.size() && m_text[m_at] == c) {
            m_at++;
            return true;
        }
        return false;
    }
    bool Word(std::string_view word) {
        if (m_text.substr(m_at, word.size()) != word) return false;
        m_at += word.size();
        return true;
    }

    bool Value(JsonValue& value, int depth) {
        if (depth > kDeepest) return false;
        Blanks();
        if (m_at >= m_text.size()) return false;
        const char c = m_text[m_at];
        if (c == '{') return Object(value, depth);
        if (c == '[') return Array(value, depth);
        if (c == '"') {
            value.kind = JsonValue::Kind::String;
            return String(value.text);
        }
        if (Word("true") || Word("false")) {
            value.kind = JsonValue::Kind::Bool;
            value.boolean = c == 't';
            return true;
        }
        if (Word("null")) {
            value.kind = JsonValue::Kind::Null;
            return true;
        }
        return Number(value);
    }

    bool Object(JsonValue& value, int depth) {
        value.kind = JsonValue::Kind::Object;
        m_at++;
        if (Take('}')) return true;
        do {
            Blanks();
            std::string name;
            if (!String(name) || !Take(':')) return false;
            JsonValue field;
            if (!Value(field, depth + 1)) return false;
            value.fields[name] = std::move(field);
        } while (Take(','));
        return Take('}');
    }

    bool Array(JsonValue& value, int depth) {
        value.kind = JsonValue::Kind::Array;
        m_at++;
        if (Take(']')) return true;
        do {
            JsonValue item;
            if (!Value(item, depth + 1)) return false;
            value.items.push_back(std::move(item));
        } while (Take(','));
        return Take(']');
    }

    bool Number(JsonValue& value) {
        const std::size_t start = m_at;
        while (m_at < m_text.size() && (std::isdigit(static_cast<unsigned char>(m_text[m_at])) ||
                                        std::string_view("+-.eE").find(m_text[m_at]) != std::string_view::npos)) {
            m_at++;
        }
        if (m_at == start) return false;
        const std::string digits(m_text.substr(start, m_at - start));
        char* end = nullptr;
        value.number = std::strtod(digits.c_str(), &end);
        value.kind = JsonValue::Kind::Number;
        return end == digits.c_str() + digits.size() && std::isfinite(value.number);
    }

    bool Hex4(unsigned& code) {
        if (m_at + 4 > m_text.size()) return false;
        code = 0;
        for (int i = 0; i < 4; i++) {
            const char h = m_text[m_at++];
            code <<= 4;
            if (h >= '0' && h <= '9') code |= unsigned(h - '0');
            else if (h >= 'a' && h <= 'f') code |= unsigned(h - 'a' + 10);
            else if (h >= 'A' && h <= 'F') code |= unsigned(h - 'A' + 10);
            else return false;
        }
        return true;
    }

    bool String(std::string& out) {
        if (m_at >= m_text.size() || m_text[m_at] != '"') return false;
        m_at++;
        while (m_at < m_text.size()) {
            const char c = m_text[m_at++];
            if (c == '"') return true;
            if (static_cast<unsigned char>(c) < 0x20) return false;
            if (c != '\\') {
                out += c;
                continue;
            }
            if (m_at >= m_text.size()) return false;
            const char e = m_text[m_at++];
            switch (e) {
                case '"': case '\\': case '/': out += e; break;
                case 'b': out += '\b'; break;
                case 'f': out += '\f'; break;
                case 'n': out += '\n'; break;
                case 'r': out += '\r'; break;
                case 't': out += '\t'; break;
                case 'u': {
                    unsigned code = 0;
                    if (!Hex4(code)) return false;
                    if (code >= 0xD800 && code < 0xDC00) {
                        // A pair of surrogates: a character beyond the first 65,536.
                        unsigned low = 0;
                        if (!Word("\\u") || !Hex4(low) || low < 0xDC00 || low >= 0xE000) return false;
                        code = 0x10000 + ((code - 0xD800) << 10) + (low - 0xDC00);
                    } else if (code >= 0xDC00 && code < 0xE000) {
                        return false;
                    }
                    platform::AppendUtf8(char32_t(code), out);
                    break;
                }
                default: return false;
            }
        }
        return false;
    }

    std::string_view m_text;
    std::size_t m_at = 0;
};

}  // namespace

const JsonValue* JsonValue::Field(std::string_view name) const {
    if (kind != Kind::Object) return nullptr;
    const auto found = fields.find(std::string(name));
    return found == fields.end() ? nullptr : &found->second;
}

std::optional<std::string> JsonValue::String(std::string_view name) const {
    const JsonValue* field = Field(name);
    if (!field || field->kind != Kind::String) return std::nullopt;
    return field->text;
}

std::optional<long long> JsonValue::Integer(std::string_view name) const {
    const JsonValue* field = Field(name);
    if (!field || field->kind != Kind::Number || field->number != std::floor(field->number) ||
        std::fabs(field->number) > 9e15) {
        return std::nullopt;
    }
    return static_cast<long long>(field->number);
}

std::optional<JsonValue> ParseJson(std::string_view text) {
    JsonValue value;
    if (!Reader(text).Document(value)) return std::nullopt;
    return value;
}

std::string JsonString(std::string_view text) {
    std::string out = "\"";
    for (const char c : text) {
        if (c == '"' || c == '\\') {
            out += '\\';
            out += c;
        } else if (static_cast<unsigned char>(c) < 0x20) {
            char escaped[8];
            std::snprintf(escaped, sizeof escaped, "\\u%04x", unsigned(c));
            out += escaped;
        } else {
            out += c;
        }
    }
    return out + "\"";
}

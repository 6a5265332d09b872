#pragma once
// A small strict JSON reader for checking what the command line prints: objects, arrays,
// strings (all escapes, \u pairs to UTF-8), numbers (read back to the nearest double), true,
// false, null. Anything else, or trailing text, throws std::runtime_error.

#include <charconv>
#include <cstdint>
#include <map>
#include <memory>
#include <stdexcept>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

namespace cs::test {

struct Json;
using JsonObject = std::map<std::string, Json>;
using JsonArray = std::vector<Json>;

struct Json {
    std::variant<std::nullptr_t, bool, double, std::string, JsonArray, JsonObject> value;

    bool IsNull() const { return std::holds_alternative<std::nullptr_t>(value); }
    double Number() const { return std::get<double>(value); }
    const std::string& String() const { return std::get<std::string>(value); }
    const JsonObject& Object() const { return std::get<JsonObject>(value); }
    const Json& operator[](const std::string& key) const {
        const auto& o = Object();
        const auto it = o.find(key);
        if (it == o.end())
            throw std::runtime_error("no key " + key);
        return it->second;
    }
};

class JsonReader {
public:
    static Json Parse(std::string_view text) {
        JsonReader r(text);
        Json v = r.Value();
        r.SkipBlanks();
        if (r.i_ != text.size())
            r.Fail("trailing text");
        return v;
    }

private:
    explicit JsonReader(std::string_view t) : t_(t) {}

    [[noreturn]] void Fail(const std::string& what) const {
        throw std::runtime_error("JSON: " + what + " at " + std::to_string(i_));
    }
    void SkipBlanks() {
        while (i_ < t_.size() && (t_[i_] == ' ' || t_[i_] == '\t' || t_[i_] == '\n' || t_[i_] == '\r'))
            ++i_;
    }
    char Peek() {
        SkipBlanks();
        if (i_ >= t_.size())
            Fail("unexpected end");
        return t_[i_];
    }
    void Expect(char c) {
        if (Peek() != c)
            Fail(std::string("expected ") + c);
        ++i_;
    }
    bool Word(std::string_view w) {
        if (t_.substr(i_, w.size()) != w)
            return false;
        i_ += w.size();
        return true;
    }

    Json Value() {
        const char c = Peek();
        if (c == '{')
            return Json{Object()};
        if (c == '[')
            return Json{Array()};
        if (c == '"')
            return Json{String()};
        if (Word("true"))
            return Json{true};
        if (Word("false"))
            return Json{false};
        if (Word("null"))
            return Json{nullptr};
        return Json{Number()};
    }

    JsonObject Object() {
        Expect('{');
        JsonObject o;
        if (Peek() == '}') {
            ++i_;
            return o;
        }
        for (;;) {
            if (Peek() != '"')
                Fail("expected a key");
            std::string key = String();
            Expect(':');
            if (!o.emplace(key, Value()).second)
                Fail("repeated key " + key);
            if (Peek() == ',') {
                ++i_;
                continue;
            }
            Expect('}');
            return o;
        }
    }

    JsonArray Array() {
        Expect('[');
        JsonArray a;
        if (Peek() == ']') {
            ++i_;
            return a;
        }
        for (;;) {
            a.push_back(Value());
            if (Peek() == ',') {
                ++i_;
                continue;
            }
            Expect(']');
            return a;
        }
    }

    unsigned Hex4() {
        if (i_ + 4 > t_.size())
            Fail("short \\u escape");
        unsigned v = 0;
        const auto r = std::from_chars(t_.data() + i_, t_.data() + i_ + 4, v, 16);
        if (r.ptr != t_.data() + i_ + 4)
            Fail("bad \\u escape");
        i_ += 4;
        return v;
    }

    static void AppendUtf8(std::string& s, std::uint32_t cp) {
        if (cp < 0x80) {
            s.push_back(static_cast<char>(cp));
        } else if (cp < 0x800) {
            s.push_back(static_cast<char>(0xC0 | (cp >> 6)));
            s.push_back(static_cast<char>(0x80 | (cp & 0x3F)));
        } else if (cp < 0x10000) {
            s.push_back(static_cast<char>(0xE0 | (cp >> 12)));
            s.push_back(static_cast<char>(0x80 | ((cp >> 6) & 0x3F)));
            s.push_back(static_cast<char>(0x80 | (cp & 0x3F)));
        } else {
            s.push_back(static_cast<char>(0xF0 | (cp >> 18)));
            s.push_back(static_cast<char>(0x80 | ((cp >> 12) & 0x3F)));
            s.push_back(static_cast<char>(0x80 | ((cp >> 6) & 0x3F)));
            s.push_back(static_cast<char>(0x80 | (cp & 0x3F)));
        }
    }

    std::string String() {
        Expect('"');
        std::string s;
        for (;;) {
            if (i_ >= t_.size())
                Fail("unterminated string");
            const char c = t_[i_++];
            if (c == '"')
                return s;
            if (static_cast<unsigned char>(c) < 0x20)
                Fail("raw control character in string");
            if (c != '\\') {
                s.push_back(c);
                continue;
            }
            if (i_ >= t_.size())
                Fail("unterminated escape");
            switch (const char e = t_[i_++]) {
            case '"':
            case '\\':
            case '/':
                s.push_back(e);
                break;
            case 'b':
                s.push_back('\b');
                break;
            case 'f':
                s.push_back('\f');
                break;
            case 'n':
                s.push_back('\n');
                break;
            case 'r':
                s.push_back('\r');
                break;
            case 't':
                s.push_back('\t');
                break;
            case 'u': {
                std::uint32_t cp = Hex4();
                if (cp >= 0xD800 && cp <= 0xDBFF) {
                    if (!Word("\\u"))
                        Fail("lone high surrogate");
                    const unsigned low = Hex4();
                    if (low < 0xDC00 || low > 0xDFFF)
                        Fail("bad low surrogate");
                    cp = 0x10000 + ((cp - 0xD800) << 10) + (low - 0xDC00);
                } else if (cp >= 0xDC00 && cp <= 0xDFFF) {
                    Fail("lone low surrogate");
                }
                AppendUtf8(s, cp);
                break;
            }
            default:
                Fail("unknown escape");
            }
        }
    }

    double Number() {
        // JSON's grammar: -?(0|[1-9][0-9]*)(\.[0-9]+)?([eE][+-]?[0-9]+)?
        const std::size_t start = i_;
        auto digits = [&] {
            const std::size_t from = i_;
            while (i_ < t_.size() && t_[i_] >= '0' && t_[i_] <= '9')
                ++i_;
            return i_ - from;
        };
        if (i_ < t_.size() && t_[i_] == '-')
            ++i_;
        const std::size_t intStart = i_;
        const std::size_t intDigits = digits();
        if (intDigits == 0 || (intDigits > 1 && t_[intStart] == '0'))
            Fail("bad number");
        if (i_ < t_.size() && t_[i_] == '.') {
            ++i_;
            if (digits() == 0)
                Fail("bad fraction");
        }
        if (i_ < t_.size() && (t_[i_] == 'e' || t_[i_] == 'E')) {
            ++i_;
            if (i_ < t_.size() && (t_[i_] == '+' || t_[i_] == '-'))
                ++i_;
            if (digits() == 0)
                Fail("bad exponent");
        }
        double v = 0;
        const auto r = std::from_chars(t_.data() + start, t_.data() + i_, v);
        if (r.ec != std::errc() || r.ptr != t_.data() + i_)
            Fail("unreadable number");
        return v;
    }

    std::string_view t_;
    std::size_t i_ = 0;
};

} // namespace cs::test

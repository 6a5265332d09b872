#include "check_util.h"
#include "fuzz_checks.h"

#include "core/settings/ini_settings_file.h"

#include <functional>
#include <optional>

namespace cs::fuzz {
namespace {

std::string_view TrimBlanks(std::string_view s) {
    while (!s.empty() && (s.front() == ' ' || s.front() == '\t'))
        s.remove_prefix(1);
    while (!s.empty() && (s.back() == ' ' || s.back() == '\t'))
        s.remove_suffix(1);
    return s;
}

bool HasLineEnd(std::string_view s) {
    return s.find_first_of("\r\n") != std::string_view::npos;
}

char Lower(char c) {
    return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c;
}

bool SameName(std::string_view a, std::string_view b) {
    a = TrimBlanks(a);
    b = TrimBlanks(b);
    if (a.size() != b.size())
        return false;
    for (std::size_t i = 0; i < a.size(); ++i)
        if (Lower(a[i]) != Lower(b[i]))
            return false;
    return true;
}

std::string Show(std::optional<std::string_view> v) {
    return v ? Quote(*v) : std::string("nothing");
}

// A found value is a view into the file, with no blanks, tabs or line ends at its ends.
std::string CheckFound(std::string_view file, std::optional<std::string_view> v, std::string_view what) {
    if (!v)
        return {};
    const std::less<const char*> before;
    if (!v->empty() &&
        (before(v->data(), file.data()) || before(file.data() + file.size(), v->data() + v->size())))
        return std::string(what) + ": the value is not a view into the file";
    if (TrimBlanks(*v) != *v)
        return std::string(what) + ": the value " + Quote(*v) + " keeps blanks at its ends";
    if (HasLineEnd(*v))
        return std::string(what) + ": the value " + Quote(*v) + " holds a line end";
    return {};
}

} // namespace

std::string CheckSettingsFile(std::string_view data) {
    std::string_view section = "INI_FILE", key = "etfactor", value = " 12500               ", file = data;
    {
        std::string_view parts[3];
        std::string_view rest = data;
        int found = 0;
        for (; found < 3; ++found) {
            const auto nul = rest.find('\0');
            if (nul == std::string_view::npos)
                break;
            parts[found] = rest.substr(0, nul);
            rest.remove_prefix(nul + 1);
        }
        if (found == 3) {
            section = parts[0];
            key = parts[1];
            value = parts[2];
            file = rest;
        }
    }
    const std::string context = " (section " + Quote(section) + ", key " + Quote(key) + ", value " +
                                Quote(value) + ", file " + Quote(file) + ")";

    std::string failure = CheckFound(file, FindIniValue(file, section, key), "FindIniValue");
    if (!failure.empty())
        return failure + context;

    const auto written = SetIniValue(file, section, key, value);
    const std::string_view k = TrimBlanks(key), s = TrimBlanks(section);
    const bool storable = !k.empty() && !HasLineEnd(section) && !HasLineEnd(key) && !HasLineEnd(value) &&
                          k.find('=') == std::string_view::npos && k.front() != ';' && k.front() != '[' &&
                          s.find(']') == std::string_view::npos;
    if (!written) {
        if (storable)
            return "SetIniValue refused a storable value" + context;
        return {};
    }
    if (!storable)
        return "SetIniValue stored what cannot be read back" + context;

    const auto back = FindIniValue(*written, section, key);
    if (!(failure = CheckFound(*written, back, "FindIniValue after SetIniValue")).empty())
        return failure + context;
    if (!back || *back != TrimBlanks(value))
        return "SetIniValue then FindIniValue gives " + Show(back) + context + " written " + Quote(*written);

    // Other keys keep their values.
    const std::string_view sections[] = {section, "INI_FILE", "a", "", "b"};
    const std::string_view keys[] = {key, "etfactor", "mphfactor", "etfactor8", "mphfactor8", "a", "b", "x"};
    for (std::string_view os : sections) {
        for (std::string_view ok : keys) {
            if (SameName(os, section) && SameName(ok, key))
                continue;
            const auto was = FindIniValue(file, os, ok);
            const auto now = FindIniValue(*written, os, ok);
            if (was != now)
                return "writing changed key " + Quote(ok) + " of section " + Quote(os) + " from " +
                       Show(was) + " to " + Show(now) + context + " written " + Quote(*written);
        }
    }

    // Writing the same value again changes nothing.
    const auto twice = SetIniValue(*written, section, key, value);
    if (twice != written)
        return "writing the same value again changed the file to " +
               (twice ? Quote(*twice) : std::string("nothing")) + context + " written " + Quote(*written);
    return {};
}

} // namespace cs::fuzz

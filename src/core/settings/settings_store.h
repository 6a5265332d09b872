#pragma once
// The settings file as the window model sees it: read one key of one section with a default, and
// write one key. The program's file is CSCalc.INI; ini_settings_file.h is the real one, tests use
// MemorySettingsStore.

#include <map>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace cs {

class SettingsStore {
public:
    virtual ~SettingsStore() = default;
    // The value of key in section with the blanks around it removed; def when the file, the
    // section or the key is missing.
    virtual std::string Read(std::string_view section, std::string_view key, std::string_view def) = 0;
    // Writes key = value into section, keeping everything else in the file. Returns false when the
    // file could not be written (the caller decides whether that matters).
    virtual bool Write(std::string_view section, std::string_view key, std::string_view value) = 0;
};

// An in-memory store for tests: keeps the values and a log of every write in order.
class MemorySettingsStore : public SettingsStore {
public:
    std::map<std::pair<std::string, std::string>, std::string> values;
    std::vector<std::pair<std::string, std::string>> writes; // (key, value) as written
    bool failWrites = false;

    std::string Read(std::string_view section, std::string_view key, std::string_view def) override {
        auto it = values.find({std::string(section), std::string(key)});
        if (it == values.end())
            return std::string(def);
        return Trim(it->second);
    }
    bool Write(std::string_view section, std::string_view key, std::string_view value) override {
        writes.emplace_back(std::string(key), std::string(value));
        if (failWrites)
            return false;
        values[{std::string(section), std::string(key)}] = std::string(value);
        return true;
    }

private:
    static std::string Trim(std::string_view s) {
        const auto b = s.find_first_not_of(" \t");
        if (b == std::string_view::npos)
            return {};
        const auto e = s.find_last_not_of(" \t");
        return std::string(s.substr(b, e - b + 1));
    }
};

} // namespace cs

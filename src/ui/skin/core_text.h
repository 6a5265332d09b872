#pragma once
// The core's texts (UTF-8 std::string) as Qt's.

#include <QString>

#include <string>

namespace cs {

inline QString Q(const std::string& s) {
    return QString::fromStdString(s);
}

} // namespace cs

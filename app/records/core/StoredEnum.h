#pragma once

#include <QString>
#include <array>
#include <optional>
#include <utility>

namespace Nerlo {

// Each stored enumeration specialises StoredNames with its cases, in declaration order, and the text
// each is stored as. toStoredText and fromStoredText are then the one pair of conversions for all of
// them; fromStoredText answers nothing for a text that names no case, and each reader decides its
// fallback.
template <typename Enum> struct StoredNames;

template <typename Enum> constexpr const auto& allCases() {
    return StoredNames<Enum>::cases;
}

template <typename Enum> QString toStoredText(Enum value) {
    for (const auto& [candidate, text] : StoredNames<Enum>::cases) {
        if (candidate == value)
            return QLatin1String(text);
    }
    return {};
}

template <typename Enum> std::optional<Enum> fromStoredText(QStringView text) {
    for (const auto& [candidate, name] : StoredNames<Enum>::cases) {
        if (text == QLatin1String(name))
            return candidate;
    }
    return std::nullopt;
}

template <typename Enum, std::size_t N> using StoredCaseTable = std::array<std::pair<Enum, const char*>, N>;

} // namespace Nerlo

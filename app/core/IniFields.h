#pragma once
// A record's values kept in one INI section, listed once as {key, member} so that reading and
// writing cannot name different keys: the same table drives both.
#include "app/core/EngineIni.h"

#include <cstdint>
#include <span>
#include <string>
#include <string_view>
#include <variant>

namespace pelorvant {

template <class Record>
struct IniField {
    using Member = std::variant<std::int32_t Record::*, bool Record::*, std::u16string Record::*>;
    std::u16string_view key;
    Member member;
};

namespace detail {

inline std::int32_t readIniValue(const EngineIni& ini, std::u16string_view section,
                                 std::u16string_view key, std::int32_t defaultValue) {
    return ini.readInt(section, key, defaultValue);
}
inline bool readIniValue(const EngineIni& ini, std::u16string_view section, std::u16string_view key,
                         bool defaultValue) {
    return ini.readBool(section, key, defaultValue);
}
inline std::u16string readIniValue(const EngineIni& ini, std::u16string_view section,
                                   std::u16string_view key, const std::u16string& defaultValue) {
    return ini.readString(section, key, defaultValue);
}
inline void writeIniValue(const EngineIni& ini, std::u16string_view section,
                          std::u16string_view key, std::int32_t value) {
    ini.writeInt(section, key, value);
}
inline void writeIniValue(const EngineIni& ini, std::u16string_view section,
                          std::u16string_view key, bool value) {
    ini.writeBool(section, key, value);
}
inline void writeIniValue(const EngineIni& ini, std::u16string_view section,
                          std::u16string_view key, const std::u16string& value) {
    ini.writeString(section, key, value);
}

}  // namespace detail

// Reads one field into `into`; a missing key takes the field's value in `defaults`.
template <class Record>
void readIniField(const EngineIni& ini, std::u16string_view section, const IniField<Record>& field,
                  const Record& defaults, Record& into) {
    std::visit(
        [&](auto member) {
            into.*member = detail::readIniValue(ini, section, field.key, defaults.*member);
        },
        field.member);
}

template <class Record>
void writeIniField(const EngineIni& ini, std::u16string_view section, const IniField<Record>& field,
                   const Record& from) {
    std::visit([&](auto member) { detail::writeIniValue(ini, section, field.key, from.*member); },
               field.member);
}

// Every field of the table read over a copy of `defaults`.
template <class Record>
Record readIniFields(const EngineIni& ini, std::u16string_view section,
                     std::span<const IniField<Record>> fields, const Record& defaults) {
    Record record = defaults;
    for (const IniField<Record>& field : fields) {
        readIniField(ini, section, field, defaults, record);
    }
    return record;
}

// Every field of the table written, in the table's order.
template <class Record>
void writeIniFields(const EngineIni& ini, std::u16string_view section,
                    std::span<const IniField<Record>> fields, const Record& from) {
    for (const IniField<Record>& field : fields) {
        writeIniField(ini, section, field, from);
    }
}

}  // namespace pelorvant

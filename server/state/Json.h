/*
 * Saves and loads nested values through two recursive templates, write and read, which pick a
 * branch by type at compile time. For a struct, forEachField pairs the names and the member
 * references that SAVED provides, and calls back into write or read for each member. toText and
 * fromText are the ways in from outside. The branches of write and read must mirror each other,
 * and damaged input ends in an exception from expect.
 */
#pragma once

#include <rapidjson/document.h>
#include <rapidjson/stringbuffer.h>
#include <rapidjson/writer.h>

#include <optional>
#include <stdexcept>
#include <string>
#include <utility>

#include "server/state/Saved.h"

/// Turns SAVED structs into JSON and back. A struct is an object, a map is a list of [key, value] pairs.
namespace server::json {

using Writer = rapidjson::Writer<rapidjson::StringBuffer>;

// These concepts recognise a type by a single trait, so the order of the branches in write and
// read matters. A std::string also has clear(), for instance, and must be dealt with before the
// lists.
template <class T>
concept Record = requires {
    T::savedNames;
};
template <class T>
concept Optional = requires(T value) {
    value.has_value();
};
template <class T>
concept Pair = requires {
    typename T::second_type;
};
template <class T>
concept Map = requires {
    typename T::mapped_type;
};
// Tells containers that can be emptied and refilled from a std::array, whose size is fixed.
template <class T>
concept Growing = requires(T value) {
    value.clear();
};

/// Converts to any member, so that the members of a struct can be counted by initialising it.
struct AnyMember {
    // Needs no body, as it is used only inside a requires expression, which is not evaluated.
    template <class T>
    operator T() const;
};

// Tries to initialise T with one value more than are listed, which an aggregate accepts only if it
// has that many members. Equipment lists two: three values do not fit, so the check passes. A
// third member left out of SAVED would make them fit, and the build would stop.
template <class T, size_t... I>
constexpr bool hasMoreMembersThan(std::index_sequence<I...>) {
    return requires { T{AnyMember{}, (void(I), AnyMember{})...}; };
}

/// Calls `visit(name, member)` for each member of a record.
template <class T>
void forEachField(T& record, auto visit) {
    auto fields = record.savedFields();
    constexpr auto listed = std::make_index_sequence<std::tuple_size_v<decltype(fields)>>();
    static_assert(!hasMoreMembersThan<std::remove_const_t<T>>(listed), "a member is missing from SAVED(...)");

    std::string_view names = T::savedNames;
    // Cuts the next name off a list such as "itemId, durability". After the last name no comma is
    // found, and substr takes what remains.
    const auto nextName = [&names] {
        names.remove_prefix(names.find_first_not_of(", "));
        const std::string_view name = names.substr(0, names.find_first_of(", "));
        names.remove_prefix(name.size());
        return name;
    };
    // The comma fold runs from left to right, which keeps the names in step with the fields.
    std::apply([&](auto&... field) { (visit(nextName(), field), ...); }, fields);
}

template <class T>
void write(Writer& out, const T& value) {
    // Comes before the integers, because bool is an integral type as well and would be written as
    // a number.
    if constexpr (std::is_same_v<T, bool>) {
        out.Bool(value);
    } else if constexpr (std::is_integral_v<T> || std::is_enum_v<T>) {
        // Enums are saved by number, so renumbering one changes the meaning of existing saves.
        out.Int64(static_cast<int64_t>(value));
    } else if constexpr (std::is_floating_point_v<T>) {
        // Double() returns false for NaN and infinity, which JSON cannot express.
        if (!out.Double(value)) throw std::runtime_error("a saved number is not finite");
    } else if constexpr (std::is_same_v<T, std::string>) {
        out.String(value.data(), value.size());
    } else if constexpr (Record<T>) {
        out.StartObject();
        forEachField(value, [&](std::string_view name, const auto& field) {
            out.Key(name.data(), name.size());
            write(out, field);
        });
        out.EndObject();
    } else if constexpr (Optional<T>) {
        // The cast to void gives both arms of the conditional the same type.
        value ? write(out, *value) : void(out.Null());
    } else if constexpr (Pair<T>) {
        out.StartArray();
        write(out, value.first);
        write(out, value.second);
        out.EndArray();
    } else {
        out.StartArray();
        // A map arrives here too, and its elements take the Pair branch: items holding 3 of item 5
        // become [[5,3]].
        for (const auto& element : value) write(out, element);
        out.EndArray();
    }
}

// Called before the rapidjson getters, which assert the type instead of reporting a wrong one.
inline void expect(bool rightType) {
    if (!rightType) throw std::runtime_error("a saved value is damaged");
}

// Declared ahead because readList and read call each other.
template <class T>
void read(const rapidjson::Value& in, T& value);

template <class T>
void readList(const rapidjson::Value& in, T& list) {
    expect(in.IsArray());
    // Whatever a default value put into the list must go, or the saved elements would be added to
    // it.
    if constexpr (Growing<T>) list.clear();
    for (rapidjson::SizeType i = 0; i < in.Size(); ++i) {
        if constexpr (Map<T>) {
            // Not the map's own value_type, whose key is const and could not be read into. If a
            // key occurs twice, insert keeps the first.
            std::pair<typename T::key_type, typename T::mapped_type> entry;
            read(in[i], entry);
            list.insert(std::move(entry));
        } else if constexpr (Growing<T>) {
            typename T::value_type element{};
            read(in[i], element);
            // Inserting at the end suits both a vector and a set.
            list.insert(list.end(), std::move(element));
        } else if (i < list.size()) {
            read(in[i], list[i]);
        }
    }
}

template <class T>
void read(const rapidjson::Value& in, T& value) {
    if constexpr (std::is_same_v<T, bool>) {
        expect(in.IsBool());
        value = in.GetBool();
    } else if constexpr (std::is_integral_v<T> || std::is_enum_v<T>) {
        expect(in.IsInt64());
        value = static_cast<T>(in.GetInt64());
    } else if constexpr (std::is_floating_point_v<T>) {
        expect(in.IsNumber());
        value = static_cast<T>(in.GetDouble());
    } else if constexpr (std::is_same_v<T, std::string>) {
        expect(in.IsString());
        value.assign(in.GetString(), in.GetStringLength());
    } else if constexpr (Record<T>) {
        expect(in.IsObject());
        forEachField(value, [&](std::string_view name, auto& field) {
            const auto member = in.FindMember(rapidjson::Value(name.data(), name.size()));
            // A member that the text lacks keeps its default, so older saves still load after a
            // field is added. A renamed field loses its saved value, since names that the struct
            // does not know are passed over.
            if (member != in.MemberEnd()) read(member->value, field);
        });
    } else if constexpr (Optional<T>) {
        in.IsNull() ? value.reset() : read(in, value.emplace());
    } else if constexpr (Pair<T>) {
        expect(in.IsArray() && in.Size() == 2);
        read(in[0], value.first);
        read(in[1], value.second);
    } else {
        readList(in, value);
    }
}

template <class T>
std::string toText(const T& value) {
    rapidjson::StringBuffer text;
    Writer out(text);
    write(out, value);
    return {text.GetString(), text.GetSize()};
}

/// Throws when the text is not what toText writes.
template <class T>
T fromText(const std::string& text) {
    rapidjson::Document document;
    // Full precision lets a double come back exactly as it was written.
    expect(!document.Parse<rapidjson::kParseFullPrecisionFlag>(text.data(), text.size()).HasParseError());
    T value{};
    read(document, value);
    return value;
}

}  // namespace server::json

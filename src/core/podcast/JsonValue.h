// A small JSON reader for the transcripts a feed links to: the whole text parsed into a tree
// of values, with the depth and size capped so that hostile input cannot exhaust the stack or
// the memory. Strings are UTF-8 (escapes decoded, "\u" surrogate pairs joined; an unpaired
// surrogate or bytes that are not UTF-8 are refused). Numbers are doubles. wx-free; reentrant.
#pragma once

#include <cstddef>
#include <string>
#include <utility>
#include <vector>

constexpr size_t kMaxJsonBytes = 16 * 1024 * 1024;
constexpr int kMaxJsonDepth = 32;

enum class JsonKind { Null, Bool, Number, String, Array, Object };

struct JsonValue {
    JsonKind kind = JsonKind::Null;
    bool boolean = false;
    double number = 0.0;
    std::string text;                                       // a String
    std::vector<JsonValue> items;                           // an Array
    std::vector<std::pair<std::string, JsonValue>> members; // an Object, in the text's order

    // The first member named name of an Object, or null when there is none (or no Object).
    const JsonValue* Member(const std::string& name) const;
};

enum JsonStatus {
    kJsonRead = 0,
    kJsonTooLarge = 1, // over kMaxJsonBytes
    kJsonNotText = 2,  // a string that is not UTF-8, an unpaired surrogate or "\u0000"
    kJsonSyntax = 3,   // not JSON (also trailing bytes after the value)
    kJsonTooDeep = 4,  // arrays and objects nested deeper than kMaxJsonDepth
};

// Parses bytes into value. On failure value is left empty and errorOffset (may be null)
// holds the byte offset where reading stopped.
int ParseJson(const std::string& bytes, JsonValue& value, size_t* errorOffset = nullptr);

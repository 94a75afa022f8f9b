/*
 * Implements the JSON Value as a variant whose alternatives map onto JsonKind, with each number
 * held as its written text and converted only on request. Parse drives nlohmann's SAX parser into
 * a DocumentBuilder. The builder keeps a stack of open containers and pending member names,
 * attaches each finished value to its parent, and takes every number's text from a NumberTexts
 * scan of the same input. Write walks a Value recursively, escapes strings itself, and emits
 * member order and number text exactly as they are stored.
 */
#include "engine/core/Json.h"

#include <charconv>
#include <cmath>
#include <cstdio>
#include <nlohmann/json.hpp>

#include "engine/core/Utf.h"

namespace varlune::json {

std::string_view KindName(JsonKind kind) {
    switch (kind) {
        case JsonKind::Object:
            return "Object";
        case JsonKind::Array:
            return "Array";
        case JsonKind::String:
            return "String";
        case JsonKind::Number:
            return "Number";
        case JsonKind::True:
            return "True";
        case JsonKind::False:
            return "False";
        case JsonKind::Null:
            return "Null";
    }
    // Reached only for a value outside the enumerators, which the switch does not cover.
    return "Null";
}

// The message reads, for example, "JSON value is Array, not String".
JsonTypeError::JsonTypeError(JsonKind expected, JsonKind found)
    : std::logic_error("JSON value is " + std::string(KindName(found)) + ", not " +
                       std::string(KindName(expected))) {}

JsonParseError::JsonParseError(Reason reason, std::size_t byteOffset, const std::string& message)
    : std::runtime_error(message), reason_(reason), byteOffset_(byteOffset) {}

Value::Value() = default;
Value::~Value() = default;
Value::Value(const Value&) = default;
Value::Value(Value&&) noexcept = default;
Value& Value::operator=(const Value&) = default;
Value& Value::operator=(Value&&) noexcept = default;

Value Value::Null() {
    return Value();
}

Value Value::Bool(bool b) {
    Value v;
    v.storage_ = b;
    return v;
}

Value Value::String(std::string utf8) {
    Value v;
    v.storage_ = std::move(utf8);
    return v;
}

Value Value::String(std::u16string_view utf16) {
    return String(Utf16ToUtf8(utf16));
}

Value Value::Number(std::string rawText) {
    Value v;
    v.storage_ = NumberRep{std::move(rawText)};
    return v;
}

Value Value::Number(double d) {
    // JSON has no NaN or infinity, so those become null rather than text that could not be read
    // back.
    if (!std::isfinite(d)) {
        return Value();
    }
    char buffer[64];
    // to_chars writes the shortest text that reads back to the same double, for example "0.1" for
    // 0.1 and "1e+21" for 1e21; a failed conversion leaves the text empty, and it becomes "0".
    auto [end, ec] = std::to_chars(buffer, buffer + sizeof buffer, d);
    std::string text(buffer, ec == std::errc() ? end : buffer);
    return Number(text.empty() ? std::string("0") : text);
}

Value Value::Number(std::int64_t i) {
    return Number(std::to_string(i));
}

Value Value::Array() {
    return Array(std::vector<Value>());
}

Value Value::Array(std::vector<Value> items) {
    Value v;
    v.storage_ = std::move(items);
    return v;
}

Value Value::Object() {
    return Object(std::vector<Member>());
}

Value Value::Object(std::vector<Member> members) {
    Value v;
    v.storage_ = std::move(members);
    return v;
}

JsonKind Value::Kind() const {
    // Follows the order of Storage's alternatives, so reordering them breaks this mapping;
    // alternative 5, the member list, falls to default.
    switch (storage_.index()) {
        case 0:
            return JsonKind::Null;
        case 1:
            return std::get<bool>(storage_) ? JsonKind::True : JsonKind::False;
        case 2:
            return JsonKind::Number;
        case 3:
            return JsonKind::String;
        case 4:
            return JsonKind::Array;
        default:
            return JsonKind::Object;
    }
}

bool Value::AsBool() const {
    if (auto* b = std::get_if<bool>(&storage_)) {
        return *b;
    }
    // A non-bool value reports True as the expected kind.
    throw JsonTypeError(JsonKind::True, Kind());
}

const std::string& Value::AsString() const {
    if (auto* s = std::get_if<std::string>(&storage_)) {
        return *s;
    }
    throw JsonTypeError(JsonKind::String, Kind());
}

std::u16string Value::AsString16() const {
    return Utf8ToUtf16(AsString());
}

const std::string& Value::NumberText() const {
    if (auto* n = std::get_if<NumberRep>(&storage_)) {
        return n->text;
    }
    throw JsonTypeError(JsonKind::Number, Kind());
}

namespace {

// The power of ten of the first significant digit of a JSON number ("0.05" gives -2,
// "120e3" gives 5); saturates far beyond what a double holds.
std::int64_t DecimalExponent(std::string_view text) {
    constexpr std::int64_t kLimit = 1'000'000'000'000;
    std::size_t i = text.starts_with('-') ? 1 : 0;
    std::int64_t exponent = 0;
    bool significant = false;
    // Before the point, each digit after the first nonzero one raises the exponent by one.
    for (; i < text.size() && text[i] >= '0' && text[i] <= '9'; ++i) {
        if (significant) {
            exponent = std::min(exponent + 1, kLimit);
        } else if (text[i] != '0') {
            significant = true;
        }
    }
    if (i < text.size() && text[i] == '.') {
        // Leading fraction zeros and the first nonzero digit each lower the exponent by one; later
        // digits change nothing.
        for (++i; i < text.size() && text[i] >= '0' && text[i] <= '9'; ++i) {
            if (!significant) {
                exponent = std::max(exponent - 1, -kLimit);
                significant = text[i] != '0';
            }
        }
    }
    if (i < text.size() && (text[i] == 'e' || text[i] == 'E')) {
        ++i;
        const bool negative = i < text.size() && text[i] == '-';
        if (i < text.size() && (text[i] == '-' || text[i] == '+')) {
            ++i;
        }
        std::int64_t written = 0;
        for (; i < text.size() && text[i] >= '0' && text[i] <= '9'; ++i) {
            // The written exponent saturates at kLimit, so a very long exponent cannot overflow.
            written = std::min(written * 10 + (text[i] - '0'), kLimit);
        }
        // Both parts are capped at kLimit, so their sum stays well inside int64.
        exponent += negative ? -written : written;
    }
    return exponent;
}

}  // namespace

double Value::AsDouble() const {
    const std::string& text = NumberText();
    double d = 0;
    auto [ptr, ec] = std::from_chars(text.data(), text.data() + text.size(), d);
    // from_chars leaves d untouched when the value does not fit, so the text's sign and scale
    // decide the result: "1e-400" gives 0.0 and "-1e400" gives -HUGE_VAL.
    if (ec == std::errc::result_out_of_range) {
        const bool negative = text.starts_with('-');
        if (DecimalExponent(text) < 0) {
            return negative ? -0.0 : 0.0;
        }
        return negative ? -HUGE_VAL : HUGE_VAL;
    }
    return d;
}

std::optional<std::int64_t> Value::AsInt64() const {
    const std::string& text = NumberText();
    std::int64_t i = 0;
    auto [ptr, ec] = std::from_chars(text.data(), text.data() + text.size(), i);
    // from_chars stops at a point or an exponent and fails on overflow, so "1.0", "1e2" and
    // "9223372036854775808" all give std::nullopt, while "-0" gives 0.
    if (ec != std::errc() || ptr != text.data() + text.size()) {
        return std::nullopt;
    }
    return i;
}

const std::vector<Value>& Value::Items() const {
    if (auto* a = std::get_if<std::vector<Value>>(&storage_)) {
        return *a;
    }
    throw JsonTypeError(JsonKind::Array, Kind());
}

std::vector<Value>& Value::Items() {
    // Shares the const overload's kind check and its error; the object itself is not const here.
    return const_cast<std::vector<Value>&>(static_cast<const Value*>(this)->Items());
}

const std::vector<Member>& Value::Members() const {
    if (auto* o = std::get_if<std::vector<Member>>(&storage_)) {
        return *o;
    }
    throw JsonTypeError(JsonKind::Object, Kind());
}

std::vector<Member>& Value::Members() {
    return const_cast<std::vector<Member>&>(static_cast<const Value*>(this)->Members());
}

const Value* Value::Find(std::string_view name) const {
    const auto& members = Members();
    // Searching from the back makes the last of several same-named members win.
    for (auto it = members.rbegin(); it != members.rend(); ++it) {
        if (it->name == name) {
            return &it->value;
        }
    }
    return nullptr;
}

Value* Value::Find(std::string_view name) {
    return const_cast<Value*>(static_cast<const Value*>(this)->Find(name));
}

void Value::Set(std::string_view name, Value value) {
    // Only the last member of that name changes; earlier duplicates keep their values, though Find
    // no longer sees them.
    if (Value* existing = Find(name)) {
        *existing = std::move(value);
        return;
    }
    Members().push_back(Member{std::string(name), std::move(value)});
}

bool Value::Remove(std::string_view name) {
    auto& members = Members();
    const auto before = members.size();
    // Removes all duplicates in one pass and keeps the rest in order.
    std::erase_if(members, [&](const Member& m) { return m.name == name; });
    return members.size() != before;
}

bool operator==(const Value& a, const Value& b) {
    // Compares kind and content, with members in order and numbers by their text, so "1.0" and "1"
    // differ, and so do the same members in another order.
    return a.storage_ == b.storage_;
}

namespace {

// Walks the document text to each number in turn. The parser hands integers over as
// values only, which loses how they were written ("-0" would come back as "0"); numbers
// arrive in document order, so the next number outside a string is the one being read.
class NumberTexts {
  public:
    explicit NumberTexts(std::string_view text) : text_(text) {}

    // Empty past the last number, which only a malformed text can reach.
    std::string_view Next() {
        // Strings, keys included, are skipped whole, so digits inside them are never taken for
        // numbers.
        while (pos_ < text_.size()) {
            const char c = text_[pos_];
            if (c == '"') {
                SkipString();
            } else if (c == '-' || (c >= '0' && c <= '9')) {
                const std::size_t start = pos_;
                // Takes the longest run of number characters; in a well-formed document that is
                // exactly the number the parser just reported.
                while (pos_ < text_.size() && IsNumberChar(text_[pos_])) {
                    ++pos_;
                }
                return text_.substr(start, pos_ - start);
            } else {
                ++pos_;
            }
        }
        return {};
    }

  private:
    static bool IsNumberChar(char c) {
        return (c >= '0' && c <= '9') || c == '-' || c == '+' || c == '.' || c == 'e' || c == 'E';
    }
    void SkipString() {
        for (++pos_; pos_ < text_.size(); ++pos_) {
            // A backslash skips the character after it, so an escaped quote does not end the
            // string.
            if (text_[pos_] == '\\') {
                ++pos_;
            } else if (text_[pos_] == '"') {
                ++pos_;
                return;
            }
        }
    }

    std::string_view text_;
    std::size_t pos_ = 0;
};

// Builds our document from nlohmann's SAX events, so that member order and number texts
// survive and the depth is bounded.
class DocumentBuilder {
  public:
    using number_integer_t = nlohmann::json::number_integer_t;
    using number_unsigned_t = nlohmann::json::number_unsigned_t;
    using number_float_t = nlohmann::json::number_float_t;
    using string_t = nlohmann::json::string_t;
    using binary_t = nlohmann::json::binary_t;

    DocumentBuilder(std::string_view text, int maxDepth)
        : numberTexts_(text), maxDepth_(maxDepth) {}

    // Each event returns true so parsing goes on; errors leave by throwing instead.
    bool null() { return Add(Value()); }
    bool boolean(bool b) { return Add(Value::Bool(b)); }
    // Integer events carry only the value, so this text serves only as a fallback when no scanned
    // text is found.
    bool number_integer(number_integer_t i) { return AddNumber(std::to_string(i)); }
    bool number_unsigned(number_unsigned_t u) { return AddNumber(std::to_string(u)); }
    bool number_float(number_float_t, const string_t& text) { return AddNumber(text); }
    bool string(string_t& s) { return Add(Value::String(std::move(s))); }
    // Binary values have no JSON text form; returning false would stop the parse.
    bool binary(binary_t&) { return false; }
    bool start_object(std::size_t) { return Open(Value::Object()); }
    bool key(string_t& k) {
        // Keys form a stack: each key waits until its value is added, and a nested object uses up
        // its own keys before it closes. In {"a":{"b":1}}, 1 takes "b", and the finished inner
        // object then takes "a".
        pendingKeys_.push_back(std::move(k));
        return true;
    }
    bool end_object() { return Close(); }
    bool start_array(std::size_t) { return Open(Value::Array()); }
    bool end_array() { return Close(); }
    bool parse_error(std::size_t position, const std::string&,
                     const nlohmann::json::exception& ex) {
        std::string message = ex.what();
        // Drop the library's "[json.exception.parse_error.101] " prefix.
        if (auto close = message.find("] ");
            message.starts_with("[json.") && close != std::string::npos) {
            message.erase(0, close + 2);
        }
        // The reason is judged from the library's message text alone.
        const bool surrogate = message.find("surrogate") != std::string::npos;
        throw JsonParseError(
            surrogate ? JsonParseError::Reason::LoneSurrogate : JsonParseError::Reason::Syntax,
            position, message);
    }

    Value TakeRoot() { return std::move(root_); }

  private:
    bool AddNumber(const std::string& parsed) {
        const std::string_view written = numberTexts_.Next();
        return Add(Value::Number(written.empty() ? parsed : std::string(written)));
    }
    bool Add(Value v) {
        if (stack_.empty()) {
            root_ = std::move(v);
        } else if (stack_.back().IsArray()) {
            stack_.back().Items().push_back(std::move(v));
        } else {
            stack_.back().Members().push_back(Member{std::move(pendingKeys_.back()), std::move(v)});
            pendingKeys_.pop_back();
        }
        return true;
    }
    bool Open(Value container) {
        // With the default of 64, sixty-four nested containers are accepted and the sixty-fifth
        // throws; a maxDepth of 0 rejects any object or array. This error reports byte offset 0.
        if (static_cast<int>(stack_.size()) >= maxDepth_) {
            throw JsonParseError(
                JsonParseError::Reason::TooDeep, 0,
                "JSON nesting is deeper than " + std::to_string(maxDepth_) + " levels");
        }
        stack_.push_back(std::move(container));
        return true;
    }
    bool Close() {
        // The finished container leaves the stack first, so Add attaches it to its parent, or
        // makes it the root when it was the outermost.
        Value done = std::move(stack_.back());
        stack_.pop_back();
        return Add(std::move(done));
    }

    NumberTexts numberTexts_;
    int maxDepth_;
    // The containers still open, outermost first; each finished value goes into back().
    std::vector<Value> stack_;
    std::vector<std::string> pendingKeys_;
    Value root_;
};

void WriteString(std::string& out, std::string_view s) {
    out.push_back('"');
    // Bytes are read as unsigned so that multi-byte UTF-8 bytes stay above 0x20 and pass through
    // unescaped.
    for (unsigned char c : s) {
        switch (c) {
            case '"':
                out += "\\\"";
                break;
            case '\\':
                out += "\\\\";
                break;
            case '\b':
                out += "\\b";
                break;
            case '\f':
                out += "\\f";
                break;
            case '\n':
                out += "\\n";
                break;
            case '\r':
                out += "\\r";
                break;
            case '\t':
                out += "\\t";
                break;
            default:
                if (c < 0x20) {
                    char buffer[8];
                    std::snprintf(buffer, sizeof buffer, "\\u%04x", c);
                    out += buffer;
                } else {
                    out.push_back(static_cast<char>(c));
                }
        }
    }
    out.push_back('"');
}

void WriteValue(std::string& out, const Value& v, int indent, int level) {
    // A negative indent writes no newlines or indentation at all; otherwise a line at depth d
    // starts with indent * d spaces.
    const auto newline = [&](int depth) {
        if (indent >= 0) {
            out.push_back('\n');
            out.append(static_cast<std::size_t>(indent * depth), ' ');
        }
    };
    switch (v.Kind()) {
        case JsonKind::Null:
            out += "null";
            break;
        case JsonKind::True:
            out += "true";
            break;
        case JsonKind::False:
            out += "false";
            break;
        case JsonKind::Number:
            out += v.NumberText();
            break;
        case JsonKind::String:
            WriteString(out, v.AsString());
            break;
        case JsonKind::Array: {
            const auto& items = v.Items();
            out.push_back('[');
            for (std::size_t i = 0; i < items.size(); ++i) {
                if (i > 0) {
                    out.push_back(',');
                }
                newline(level + 1);
                WriteValue(out, items[i], indent, level + 1);
            }
            // An empty container stays on one line, as [] or {}.
            if (!items.empty()) {
                newline(level);
            }
            out.push_back(']');
            break;
        }
        case JsonKind::Object: {
            const auto& members = v.Members();
            out.push_back('{');
            for (std::size_t i = 0; i < members.size(); ++i) {
                if (i > 0) {
                    out.push_back(',');
                }
                newline(level + 1);
                WriteString(out, members[i].name);
                // With indent 2, {"a":[1]} is written over five lines: {, then "a": [ at two
                // spaces, 1 at four, ] at two, and }.
                out += indent >= 0 ? ": " : ":";
                WriteValue(out, members[i].value, indent, level + 1);
            }
            if (!members.empty()) {
                newline(level);
            }
            out.push_back('}');
            break;
        }
    }
}

}  // namespace

Value Parse(std::string_view utf8, const ParseOptions& options) {
    // The parser skips one byte-order mark itself; a second one is a syntax error.
    DocumentBuilder builder(utf8, options.maxDepth);
    // strict requires the input to end after the value, and ignore_comments false makes any
    // comment a syntax error; failures come out as exceptions thrown by the builder.
    nlohmann::json::sax_parse(utf8.begin(), utf8.end(), &builder,
                              nlohmann::json::input_format_t::json,
                              /*strict=*/true, /*ignore_comments=*/false);
    return builder.TakeRoot();
}

std::string Write(const Value& value, const WriteOptions& options) {
    std::string out;
    // Starts at level 0, so the outermost value has no indentation.
    WriteValue(out, value, options.indent, 0);
    return out;
}

}  // namespace varlune::json

#pragma once
// The program's JSON document: strict reading, members kept in document order (repeated
// names included), numbers kept as written. Every data file goes through this module.
#include <cstdint>
#include <optional>
#include <stdexcept>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

namespace varlune::json {

enum class JsonKind { Object, Array, String, Number, True, False, Null };

// "Object", "Array", "String", "Number", "True", "False", "Null".
std::string_view KindName(JsonKind kind);

struct Member;

class Value {
  public:
    Value();  // null
    // Defined where Member is complete: an inline destructor would need it here already.
    ~Value();
    Value(const Value&);
    Value(Value&&) noexcept;
    Value& operator=(const Value&);
    Value& operator=(Value&&) noexcept;

    static Value Null();
    static Value Bool(bool b);
    static Value String(std::string utf8);
    static Value String(std::u16string_view utf16);
    static Value Number(std::string rawText);  // rawText must be a valid JSON number
    static Value Number(double v);
    static Value Number(std::int64_t v);
    static Value Array();
    static Value Array(std::vector<Value> items);
    static Value Object();
    static Value Object(std::vector<Member> members);

    JsonKind Kind() const;
    bool IsNull() const { return Kind() == JsonKind::Null; }
    bool IsObject() const { return Kind() == JsonKind::Object; }
    bool IsArray() const { return Kind() == JsonKind::Array; }
    bool IsString() const { return Kind() == JsonKind::String; }
    bool IsNumber() const { return Kind() == JsonKind::Number; }
    bool IsBool() const { return Kind() == JsonKind::True || Kind() == JsonKind::False; }

    // Accessors throw JsonTypeError when the value is of another kind.
    bool AsBool() const;
    const std::string& AsString() const;  // UTF-8
    std::u16string AsString16() const;
    const std::string& NumberText() const;  // as written in the document
    double AsDouble() const;
    // The number when it is an integer written without fraction or exponent that fits.
    std::optional<std::int64_t> AsInt64() const;
    const std::vector<Value>& Items() const;
    std::vector<Value>& Items();
    const std::vector<Member>& Members() const;
    std::vector<Member>& Members();

    // Object lookups. With repeated names the last member counts.
    const Value* Find(std::string_view name) const;
    Value* Find(std::string_view name);
    // Replaces the value of the last member of that name, or appends a member.
    void Set(std::string_view name, Value value);
    // Removes every member of that name; true when one was there.
    bool Remove(std::string_view name);

    friend bool operator==(const Value& a, const Value& b);

  private:
    struct NumberRep {
        std::string text;
        bool operator==(const NumberRep&) const = default;
    };
    using Storage = std::variant<std::monostate, bool, NumberRep, std::string, std::vector<Value>,
                                 std::vector<Member>>;
    Storage storage_;
};

struct Member {
    std::string name;  // UTF-8
    Value value;
    friend bool operator==(const Member&, const Member&) = default;
};

class JsonTypeError : public std::logic_error {
  public:
    JsonTypeError(JsonKind expected, JsonKind found);
};

class JsonParseError : public std::runtime_error {
  public:
    enum class Reason { Syntax, TooDeep, LoneSurrogate };
    JsonParseError(Reason reason, std::size_t byteOffset, const std::string& message);
    Reason GetReason() const { return reason_; }
    std::size_t ByteOffset() const { return byteOffset_; }

  private:
    Reason reason_;
    std::size_t byteOffset_;
};

struct ParseOptions {
    int maxDepth = 64;  // objects and arrays nested deeper fail with Reason::TooDeep
};

// Parses one strict JSON document (no comments, no trailing commas, nothing after it). A
// UTF-8 byte-order mark is skipped. Ill-formed UTF-8 and escapes that form a lone surrogate
// fail with JsonParseError.
Value Parse(std::string_view utf8, const ParseOptions& options = {});

struct WriteOptions {
    int indent = 2;  // spaces per level; a negative value writes everything on one line
};

// Writes the document as UTF-8; member order and number texts are kept.
std::string Write(const Value& value, const WriteOptions& options = {});

}  // namespace varlune::json

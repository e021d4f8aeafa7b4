/*
 * Converts Variants to text and back. parse() runs a recursive descent over the text with one
 * cursor, and write() appends the text of a value recursively to one string. The typed list
 * functions sit on top of these two and add a strict check of the item types. Reader and writer
 * must change together, above all in the string escapes, the tuple names and the way whole numbers
 * are told from reals.
 */
#include "gloam/core/text_form.h"

#include <charconv>
#include <cmath>

namespace gloam::text_form {
namespace {

// The parsing methods share pos_ and return false after storing a message in error_. run() then
// adds the offset, so pos_ must be left where the error should be reported.
class Parser {
 public:
  explicit Parser(std::string_view text) : text_(text) {}

  ParseResult run() {
    ParseResult result;
    skipSpace();
    if (pos_ >= text_.size()) return failure("empty text");
    if (!value(result.value, 0)) return failure(error_);
    skipSpace();
    // A value must fill the whole text: "1 2" fails at offset 2.
    if (pos_ < text_.size()) return failure("unexpected text after the value");
    return result;
  }

 private:
  ParseResult failure(std::string message) {
    ParseResult r;
    r.error = std::move(message) + " at offset " + std::to_string(pos_);
    r.offset = pos_;
    return r;
  }

  bool fail(std::string message) {
    error_ = std::move(message);
    return false;
  }

  void skipSpace() {
    while (pos_ < text_.size() &&
           (text_[pos_] == ' ' || text_[pos_] == '\t' || text_[pos_] == '\n' || text_[pos_] == '\r'))
      ++pos_;
  }

  // Moves the cursor only on a full match. substr() shortens itself at the end of the text, so a
  // cut-off word just fails to compare.
  bool consume(std::string_view word) {
    if (text_.substr(pos_, word.size()) != word) return false;
    pos_ += word.size();
    return true;
  }

  bool value(Variant& out, int depth) {
    skipSpace();
    if (pos_ >= text_.size()) return fail("missing value");
    char c = text_[pos_];
    if (c == '"') return string(out);
    if (c == '[') return list(out, depth);
    // Signs and a leading point also lead to number(), which decides whether what follows is well
    // formed.
    if (c == '-' || c == '+' || c == '.' || (c >= '0' && c <= '9')) return number(out);
    if (consume("true")) return out = true, true;
    if (consume("false")) return out = false, true;
    if (consume("null")) return out = Variant(), true;
    // The opening bracket is part of the word, so tuple() starts at the first component and a bare
    // "Color" is refused.
    if (consume("Color(")) return tuple(out, 4, "Color");
    if (consume("Vector2(")) return tuple(out, 2, "Vector2");
    if (consume("Vector3(")) return tuple(out, 3, "Vector3");
    if (c == ',') return fail("stray comma");
    return fail("unexpected character");
  }

  bool string(Variant& out) {
    std::string s;
    ++pos_;  // opening quote
    while (pos_ < text_.size()) {
      char c = text_[pos_++];
      if (c == '"') return out = std::move(s), true;
      if (c != '\\') {
        s.push_back(c);
        continue;
      }
      // A backslash as the last character has nothing to escape and ends as unbalanced quotes.
      if (pos_ >= text_.size()) break;
      char e = text_[pos_++];
      switch (e) {
        case 'n':
          s.push_back('\n');
          break;
        case 't':
          s.push_back('\t');
          break;
        case 'r':
          s.push_back('\r');
          break;
        case '"':
          s.push_back('"');
          break;
        case '\\':
          s.push_back('\\');
          break;
        default:
          return fail(std::string("unknown escape \\") + e);
      }
    }
    return fail("unbalanced quotes");
  }

  // Scans loosely and leaves the judgement to from_chars. "1.2.3" is taken as a whole, but
  // from_chars stops after "1.2", so end differs from last and the number is malformed.
  bool number(Variant& out) {
    std::size_t start = pos_;
    if (text_[pos_] == '+' || text_[pos_] == '-') ++pos_;
    bool real = false;
    while (pos_ < text_.size()) {
      char c = text_[pos_];
      if (c >= '0' && c <= '9') {
        ++pos_;
      } else if (c == '.' || c == 'e' || c == 'E') {
        // A point or an exponent makes the value a real, so "2" gives an Int and "2.0" a Float.
        real = true;
        ++pos_;
        // A sign inside a number is accepted only right after the exponent letter, as in 1e-3.
        if ((c == 'e' || c == 'E') && pos_ < text_.size() && (text_[pos_] == '-' || text_[pos_] == '+')) ++pos_;
      } else {
        break;
      }
    }
    std::string_view digits = text_.substr(start, pos_ - start);
    // from_chars does not accept a leading plus. For "+" alone this leaves nothing, which it then
    // rejects.
    if (!digits.empty() && digits.front() == '+') digits.remove_prefix(1);
    const char* first = digits.data();
    const char* last = digits.data() + digits.size();
    if (!real) {
      std::int64_t i = 0;
      auto [end, ec] = std::from_chars(first, last, i);
      // A whole number beyond 64 bits is an error and does not turn into a real, which would lose
      // digits.
      if (ec == std::errc::result_out_of_range) return fail("whole number out of range");
      if (ec != std::errc() || end != last) return fail("malformed number");
      out = i;
      return true;
    }
    double d = 0;
    auto [end, ec] = std::from_chars(first, last, d);
    if (ec != std::errc() || end != last || !std::isfinite(d)) return fail("malformed number");
    out = d;
    return true;
  }

  bool list(Variant& out, int depth) {
    // The outermost list has depth 0 and each list inside another adds one, so at most kMaxDepth
    // lists can be nested.
    if (depth >= kMaxDepth) return fail("lists nested too deeply");
    ++pos_;  // [
    Variant::Array items;
    skipSpace();
    // The empty list is handled before the loop, because value() inside it would reject the
    // closing bracket.
    if (pos_ < text_.size() && text_[pos_] == ']') return ++pos_, out = std::move(items), true;
    while (true) {
      Variant item;
      if (!value(item, depth + 1)) return false;
      items.push_back(std::move(item));
      skipSpace();
      if (pos_ >= text_.size()) return fail("unclosed list");
      char c = text_[pos_++];
      if (c == ']') break;
      // Steps back so that the offset names the offending character: in "[1 2]" that is 3, the
      // place of the 2.
      if (c != ',') return --pos_, fail("expected ',' or ']'");
      skipSpace();
      // Catches "[1,]" and "[1,,2]" here, with the cursor on the character after the comma.
      if (pos_ < text_.size() && (text_[pos_] == ']' || text_[pos_] == ',')) return fail("stray comma");
    }
    out = std::move(items);
    return true;
  }

  bool tuple(Variant& out, int count, const char* kind) {
    float v[4] = {0, 0, 0, 1};
    for (int i = 0; i < count; ++i) {
      Variant n;
      // Passing kMaxDepth makes a list in place of a component fail at once, and isNumber() turns
      // away the other types. The message set here replaces the inner one.
      if (!value(n, kMaxDepth) || !n.isNumber()) return fail(std::string("malformed ") + kind);
      v[i] = static_cast<float>(n.asFloat());
      skipSpace();
      // For Vector2 the first component must be followed by a comma and the second by the closing
      // bracket, so too few and too many components both fail.
      char expected = i + 1 < count ? ',' : ')';
      if (pos_ >= text_.size() || text_[pos_] != expected) return fail(std::string("malformed ") + kind);
      ++pos_;
    }
    if (count == 4)
      out = Color{v[0], v[1], v[2], v[3]};
    else if (count == 3)
      out = Vec3(v[0], v[1], v[2]);
    else
      out = Vec2(v[0], v[1]);
    return true;
  }

  std::string_view text_;
  std::size_t pos_ = 0;
  std::string error_;
};

std::string writeReal(double d) {
  char buffer[64];
  // Without a precision, to_chars gives the shortest text that reads back as the same double: 0.1
  // stays "0.1", while 2.0 gives "2" and gets its ".0" below.
  auto [end, ec] = std::to_chars(buffer, buffer + sizeof buffer, d);
  std::string s(buffer, end);
  // Keep reals recognisable as reals so that they read back as reals.
  if (s.find_first_of(".en") == std::string::npos) s += ".0";
  return s;
}

// Formats as float, since widening 0.1f to double first would print many more digits. No ".0" is
// needed, because tuple() also takes whole numbers.
std::string writeFloat(float f) {
  char buffer[64];
  auto [end, ec] = std::to_chars(buffer, buffer + sizeof buffer, f);
  return std::string(buffer, end);
}

// Escapes the same five characters that Parser::string() understands; other bytes pass unchanged
// in both directions. An escape added here alone would make the text unreadable to parse().
void writeString(std::string& out, const std::string& s) {
  out.push_back('"');
  for (char c : s) {
    switch (c) {
      case '"':
        out += "\\\"";
        break;
      case '\\':
        out += "\\\\";
        break;
      case '\n':
        out += "\\n";
        break;
      case '\t':
        out += "\\t";
        break;
      case '\r':
        out += "\\r";
        break;
      default:
        out.push_back(c);
    }
  }
  out.push_back('"');
}

// Dictionaries and live node references get a form that Parser::value() does not accept, so text
// containing them cannot be parsed back.
void writeValue(std::string& out, const Variant& v) {
  using T = Variant::Type;
  switch (v.type()) {
    case T::Nil:
      out += "null";
      break;
    case T::Bool:
      out += v.asBool() ? "true" : "false";
      break;
    case T::Int:
      out += std::to_string(v.asInt());
      break;
    case T::Float:
      out += writeReal(v.asFloat());
      break;
    case T::String:
      writeString(out, v.asString());
      break;
    case T::Vector2: {
      Vec2 p = v.asVec2();
      out += "Vector2(" + writeFloat(p.x) + ", " + writeFloat(p.y) + ")";
      break;
    }
    case T::Vector3: {
      Vec3 p = v.asVec3();
      out += "Vector3(" + writeFloat(p.x) + ", " + writeFloat(p.y) + ", " + writeFloat(p.z) + ")";
      break;
    }
    case T::Rgba: {
      Color c = v.asColor();
      out +=
          "Color(" + writeFloat(c.r) + ", " + writeFloat(c.g) + ", " + writeFloat(c.b) + ", " + writeFloat(c.a) + ")";
      break;
    }
    case T::Reference:
      out += v.asObject() ? "<node>" : "null";
      break;
    case T::List: {
      out.push_back('[');
      bool first = true;
      for (const auto& item : v.asArray()) {
        if (!first) out += ", ";
        first = false;
        writeValue(out, item);
      }
      out.push_back(']');
      break;
    }
    case T::Map: {
      out.push_back('{');
      bool first = true;
      for (const auto& entry : v.asDictionary()) {
        if (!first) out += ", ";
        first = false;
        writeString(out, entry.key);
        out += ": ";
        writeValue(out, entry.value);
      }
      out.push_back('}');
      break;
    }
  }
}

// Item types must match exactly, without conversion: as a list of whole numbers, "[1, 2.0]" is
// refused because 2.0 is a Float. "[]" gives an empty vector, not nullopt, and error is written
// only on failure.
template <class T>
std::optional<std::vector<T>> parseListOf(std::string_view text, std::string& error, Variant::Type want,
                                          const char* kind) {
  ParseResult r = parse(text);
  auto fail = [&](std::string message) -> std::optional<std::vector<T>> {
    error = std::move(message);
    return std::nullopt;
  };
  if (!r.ok()) return fail(r.error);
  if (r.value.type() != Variant::Type::List) return fail(std::string("not a list of ") + kind);
  std::vector<T> out;
  for (const auto& item : r.value.asArray()) {
    if (item.type() != want) return fail(std::string("not a list of ") + kind);
    // Must be decided at compile time, since just one of the two push_back calls fits T.
    if constexpr (std::is_same_v<T, std::string>)
      out.push_back(item.asString());
    else
      out.push_back(item.asInt());
  }
  return out;
}

}  // namespace

ParseResult parse(std::string_view text) { return Parser(text).run(); }

std::string write(const Variant& value) {
  std::string out;
  writeValue(out, value);
  return out;
}

std::optional<std::vector<std::string>> parseTextList(std::string_view text, std::string& error) {
  return parseListOf<std::string>(text, error, Variant::Type::String, "texts");
}

std::optional<std::vector<std::string>> parseTextList(std::string_view text) {
  std::string unused;
  return parseTextList(text, unused);
}

std::optional<std::vector<std::int64_t>> parseIntList(std::string_view text, std::string& error) {
  return parseListOf<std::int64_t>(text, error, Variant::Type::Int, "whole numbers");
}

std::optional<std::vector<std::int64_t>> parseIntList(std::string_view text) {
  std::string unused;
  return parseIntList(text, unused);
}

std::string writeTextList(const std::vector<std::string>& texts) { return write(Variant(texts)); }

std::string writeIntList(const std::vector<std::int64_t>& numbers) {
  Variant::Array items(numbers.begin(), numbers.end());
  return write(Variant(std::move(items)));
}

}  // namespace gloam::text_form

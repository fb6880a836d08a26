/*
 * Parses a document held in memory into a tree of elements by recursive descent, one cursor moving
 * forward through the string. read() passes over what precedes the root, lets element() call
 * itself for each nested element, and fails if more than skippable matter follows. Failures are
 * not thrown: the first is kept with its byte position and parsing may run on a little, so a test
 * must compare error() with the empty string after read(). The elements own their children, and
 * the pointers their lookups hand out hold only while the tree stands unchanged.
 */
#pragma once
// A small XML reader for the tests, independent of the writer: elements,
// attributes, text with the five predefined entities; the prolog, the
// document type and comments are passed over.  Anything it cannot read
// fails the test.

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

namespace vyvesit::testing {

struct XmlElement {
  std::string name;
  std::vector<std::pair<std::string, std::string>> attributes;
  std::string text;
  std::vector<XmlElement> children;

  // The children of that name.
  std::vector<const XmlElement*> all(const std::string& n) const {
    std::vector<const XmlElement*> out;
    for (const XmlElement& c : children)
      if (c.name == n) out.push_back(&c);
    return out;
  }
  // The text of the only child of that name ("" when there is none).
  std::string value(const std::string& n) const {
    // A missing child and an empty one both give ""; where the difference matters, ask all(). Of
    // several, the first is taken.
    auto found = all(n);
    return found.empty() ? std::string() : found.front()->text;
  }
  std::string attribute(const std::string& n) const {
    for (const auto& [k, v] : attributes)
      if (k == n) return v;
    return "";
  }
};

class XmlReader {
 public:
  explicit XmlReader(std::string text) : s_(std::move(text)) {}

  // The root element; error() says what failed.
  XmlElement read() {
    XmlElement root;
    skipMisc();
    if (!element(root)) return {};
    skipMisc();
    if (pos_ != s_.size()) fail("text after the root element");
    return root;
  }
  const std::string& error() const { return error_; }

 private:
  void fail(const std::string& why) {
    if (error_.empty()) error_ = why + " at byte " + std::to_string(pos_);
  }
  // pos_ never passes the end of the text, so compare() does not throw; near the end it compares
  // the shorter rest, which differs.
  bool starts(const char* p) const { return s_.compare(pos_, std::char_traits<char>::length(p), p) == 0; }
  void skipSpace() {
    while (pos_ < s_.size() && std::isspace(static_cast<unsigned char>(s_[pos_]))) ++pos_;
  }
  void skipMisc() {
    for (;;) {
      skipSpace();
      const char* end = starts("<?") ? "?>" : starts("<!--") ? "-->" : starts("<!DOCTYPE") ? ">" : nullptr;
      if (!end) return;
      size_t e = s_.find(end, pos_);
      if (e == std::string::npos) return fail("unclosed declaration");
      pos_ = e + std::char_traits<char>::length(end);
    }
  }
  std::string decode(const std::string& raw) {
    std::string out;
    for (size_t i = 0; i < raw.size(); ++i) {
      // Element text is cut before the next '<', so this can fire only for an attribute value.
      if (raw[i] == '<') fail("'<' in text");
      if (raw[i] != '&') {
        out += raw[i];
        continue;
      }
      size_t semi = raw.find(';', i);
      const std::string entity = semi == std::string::npos ? "" : raw.substr(i + 1, semi - i - 1);
      static const std::pair<const char*, char> known[] = {
          {"amp", '&'}, {"lt", '<'}, {"gt", '>'}, {"quot", '"'}, {"apos", '\''}};
      bool found = false;
      for (const auto& [name, c] : known)
        if (entity == name) out += c, found = true;
      if (!found) fail("unknown entity &" + entity + ";");
      // Jumping to the semicolon decodes once only: "&amp;lt;" gives "&lt;", not "<". Without a
      // semicolon the loop ends here, the failure noted.
      i = semi == std::string::npos ? raw.size() : semi;
    }
    return out;
  }
  std::string name() {
    size_t start = pos_;
    while (pos_ < s_.size() && (std::isalnum(static_cast<unsigned char>(s_[pos_])) || s_[pos_] == '_')) ++pos_;
    if (start == pos_) fail("a name expected");
    return s_.substr(start, pos_ - start);
  }
  bool element(XmlElement& e) {
    if (!starts("<")) return fail("'<' expected"), false;
    ++pos_;
    e.name = name();
    for (;;) {
      skipSpace();
      if (starts("/>")) return pos_ += 2, true;
      if (starts(">")) break;
      std::string key = name();
      if (!starts("=\"")) return fail("attribute value expected"), false;
      pos_ += 2;
      size_t end = s_.find('"', pos_);
      if (end == std::string::npos) return fail("unclosed attribute"), false;
      e.attributes.emplace_back(key, decode(s_.substr(pos_, end - pos_)));
      pos_ = end + 1;
    }
    ++pos_;
    for (;;) {
      size_t lt = s_.find('<', pos_);
      if (lt == std::string::npos) return fail("unclosed element " + e.name), false;
      e.text += decode(s_.substr(pos_, lt - pos_));
      pos_ = lt;
      if (starts("</")) {
        pos_ += 2;
        if (name() != e.name || !starts(">")) return fail("wrong end tag for " + e.name), false;
        ++pos_;
        if (!e.children.empty()) e.text.clear();  // the layout between child elements
        // decode() and name() note a failure without stopping, so a bad entity inside is turned
        // into a false result here.
        return error_.empty();
      }
      e.children.emplace_back();
      // The child is filled in place; e.children does not grow until it is done, so the reference
      // stays valid.
      if (!element(e.children.back())) return false;
    }
  }

  std::string s_;
  size_t pos_ = 0;
  std::string error_;
};

}  // namespace vyvesit::testing

#include "base/GuardedXml.h"

#include <optional>

#include "base/SmallFile.h"

namespace {

constexpr std::size_t npos = std::string_view::npos;

// TinyXML's white space: isspace in the "C" locale.
bool IsSpace(char c) { return c == ' ' || c == '\t' || c == '\n' || c == '\v' || c == '\f' || c == '\r'; }

// TinyXML takes a byte of 127 or above for a letter.
bool IsNameStart(char c) {
  const auto byte = static_cast<unsigned char>(c);
  return byte >= 127 || (byte >= 'a' && byte <= 'z') || (byte >= 'A' && byte <= 'Z') || c == '_';
}

bool IsNameChar(char c) { return IsNameStart(c) || (c >= '0' && c <= '9') || c == '-' || c == '.' || c == ':'; }

bool StartsWithNoCase(std::string_view text, std::size_t at, std::string_view lowerPrefix) {
  if (text.size() - at < lowerPrefix.size()) return false;
  for (std::size_t i = 0; i < lowerPrefix.size(); ++i) {
    char c = text[at + i];
    if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
    if (c != lowerPrefix[i]) return false;
  }
  return true;
}

// We have TinyXML read UTF-8 (kXmlEncoding).  It then takes a lead byte and
// the bytes its table announces for it as one character, whatever those
// bytes are: a '<' or a quote among them would go unseen, and at the end of
// the text it reads past the terminator.  Where no lead byte is followed by
// an ASCII byte it would take, every ASCII byte stands on its own in any
// encoding, so the scan below sees the markup TinyXML sees.  (Between
// constructs it also skips byte order marks and the two noncharacters
// U+FFFE and U+FFFF, three bytes at or above 0x80 each, which hide no
// markup either.)  Well-formed UTF-8 always passes.
bool LeadBytesSwallowNoAscii(std::string_view text) {
  for (std::size_t i = 0; i < text.size(); ++i) {
    const int length = TiXmlBase::utf8ByteTable[static_cast<unsigned char>(text[i])];
    const std::size_t follow = length > 1 ? static_cast<std::size_t>(length - 1) : 0;
    if (text.size() - 1 - i < follow) return false;
    for (std::size_t k = 1; k <= follow; ++k) {
      if (static_cast<unsigned char>(text[i + k]) < 0x80) return false;
    }
  }
  return true;
}

// One forward pass over the text, construct by construct, as TinyXML's
// reader goes (see SafeForXmlParser).  The position only ever moves on, and
// no search for what ends a construct covers bytes an earlier search of
// its kind covered, so each byte is looked at a bounded number of times
// however the text is made.  work() counts the bytes the searches cover,
// the only reads that run ahead of the position.
class Scanner {
 public:
  Scanner(std::string_view text, const XmlLimits& limits) : text_(text), limits_(limits) {}

  // The scan follows TinyXML's reader construct by construct, so that it
  // never counts fewer open elements, attributes or nodes than TinyXML
  // makes.  Up to the point where TinyXML stops with an error the two agree;
  // past it the scan goes on reading, which can only count more.  Each
  // construct counts as a node (an end tag too: at the top TinyXML keeps
  // one as unknown markup), and so does each run of text between them.
  bool Safe() {
    if (!LeadBytesSwallowNoAscii(text_)) return false;
    std::size_t depth = 0;
    std::size_t nodes = 0;
    bool inText = false;
    std::size_t i = 0;
    while (i < text_.size()) {
      if (text_[i] != '<') {
        if (!inText && ++nodes > limits_.nodes) return false;
        inText = true;
        i = AfterCharacter(i);
        continue;
      }
      inText = false;
      if (++nodes > limits_.nodes) return false;
      if (StartsWithNoCase(text_, i, "<?xml")) {
        i = AfterDeclaration(i + 5);
      } else if (text_.compare(i, 4, "<!--") == 0) {
        i = AfterTerminator(i + 4, "-->");
      } else if (text_.compare(i, 9, "<![CDATA[") == 0) {
        i = AfterTerminator(i + 9, "]]>");
      } else if (text_.compare(i, 2, "</") == 0) {
        if (depth > 0) --depth;
        i = AfterFirstClose(i + 2);
      } else if (i + 1 < text_.size() && IsNameStart(text_[i + 1])) {
        // TinyXML enters every element it begins, an empty or unfinished one
        // too; only an element with content stays open.
        if (++depth > limits_.nesting) return false;
        bool empty = false;
        std::size_t attributes = 0;
        i = AfterStartTag(i, empty, attributes);
        if (attributes > limits_.attributesPerElement) return false;
        nodes += attributes;
        if (nodes > limits_.nodes) return false;
        if (empty) --depth;
      } else {
        // "<!DOCTYPE ...>" and anything TinyXML does not know.
        i = AfterFirstClose(i + 1);
      }
    }
    return true;
  }

  std::size_t work() const { return work_; }

 private:
  // The first `what` at or after `at`, or npos; the bytes it covers count as
  // work.
  std::size_t Find(std::string_view what, std::size_t at) {
    const std::size_t found = text_.find(what, at);
    work_ += (found == npos ? text_.size() : found + what.size()) - at;
    return found;
  }

  // The first ';' at or after `at`.  Every "&#" asks for one, and a text of
  // "&#" with no ';' after them would otherwise search to its end from each
  // of them, in time growing with the square of its length: the last answer
  // stands for every later position up to it.
  std::size_t NextSemicolon(std::size_t at) {
    if (at < semicolonFrom_ || (semicolon_ != npos && semicolon_ < at)) {
      semicolonFrom_ = at;
      semicolon_ = Find(";", at);
    }
    return semicolon_;
  }

  // Past the character at `at` in text or in a quoted value.  TinyXML reads
  // "&#" up to the next ';' as one character reference, whatever lies between
  // (or stops with an error).
  std::size_t AfterCharacter(std::size_t at) {
    if (text_[at] == '&' && text_.size() - at > 2 && text_[at + 1] == '#') {
      const std::size_t end = NextSemicolon(at + 2);
      if (end != npos) return end + 1;
    }
    return at + 1;
  }

  // Past the quoted value whose opening quote is at `at`.
  std::size_t AfterQuoted(std::size_t at) {
    const char quote = text_[at];
    std::size_t i = at + 1;
    while (i < text_.size() && text_[i] != quote) i = AfterCharacter(i);
    return i < text_.size() ? i + 1 : i;
  }

  std::size_t AfterSpaces(std::size_t at) const {
    while (at < text_.size() && IsSpace(text_[at])) ++at;
    return at;
  }

  // Past the end of the first '>' at or after `at`: unknown markup, "<!..."
  // and end tags.
  std::size_t AfterFirstClose(std::size_t at) {
    const std::size_t close = Find(">", at);
    return close == npos ? text_.size() : close + 1;
  }

  std::size_t AfterTerminator(std::size_t at, std::string_view terminator) {
    const std::size_t end = Find(terminator, at);
    return end == npos ? text_.size() : end + terminator.size();
  }

  // Past "<?xml ...>", whose version, encoding and standalone values are
  // quoted (and may hold '>'), while any other word is read to a blank or
  // '>'.
  std::size_t AfterDeclaration(std::size_t at) {
    while (at < text_.size()) {
      if (text_[at] == '>') return at + 1;
      at = AfterSpaces(at);
      if (StartsWithNoCase(text_, at, "version") || StartsWithNoCase(text_, at, "encoding") ||
          StartsWithNoCase(text_, at, "standalone")) {
        while (at < text_.size() && IsNameChar(text_[at])) ++at;
        at = AfterSpaces(at);
        if (at < text_.size() && text_[at] == '=') {
          at = AfterSpaces(at + 1);
          if (at < text_.size() && (text_[at] == '"' || text_[at] == '\'')) {
            at = AfterQuoted(at);
          } else {
            while (at < text_.size() && !IsSpace(text_[at]) && text_[at] != '/' && text_[at] != '>') ++at;
          }
        }
      } else {
        while (at < text_.size() && text_[at] != '>' && !IsSpace(text_[at])) ++at;
      }
    }
    return at;
  }

  // Past the start tag whose '<' is at `at`; `empty` tells "<a/>" from
  // "<a>".  Attribute values are quoted and may hold '>' and "/>".  `equals`
  // counts the '=' outside them: at least as many as the attributes TinyXML
  // keeps.
  std::size_t AfterStartTag(std::size_t at, bool& empty, std::size_t& equals) {
    std::size_t i = at + 1;
    equals = 0;
    while (i < text_.size() && text_[i] != '>') {
      if (text_[i] == '"' || text_[i] == '\'') {
        i = AfterQuoted(i);
        continue;
      }
      if (text_[i] == '=') ++equals;
      ++i;
    }
    empty = i < text_.size() && text_[i - 1] == '/';
    return i < text_.size() ? i + 1 : i;
  }

  const std::string_view text_;
  const XmlLimits& limits_;
  std::size_t work_ = 0;
  // The last search for a ';': where it started (npos before the first)
  // and what it found.
  std::size_t semicolonFrom_ = npos;
  std::size_t semicolon_ = npos;
};

}  // namespace

bool SafeForXmlParser(std::string_view text, const XmlLimits& limits) { return Scanner(text, limits).Safe(); }

std::size_t XmlScanSearchedBytes(std::string_view text, const XmlLimits& limits) {
  Scanner scanner(text, limits);
  scanner.Safe();
  return scanner.work();
}

bool ParseGuardedXml(const std::string& text, TiXmlDocument& document, const XmlLimits& limits) {
  document.Clear();
  document.ClearError();
  if (!SafeForXmlParser(text, limits)) {
    document.SetError(TiXmlBase::TIXML_ERROR, nullptr, nullptr, kXmlEncoding);
    return false;
  }
  document.Parse(text.c_str(), nullptr, kXmlEncoding);
  return !document.Error();
}

bool LoadGuardedXml(const std::string& path, std::size_t maxBytes, TiXmlDocument& document, const XmlLimits& limits) {
  const std::optional<std::string> text = ReadSmallFile(path, maxBytes);
  if (!text) return false;
  return ParseGuardedXml(*text, document, limits);
}

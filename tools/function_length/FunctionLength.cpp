#include "tools/function_length/FunctionLength.hpp"

#include <cctype>
#include <cstddef>

namespace function_length {
namespace {

struct Token {
  std::string text;
  int line = 0;
  bool word = false;  // an identifier or keyword
};

bool IsWordStart(char c) { return std::isalpha(static_cast<unsigned char>(c)) || c == '_'; }
bool IsWordChar(char c) { return std::isalnum(static_cast<unsigned char>(c)) || c == '_'; }

// The tokens of a source, with comments, literals and preprocessor lines left out (a literal leaves one
// token "lit" so that what stands before a brace is still seen right).
class Lexer {
 public:
  explicit Lexer(std::string_view s) : s_(s) {}

  std::vector<Token> Run() {
    while (i_ < s_.size()) Step();
    return std::move(out_);
  }

 private:
  char At(std::size_t k) const { return k < s_.size() ? s_[k] : '\0'; }

  void Step() {
    const char c = s_[i_];
    if (c == '\n') {
      ++line_;
      ++i_;
      lineStart_ = true;
      return;
    }
    if (std::isspace(static_cast<unsigned char>(c))) {
      ++i_;
      return;
    }
    if (c == '#' && lineStart_) return Directive();
    lineStart_ = false;
    if (c == '/' && At(i_ + 1) == '/') return LineComment();
    if (c == '/' && At(i_ + 1) == '*') return BlockComment();
    if (c == '"') return Quoted('"');
    if (c == '\'') return Quoted('\'');
    if (std::isdigit(static_cast<unsigned char>(c)) ||
        (c == '.' && std::isdigit(static_cast<unsigned char>(At(i_ + 1)))))
      return Number();
    if (IsWordStart(c)) return Word();
    Punctuator();
  }

  // A backslash before the newline carries a directive or a line comment on to the next line.
  void Directive() {
    while (i_ < s_.size() && s_[i_] != '\n') {
      if (s_[i_] == '/' && At(i_ + 1) == '*') {
        BlockComment();
      } else if (s_[i_] == '/' && At(i_ + 1) == '/') {
        LineComment();
      } else if (s_[i_] == '\\' && At(i_ + 1) == '\n') {
        i_ += 2;
        ++line_;
      } else {
        ++i_;
      }
    }
  }

  void LineComment() {
    while (i_ < s_.size() && s_[i_] != '\n') {
      if (s_[i_] == '\\' && At(i_ + 1) == '\n') {
        ++line_;
        ++i_;
      }
      ++i_;
    }
  }

  void BlockComment() {
    i_ += 2;
    while (i_ < s_.size() && !(s_[i_] == '*' && At(i_ + 1) == '/')) {
      if (s_[i_] == '\n') ++line_;
      ++i_;
    }
    i_ += 2;
  }

  // A string or char literal from its opening quote; an unclosed one ends at the line's end.
  void Quoted(char quote) {
    Emit("lit", false);
    ++i_;
    while (i_ < s_.size() && s_[i_] != quote && s_[i_] != '\n') {
      if (s_[i_] == '\\' && i_ + 1 < s_.size()) {
        if (s_[i_ + 1] == '\n') ++line_;
        ++i_;
      }
      ++i_;
    }
    if (i_ < s_.size() && s_[i_] == quote) ++i_;
  }

  // R"delim( ... )delim" from its opening quote.
  void Raw() {
    Emit("lit", false);
    ++i_;
    std::size_t open = i_;
    while (open < s_.size() && s_[open] != '(' && s_[open] != '\n' && open - i_ <= 16) ++open;
    if (open >= s_.size() || s_[open] != '(') return;  // not a raw string after all
    const std::string end = ")" + std::string(s_.substr(i_, open - i_)) + "\"";
    std::size_t close = s_.find(end, open + 1);
    if (close == std::string_view::npos) close = s_.size();
    for (std::size_t k = i_; k < close && k < s_.size(); ++k)
      if (s_[k] == '\n') ++line_;
    i_ = close + end.size();
  }

  void Number() {
    const std::size_t from = i_;
    while (i_ < s_.size()) {
      const char c = s_[i_];
      if ((c == '+' || c == '-') && i_ > from && std::string_view("eEpP").find(s_[i_ - 1]) != std::string_view::npos) {
        ++i_;
      } else if (IsWordChar(c) || c == '.' || (c == '\'' && IsWordChar(At(i_ + 1)))) {
        ++i_;
      } else {
        break;
      }
    }
    Emit("num", false);
  }

  void Word() {
    const std::size_t from = i_;
    while (i_ < s_.size() && IsWordChar(s_[i_])) ++i_;
    const std::string_view w = s_.substr(from, i_ - from);
    const char next = At(i_);
    if (next == '"' && (w == "R" || w == "u8R" || w == "uR" || w == "UR" || w == "LR")) return Raw();
    if ((next == '"' || next == '\'') && (w == "u8" || w == "u" || w == "U" || w == "L")) return Quoted(next);
    Emit(std::string(w), true);
  }

  void Punctuator() {
    static const char* const kLong[] = {"<=>", "<<=", ">>=", "::", "->", "==", "!=", "<=", ">=", "+=", "-=", "*=",
                                        "/=",  "%=",  "&=",  "|=", "^=", "<<", ">>", "&&", "||", "++", "--"};
    for (const char* p : kLong) {
      const std::string_view op(p);
      if (s_.substr(i_, op.size()) == op) {
        Emit(std::string(op), false);
        i_ += op.size();
        return;
      }
    }
    Emit(std::string(1, s_[i_]), false);
    ++i_;
  }

  void Emit(std::string text, bool word) { out_.push_back(Token{std::move(text), line_, word}); }

  std::string_view s_;
  std::size_t i_ = 0;
  int line_ = 1;
  bool lineStart_ = true;
  std::vector<Token> out_;
};

using Head = std::vector<const Token*>;

bool Is(const Token* t, std::string_view text) { return t && t->text == text; }

// Drops access labels and template<...> heads from the front of a declaration.
std::size_t SkipPrefixes(const Head& h) {
  std::size_t k = 0;
  for (;;) {
    if (k + 1 < h.size() && (Is(h[k], "public") || Is(h[k], "private") || Is(h[k], "protected")) && Is(h[k + 1], ":")) {
      k += 2;
    } else if (k + 1 < h.size() && Is(h[k], "template") && Is(h[k + 1], "<")) {
      int depth = 0;
      for (++k; k < h.size(); ++k) {
        if (Is(h[k], "<")) ++depth;
        if (Is(h[k], ">")) --depth;
        if (Is(h[k], ">>")) depth -= 2;
        if (depth <= 0) break;
      }
      ++k;
    } else {
      return k;
    }
  }
}

enum class Opens { kScope, kData, kBody, kInitializer };

struct Reading {
  Opens opens = Opens::kData;
  std::string name;
};

// The function's name: the words and "::" just before its parameters, or "operator" and its symbol.
std::string NameBefore(const Head& h, std::size_t paren, std::size_t from) {
  if (paren >= 2 && paren - 2 >= from && Is(h[paren - 2], "operator") && !h[paren - 1]->word)
    return "operator" + h[paren - 1]->text;
  // word (:: word)*, the last one maybe after "~"
  std::size_t k = paren;
  if (k > from && h[k - 1]->word) {
    --k;
    if (k > from && Is(h[k - 1], "~")) --k;
    while (k >= from + 2 && Is(h[k - 1], "::") && h[k - 2]->word) k -= 2;
  }
  std::string name;
  for (std::size_t j = k; j < paren; ++j) name += h[j]->text;
  return name.empty() ? "(unnamed)" : name;
}

// What a brace opens, from the declaration before it at namespace or class level.
Reading Read(const Head& h) {
  const std::size_t from = SkipPrefixes(h);
  if (from == h.size()) return {Opens::kData, ""};  // a bare block: an initializer's or a label's
  if (Is(h[from], "extern") && (h.size() - from == 1 || (h.size() - from == 2 && Is(h[from + 1], "lit"))))
    return {Opens::kScope, ""};  // extern "C" { ... }
  int parens = 0, angles = 0;
  std::size_t paren = h.size();
  for (std::size_t k = from; k < h.size(); ++k) {
    const Token* t = h[k];
    if (parens == 0 && paren == h.size()) {
      if (Is(t, "namespace") || Is(t, "class") || Is(t, "struct") || Is(t, "union")) return {Opens::kScope, ""};
      if (Is(t, "enum")) return {Opens::kData, ""};
      if (Is(t, "=") && !(k > from && Is(h[k - 1], "operator"))) return {Opens::kData, ""};
      if (Is(t, "<") && k > from && h[k - 1]->word && !Is(h[k - 1], "operator")) ++angles;
      if (Is(t, ">") && angles > 0) --angles;
      if (Is(t, ">>") && angles > 0) angles = angles > 1 ? angles - 2 : 0;
    }
    if (Is(t, "(") || Is(t, "[")) {
      const bool operatorName = k > from && Is(h[k - 1], "operator");
      const bool wrapper = k > from && (Is(h[k - 1], "decltype") || Is(h[k - 1], "alignas") ||
                                        Is(h[k - 1], "__attribute__") || Is(h[k - 1], "__declspec"));
      if (parens == 0 && angles == 0 && paren == h.size() && Is(t, "(") && !operatorName && !wrapper) paren = k;
      ++parens;
    }
    if (Is(t, ")") || Is(t, "]")) --parens;
  }
  if (paren == h.size()) return {Opens::kData, ""};
  std::string name = NameBefore(h, paren, from);
  // After the parameters, a lone ":" starts a constructor's initializers; a brace after a word or a
  // template's ">" there is one of them, and the body's brace follows the last.
  int depth = 0;
  bool initializers = false;
  for (std::size_t k = paren; k < h.size(); ++k) {
    if (Is(h[k], "(") || Is(h[k], "[")) ++depth;
    if (Is(h[k], ")") || Is(h[k], "]")) --depth;
    if (depth == 0 && Is(h[k], ":")) initializers = true;
  }
  const Token* last = h.back();
  if (initializers && (last->word || Is(last, ">")) && !Is(last, "noexcept") && !Is(last, "const"))
    return {Opens::kInitializer, name};
  return {Opens::kBody, name};
}

bool LooksLikeLambda(const Token* before) {
  return Is(before, ")") || Is(before, "]") || Is(before, "mutable") || Is(before, "noexcept") ||
         Is(before, "constexpr");
}

struct Frame {
  Opens kind;
  std::size_t body = 0;     // index into the results, for kBody
  std::string name;         // of the declaration a data brace belongs to
  bool clearsHead = false;  // a namespace or class, or a function at that level, ends its declaration
};

class Matcher {
 public:
  explicit Matcher(const std::vector<Token>& tokens) : tokens_(tokens) {}

  std::vector<Body> Run() {
    for (const Token& t : tokens_) {
      Take(t);
      before_ = &t;
    }
    return std::move(bodies_);
  }

 private:
  Opens Inside() const { return frames_.empty() ? Opens::kScope : frames_.back().kind; }

  int HeadParens() const {
    int n = 0;
    for (const Token* t : head_) {
      if (Is(t, "(") || Is(t, "[")) ++n;
      if (Is(t, ")") || Is(t, "]")) --n;
    }
    return n;
  }

  void Take(const Token& t) {
    if (t.text == "}") return Close(t);
    if (t.text == "{") return Open(t);
    if (Inside() == Opens::kScope) {
      if (t.text == ";")
        head_.clear();
      else
        head_.push_back(&t);
    }
  }

  void OpenBody(const Token& t, std::string name, bool clearsHead) {
    bodies_.push_back(Body{std::move(name), t.line, 0});
    frames_.push_back(Frame{Opens::kBody, bodies_.size() - 1, "", clearsHead});
  }

  void Open(const Token& t) {
    const Opens inside = Inside();
    if (inside == Opens::kBody) {
      frames_.push_back(Frame{Opens::kBody, npos, "", false});
      return;
    }
    if (inside == Opens::kData || inside == Opens::kInitializer || HeadParens() > 0) {
      // An expression: a lambda's body counts as a function of the declaration it is written in.
      std::string owner = inside == Opens::kScope ? DeclarationName() : frames_.back().name;
      if (LooksLikeLambda(before_)) return OpenBody(t, owner + "::lambda", false);
      frames_.push_back(Frame{Opens::kData, npos, owner, false});
      return;
    }
    Reading r = Read(head_);
    if (r.opens == Opens::kBody) return OpenBody(t, std::move(r.name), true);
    if (r.opens == Opens::kScope) {
      head_.clear();
      frames_.push_back(Frame{Opens::kScope, npos, "", true});
      return;
    }
    std::string owner = r.opens == Opens::kInitializer ? r.name : DeclarationName();
    frames_.push_back(Frame{Opens::kData, npos, std::move(owner), false});
  }

  void Close(const Token& t) {
    if (frames_.empty()) return;  // more closing braces than opening ones: leave them
    const Frame f = frames_.back();
    frames_.pop_back();
    if (f.kind == Opens::kBody && f.body != npos) bodies_[f.body].lines = t.line - bodies_[f.body].line;
    if (Inside() != Opens::kScope) return;
    if (f.clearsHead)
      head_.clear();
    else
      head_.push_back(&t);  // the declaration goes on after its initializer
  }

  // The last word before "=" or the brace in the declaration so far.
  std::string DeclarationName() const {
    std::size_t end = head_.size();
    for (std::size_t k = 0; k < head_.size(); ++k)
      if (Is(head_[k], "=")) {
        end = k;
        break;
      }
    for (std::size_t k = end; k > 0; --k)
      if (head_[k - 1]->word) return head_[k - 1]->text;
    return "(unnamed)";
  }

  static constexpr std::size_t npos = static_cast<std::size_t>(-1);
  const std::vector<Token>& tokens_;
  std::vector<Frame> frames_;
  Head head_;
  const Token* before_ = nullptr;
  std::vector<Body> bodies_;
};

}  // namespace

std::vector<Body> FindBodies(std::string_view source) {
  const std::vector<Token> tokens = Lexer(source).Run();
  return Matcher(tokens).Run();
}

}  // namespace function_length

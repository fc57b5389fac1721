#pragma once
// Finds the function bodies of a C++ source and how many lines each spans, without a compiler: a lexer
// that drops comments, strings, raw strings, char literals and preprocessor lines, then a brace matcher
// that knows namespace, class and initializer braces from the body of a function. A body's length is
// the line of its closing brace less the line of its opening one. Everything nested in a body (lambdas,
// local classes) counts towards the outermost function; a lambda written in an initializer outside any
// function counts as a function of its own.
#include <string>
#include <string_view>
#include <vector>

namespace function_length {

struct Body {
  std::string name;  // as written before the parameters, e.g. "Board::Apply", "operator()", "TEST"
  int line = 0;      // line of the opening brace, from 1
  int lines = 0;     // closing brace's line less the opening brace's line
};

std::vector<Body> FindBodies(std::string_view source);

}  // namespace function_length

#!/bin/sh
# The function-length check on small trees of its own. Each tree with a fault must fail naming the file
# and function that make it; the good tree, whose only long bodies are allowed or are no code at all
# (inside a comment, a string, a raw string), must pass.
# Usage: function_length_trees.sh FUNCTION_LENGTH_TOOL
tool=${1:?usage: function_length_trees.sh FUNCTION_LENGTH_TOOL}
work=$(mktemp -d) || exit 2
trap 'rm -rf "$work"' EXIT
failed=0

# body N: N-1 statements, so that the closing brace is N lines below the opening one.
body() {
  i=1
  while [ "$i" -lt "$1" ]; do
    printf '  x += %d;\n' "$i"
    i=$((i + 1))
  done
}

good_tree() {
  t=$1
  mkdir -p "$t/src/sub"
  : >"$t/allowed.txt"
  # Exactly at the limit, with braces in literals and comments that must not end it early or late.
  {
    printf 'namespace a {\nint AtLimit(int x) {\n  const char* s = "}}";\n  char c = '"'"'}'"'"';  // }\n'
    body 78
    printf '}\n}  // namespace a\n'
  } >"$t/src/AtLimit.cpp"
  # A long "function" that is only a comment, a string and a raw string.
  {
    printf '/* int InComment(int x) {\n'; body 90; printf '} */\n'
    printf 'const char* kInString = "int InString() { \\\n'; body 90 | sed 's/$/ \\/'; printf '}";\n'
    printf 'const char* kInRaw = R"x(int InRaw(int x) {\n)"\n'; body 90; printf '})x";\n'
    printf '// int InLineComment() { \\\n'
    printf 'int Short(int x) { return x; }\n'
  } >"$t/src/sub/NoCode.hpp"
  # Long, but allowed; and a class whose initializer braces come before a short body.
  {
    printf 'struct Holder {\n  Holder() : a_{1}, b_(2) { a_ += b_; }\n  int a_, b_;\n};\n'
    printf 'template <class T>\nint Allowed(T x) {\n'; body 120; printf '}\n'
    printf 'const int kTable[] = {\n'; body 90 | sed 's/.*/  1,/'; printf '};\n'
  } >"$t/src/Allowed.cpp"
  printf '# comment\nsrc/Allowed.cpp Allowed reason: a table of cases\n' >"$t/allowed.txt"
}

# expect NAME fail|pass [TEXT...]: the check on the tree work/NAME; a failure must name each TEXT.
expect() {
  name=$1 want=$2
  shift 2
  out=$("$tool" --allow "$work/$name/allowed.txt" "$work/$name" src 2>&1)
  rc=$?
  ok=1
  if [ "$want" = pass ]; then
    [ $rc -eq 0 ] || ok=0
  else
    [ $rc -eq 1 ] || ok=0
    for text in "$@"; do
      echo "$out" | grep -qF -- "$text" || ok=0
    done
  fi
  if [ $ok -eq 1 ]; then
    echo "ok   $name: ${want}ed $*"
  else
    echo "FAIL $name: should $want $*, exit $rc:"
    echo "$out" | sed 's/^/    /'
    failed=1
  fi
}

good_tree "$work/good"
expect good pass

# One line over the limit, with a string, a char and a raw string that close a brace and a comment that
# opens one.
good_tree "$work/over"
{
  printf 'namespace b {\nclass Widget {\n public:\n  void Grow(int x);\n};\n'
  printf 'void Widget::Grow(int x) {\n  const char* s = "}";  // {\n  char c = '"'"'}'"'"';\n'
  printf '  const char* r = R"(a quote " and a brace })";\n'
  body 78
  printf '}\n}  // namespace b\n'
} >"$work/over/src/sub/Widget.cpp"
expect over fail 'src/sub/Widget.cpp:6: Widget::Grow is 81 lines long'

# A long lambda in a table outside any function is a function of its own.
good_tree "$work/lambda"
{ printf 'auto kSteps = {\n  [](int x) {\n'; body 85; printf '  },\n};\n'; } >"$work/lambda/src/Steps.cpp"
expect lambda fail 'src/Steps.cpp:2: kSteps::lambda is 85 lines long'

# The allow-list names one function: another long one beside it is not allowed.
good_tree "$work/neighbour"
{ printf 'int Neighbour(int x) {\n'; body 81; printf '}\n'; } >>"$work/neighbour/src/Allowed.cpp"
expect neighbour fail 'Neighbour is 81 lines long'

# A line for a function that is no longer too long must be taken out.
good_tree "$work/stale"
printf 'src/sub/NoCode.hpp Short reason: to split\n' >>"$work/stale/allowed.txt"
expect stale fail 'src/sub/NoCode.hpp Short is allowed'

# An allow-list line without its reason is refused.
good_tree "$work/noreason"
printf 'src/Allowed.cpp Allowed\n' >"$work/noreason/allowed.txt"
out=$("$tool" --allow "$work/noreason/allowed.txt" "$work/noreason" src 2>&1)
if [ $? -eq 2 ]; then echo "ok   noreason: refused"; else echo "FAIL noreason: accepted: $out"; failed=1; fi
exit $failed

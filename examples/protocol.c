/* Parser: the routine protocol [predict: routine]
   Each routine of the parser is entered with the first token of what it
   parses current and returns with its last token current; the caller's
   next fetch moves past it. (parse_if, parse_while and parse_do parse
   what follows their keyword, which parse_statement took; an expression
   returns with the first token after it, which its caller then judges.)
   The calls view shows both tokens, and the depth: one more for each
   routine called inside another.
   - Line 30: a declaration. The top-level loop calls
     step 35 (`call 30 1 parse_external_declaration "int"`) with its
     first token; it returns with its last,
     step 39 (`return 30 1 parse_external_declaration ";"`).
   - Line 31: a function is one construct from its name to the '}' of
     its body: step 42 (`call 31 1 parse_external_declaration "f"`) and,
     on line 38, step 167 (`return 38 1 parse_external_declaration "}"`).
   - Line 34: an expression statement. The expression ends at the ';',
     which it does not take, and so returns with it,
     step 74 (`return 34 6 parse_expression ";"`); the ';' is the
     statement's last token, step 75 (`return 34 5 parse_statement ";"`).
   - Line 35: a condition ends at its ')', the first token not taken:
     step 88 (`return 35 7 parse_expression ")"`). The while's body,
     called from inside parse_while, is one deeper:
     step 90 (`call 35 7 parse_statement "x"`).
   - Line 36: an exception. An if without else must fetch a token
     past its then-branch to look for the else; it hands that token back
     and returns with it, the first token of the next statement:
     step 144 (`return 37 6 parse_if "x"`). The block's next fetch
     delivers it again, and the next statement starts with it:
     step 146 (`call 37 5 parse_statement "x"`). */
int x;
f(a)
int a;
{
  x = a;
  while (x) x = x - 1;
  if (a) x = 1;
  x = 2;
}

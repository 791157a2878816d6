/* Scanner: tokens, keywords and illegal characters [predict: token]
   Watch the token view: each token is one call of the scanner, which
   takes the longest token it can from where it stands.
   - Line 25: "While" and "void" are names, not keywords, at
     step 34 (`token 25 1 Identifier "void"`):
     a keyword is matched whole and with its case, and void is not one.
   - Line 26: '#' starts no token. Between top-level constructs the
     driver says so and goes on, at
     step 42 (`?SYNTAX ERROR on line 26.  Illegal character.`).
   - Line 29: '<' followed by '=' is one token, no blank needed:
     step 64 (`token 29 6 Less then equal to "<="`).
   - Line 30: digits end where the letters start, two tokens:
     step 85 (`token 30 11 Integer "12"`) then
     step 87 (`token 30 1 Identifier "ab"`).
   - Line 31: a name cannot start with '_'. Inside a body no message
     is printed: the illegal character ends an expression at once,
     step 101 (`expr 31 $ | "_" f 0 g 0 done`),
     and the name n after it starts the next.
   - Line 32: a string is one token with its quotes,
     step 122 (`token 32 19 String "\"a string\""`);
     a comment is one token whose text is its '/' alone,
     step 129 (`token 32 20 Comment "/"`). The expressions use neither:
     each ends an expression at once, as the done steps after them show.
   - Line 33: "if" is a keyword, step 140 (`token 33 42 If "if"`). */
int While, void;
#
main()
{
  While = void<=10;
  void = 12ab;
  _n = 1;
  "a string" /* a comment */;
  if (While >= void) ;
}

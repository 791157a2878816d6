/* Expression errors: a token the expressions do not use [predict: action]
   Tokens that no expression uses ('!', '&', '|', strings, comments and
   most keywords) have g 0. An expression ends at such a token, whatever
   is on the stack.
   - Line 12: the '!' comes right after '=', and its g 0 is below
     f 12 of '=': step 39 (`expr 12 $ E = | "!" f 12 g 0 reduce`).
     The '=' is reduced with no operand after it, and the run stops:
     step 40 (`Expression error:  E = E required (12).`). */
f()
{
  int found;
  found = !found;
}

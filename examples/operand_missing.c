/* Expression errors: an operator without its left operand [predict: action]
   A reduced operand is marked on the entry below it: the E in the stack.
   Reducing a binary operator needs an E on each side, or the run stops.
   - Line 13: '*' is shifted right after '=', with no operand between:
     step 42 (`expr 13 $ E = | "*" f 12 g 70 shift`).
     Its right operand p is reduced, but no E stands between '=' and '*':
     step 47 (`expr 13 $ E = * E | ";" f 72 g 0 reduce`).
   - The run stops at that reduction with the operator's own message:
     step 48 (`Expression error:  E * E required (13).`). */
f(p)
{
  int x;
  x = *p;
}

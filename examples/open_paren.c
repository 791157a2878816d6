/* Expression errors: a '(' not closed [predict: action]
   A '(' has f 10, and every token an expression uses has a g of 10 or
   more: so no reduction takes the '(' itself until its ')' is shifted,
   unless a token with g 0 comes first, such as the ';' at the end.
   - Line 14: the ';' comes with the '(' still open. The sum is
     reduced, step 56 (`expr 14 $ E = ( E + E | ";" f 62 g 0 reduce`),
     and then the '(' is on top with f 10 above g 0:
     step 57 (`expr 14 $ E = ( E | ";" f 10 g 0 reduce`).
     A '(' cannot be reduced alone, and the run stops:
     step 58 (`Error in expression on line 14.`). */
f(a, b)
{
  int x;
  x = (a + b;
}

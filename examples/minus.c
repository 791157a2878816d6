/* Scanner: the minus rule [predict: token]
   The scanner names a '-' by the one token before it: after a name or a
   number it is "Binary negative" (56), a subtraction; after any other
   token it is "Negative" (18), a sign. Blanks play no part:
   - Line 18: at step 40 (`token 18 56 Binary negative "-"`) the '-'
     follows the name a, so it is binary, though written like a sign.
   - Line 19: at step 61 (`token 19 18 Negative "-"`) it follows '=': a sign.
   - Line 20: both, at step 83 (`token 20 56 Binary negative "-"`)
     and at step 86 (`token 20 18 Negative "-"`).
   - Line 21: at step 114 (`token 21 18 Negative "-"`) the '-' follows ')',
     so it is a sign, where a subtraction was meant. Two operands then
     stand side by side after the ')', and at
     step 121 (`expr 21 $ E = ( E ) E | ";" f 100 g 0 reduce`)
     the ')' is reduced and makes them one operand without a message: a
     ')' checks nothing in its handle. No subtraction was parsed. */
f()
{
  x = a -1;
  x = -1;
  x = a - -b;
  x = (a) - 1;
}

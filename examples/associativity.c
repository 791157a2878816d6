/* Expressions: associativity
   Two operators of one level meet when the same operator is on the stack
   and coming: f of an operator above its own g groups it to the left,
   below its own g, or equal to it as for ',' (f 10, g 10), to the right.
   - Line 18: binary '-' has f 62 and g 60. The first '-' meets the
     second with 62 above 60, so a - b is reduced first:
     step 39 (`expr 18 $ E = E - E | "-" f 62 g 60 reduce`).
   - Line 19: '=' has f 12 and g 13. The first '=' meets the second
     with 12 below 13, so the second is shifted, and y = z is reduced
     first:
     step 58 (`expr 19 $ E = E | "=" f 12 g 13 shift`).
   - Line 20: '&&' groups to the right as well, f 17 below g 20:
     step 81 (`expr 20 $ E = E && E | "&&" f 17 g 20 shift`).
   - Line 21: '||' has the same f, 17, but g 15: it groups to the
     left, step 105 (`expr 21 $ E = E || E | "||" f 17 g 15 reduce`). */
f()
{
  x = a - b - c;
  x = y = z;
  x = a && b && c;
  x = a || b || c;
}

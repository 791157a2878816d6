/* Expressions: associativity [predict: action, tree]
   Two operators of one level meet when the same operator is on the stack
   and coming: f of an operator above its own g groups it to the left,
   below its own g, or equal to it as for ',' (f 10, g 10), to the right.
   - Line 22: binary '-' has f 62 and g 60. The first '-' meets the
     second with 62 above 60, so a - b is reduced first:
     step 51 (`expr 22 $ E = E - E | "-" f 62 g 60 reduce`).
     The tree: step 60 (`tree 22 (x = ((a - b) - c))`).
   - Line 23: '=' has f 12 and g 13. The first '=' meets the second
     with 12 below 13, so the second is shifted, and y = z is reduced
     first:
     step 75 (`expr 23 $ E = E | "=" f 12 g 13 shift`).
     The tree: step 83 (`tree 23 (x = (y = z))`).
   - Line 24: '&&' groups to the right as well, f 17 below g 20:
     step 103 (`expr 24 $ E = E && E | "&&" f 17 g 20 shift`).
     The tree: step 112 (`tree 24 (x = (a && (b && c)))`).
   - Line 25: '||' has the same f, 17, but g 15: it groups to the
     left, step 132 (`expr 25 $ E = E || E | "||" f 17 g 15 reduce`).
     The tree: step 141 (`tree 25 (x = ((a || b) || c))`). */
f()
{
  x = a - b - c;
  x = y = z;
  x = a && b && c;
  x = a || b || c;
}

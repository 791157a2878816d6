/* Statements: conditions, bodies and return [predict: routine]
   A condition is an expression that ends at the ')' closing it: g of a
   ')' is 10 while a '(' of the expression is open, and 0 when none is,
   so that ')' is never shifted and ends the expression.
   - Line 23: the first ')' closes (n); it has g 10 and is
     shifted, step 76 (`expr 23 $ E < ( E | ")" f 10 g 10 shift`).
     The second ')' arrives with g 10 too, the '(' being still there, and
     the pair is reduced:
     step 78 (`expr 23 $ E < ( E ) | ")" f 100 g 10 reduce`).
     Now no '(' is open: the same ')' has g 0 and ends the condition,
     step 80 (`expr 23 $ E | ")" f 0 g 0 done`).
   - Line 24: the then-branch is return i, a return followed by a
     statement of its own; the "else" after it is looked for and found,
     step 139 (`token 24 36 Else "else"`).
   - Line 25: a braced body is a block of its own, one level down:
     step 151 (`Line 25:  beginning of scope (level 2).`).
   - Line 26: a bare return is followed by an empty statement,
     step 201 (`token 26 25 Semicolon ";"`), and no expression step. */
f(n)
{
  int i;
  i = 0;
  while (i < (n)) i = i + 1;
  if (i == n) return i; else ;
  do { i = i - 1; } while (i > 0);
  return;
}
